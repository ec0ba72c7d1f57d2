// The four blits between bitmaps of either format, in any of the four rotations.
#include <algorithm>
#include <cstring>
#include <type_traits>

#include "graphics/bitmap.h"
#include "graphics/blit_convert.h"
#include "graphics/blit_plan.h"
#include "graphics/keyed_rows.h"
#include "graphics/pixel_format.h"
#include "graphics/raster_scope.h"
#include "graphics/vector_width.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

int ResolvedRotation(int rotation, const Bitmap& destination) {
  return rotation == 0 ? destination.GetRotation() : rotation;
}

// Calls kernel(DestinationPixel{}, SourcePixel{}) for the bitmaps' formats.
template <typename Kernel>
void ForFormats(const Bitmap& destination, const Bitmap& source, Kernel&& kernel) {
  const bool destination24 = destination.GetFormat() == PIXEL_BGR24;
  const bool source24 = source.GetFormat() == PIXEL_BGR24;
  if (destination24 && source24) kernel(Pixel24{}, Pixel24{});
  if (destination24 && !source24) kernel(Pixel24{}, Pixel565{});
  if (!destination24 && source24) kernel(Pixel565{}, Pixel24{});
  if (!destination24 && !source24) kernel(Pixel565{}, Pixel565{});
}

// A source pixel equal to the key is transparent.
struct KeyTest {
  std::uint8_t blue, green, red;
  std::uint16_t word;
  explicit KeyTest(const Bitmap& source)
      : blue(static_cast<std::uint8_t>(BlueOf(source.GetColourKey()))),
        green(static_cast<std::uint8_t>(GreenOf(source.GetColourKey()))),
        red(static_cast<std::uint8_t>(RedOf(source.GetColourKey()))),
        word(source.GetColourKey16()) {}
  bool Matches(Pixel24, const std::uint8_t* s) const {
    return s[0] == blue && s[1] == green && s[2] == red;
  }
  bool Matches(Pixel565, const std::uint8_t* s) const { return Pixel565::Word(s) == word; }
};

int ClampedOpacity(const Bitmap& source) { return std::clamp(source.GetOpacity(), 0, 100); }

// A function object rather than a function, so the walk inlines it.
template <typename Dst, typename Src>
struct CopyPixel {
  void operator()(std::uint8_t* d, const std::uint8_t* s) const {
    if constexpr (std::is_same_v<Dst, Src>) {
      std::memcpy(d, s, Dst::kBytes);
    } else {
      Dst::Write(d, Src::Read(s));
    }
  }
};

bool IsLogicalRop(int rop) {
  return rop == ROP_COPY || rop == ROP_NOT || rop == ROP_AND || rop == ROP_OR ||
         rop == ROP_SRC_AND_NOT_DST || rop == ROP_XOR;
}

int CombineLogical(int rop, int d, int s) {
  switch (rop) {
    case ROP_NOT:
      return ~s;
    case ROP_AND:
      return d & s;
    case ROP_OR:
      return d | s;
    case ROP_SRC_AND_NOT_DST:
      return s & ~d;
    case ROP_XOR:
      return d ^ s;
    default:
      return s;
  }
}

// 24-bit destinations combine byte by byte with the source in 8-bit components; RGB565
// destinations combine whole words with the source converted to RGB565.
template <typename Dst, typename Src>
void LogicalPixel(int rop, std::uint8_t* d, const std::uint8_t* s) {
  if constexpr (std::is_same_v<Dst, Pixel24>) {
    const Rgb source = Src::Read(s);
    d[0] = static_cast<std::uint8_t>(CombineLogical(rop, d[0], source.blue));
    d[1] = static_cast<std::uint8_t>(CombineLogical(rop, d[1], source.green));
    d[2] = static_cast<std::uint8_t>(CombineLogical(rop, d[2], source.red));
  } else {
    std::uint16_t word;
    if constexpr (std::is_same_v<Src, Pixel565>) {
      word = Pixel565::Word(s);
    } else {
      const Rgb source = Src::Read(s);
      word = ToRgb565(source.red, source.green, source.blue);
    }
    Pixel565::SetWord(d, static_cast<std::uint16_t>(CombineLogical(rop, Pixel565::Word(d), word)));
  }
}

// The destination as the blend sees it: a 24-bit one under an RGB565 source loses the low
// three bits of every byte first.
template <typename Dst, typename Src>
Rgb BlendBase(const std::uint8_t* d) {
  Rgb base = Dst::Read(d);
  if constexpr (std::is_same_v<Dst, Pixel24> && std::is_same_v<Src, Pixel565>) {
    base.red &= 0xF8;
    base.green &= 0xF8;
    base.blue &= 0xF8;
  }
  return base;
}

// s over d with weight / Scale for the source; a constant scale keeps the division cheap.
template <typename Dst, typename Src, int Scale>
void BlendPixel(int weight, std::uint8_t* d, const std::uint8_t* s) {
  const Rgb source = Src::Read(s);
  const Rgb base = BlendBase<Dst, Src>(d);
  const int rest = Scale - weight;
  Dst::Write(d, Rgb{(source.red * weight + base.red * rest) / Scale,
                    (source.green * weight + base.green * rest) / Scale,
                    (source.blue * weight + base.blue * rest) / Scale});
}

template <typename Dst, typename Src>
void AddPixel(const Rgb& offset, std::uint8_t* d, const std::uint8_t* s) {
  const Rgb source = Src::Read(s);
  Dst::Write(
      d, Rgb{ClampComponent(source.red + offset.red), ClampComponent(source.green + offset.green),
             ClampComponent(source.blue + offset.blue)});
}

// Runs one combination of pixel formats over the plan, keyed or not.
template <typename Dst, typename Src, typename Op>
void RunPlan(const BlitPlan& plan, const KeyTest* key, Op op) {
  if (key == nullptr) {
    WalkBlit<Src::kBytes>(plan, op);
  } else {
    WalkBlit<Src::kBytes>(plan, [&](std::uint8_t* d, const std::uint8_t* s) {
      if (!key->Matches(Src{}, s)) op(d, s);
    });
  }
}

enum class Blend { kPer128, kPer100 };

// An opacity percent as a weight out of 128.
int BlendWeight128(int opacity) { return opacity * 128 / 100; }

#if defined(__x86_64__)
// Thirty-two bytes at a time: each byte of a 24-bit pixel blends on its own, as
// (source weight + destination (128 - weight)) / 128, which stays below 2^15.
__attribute__((target("avx512f,avx512bw,avx512vl"))) void BlendRows24Avx512(const BlitPlan& plan,
                                                                             int weight) {
  const __m512i sourceWeight = _mm512_set1_epi16(static_cast<short>(weight));
  const __m512i destinationWeight = _mm512_set1_epi16(static_cast<short>(128 - weight));
  const int bytes = plan.columns * 3;
  for (int j = 0; j < plan.rows; ++j) {
    std::uint8_t* d = plan.destination + j * plan.destinationStepJ;
    const std::uint8_t* s = plan.source + j * plan.sourceStride;
    for (int i = 0; i < bytes; i += 32) {
      const __mmask32 mask = bytes - i >= 32 ? ~__mmask32{0} : (__mmask32{1} << (bytes - i)) - 1;
      const __m512i source = _mm512_cvtepu8_epi16(_mm256_maskz_loadu_epi8(mask, s + i));
      const __m512i behind = _mm512_cvtepu8_epi16(_mm256_maskz_loadu_epi8(mask, d + i));
      const __m512i sum = _mm512_add_epi16(_mm512_mullo_epi16(source, sourceWeight),
                                           _mm512_mullo_epi16(behind, destinationWeight));
      _mm256_mask_storeu_epi8(d + i, mask, _mm512_cvtepi16_epi8(_mm512_srli_epi16(sum, 7)));
    }
  }
}
#endif

// Unturned blends between two 24-bit bitmaps go row by row, in vectors where the machine
// allows; false for every other plan.
bool BlendRows24(const BlitPlan& plan, int weight, bool sameBitmap) {
  if (sameBitmap || plan.destinationStepI != 3) return false;
#if defined(__x86_64__)
  if (WidestVectors() == VectorWidth::kAvx512) {
    BlendRows24Avx512(plan, weight);
    return true;
  }
#endif
  (void)weight;
  return false;
}

// Unturned keyed copies between two 24-bit bitmaps go row by row, in vectors where the
// machine allows; false for every other plan.
bool KeyedCopyRows24(const BlitPlan& plan, const KeyTest& key, bool sameBitmap) {
  if (sameBitmap || plan.destinationStepI != 3) return false;
  return CopyRowsKeyed24({plan.destination, plan.destinationStepJ, plan.source, plan.sourceStride,
                          plan.columns, plan.rows},
                         KeyColour24{key.blue, key.green, key.red});
}

// The shared body of BlitRop and BlitKeyedRop; false when the code draws nothing.
template <typename Dst, typename Src>
bool RunRop(const BlitPlan& plan, const KeyTest* key, int rop, Blend blend, int opacity,
            const Rgb& offset) {
  if (rop == ROP_COPY && std::is_same_v<Dst, Pixel24> && std::is_same_v<Src, Pixel24>) return false;
  if (IsLogicalRop(rop)) {
    RunPlan<Dst, Src>(plan, key, [rop](std::uint8_t* d, const std::uint8_t* s) {
      LogicalPixel<Dst, Src>(rop, d, s);
    });
  } else if (rop == ROP_BLEND && blend == Blend::kPer128) {
    const int weight = BlendWeight128(opacity);
    RunPlan<Dst, Src>(plan, key, [weight](std::uint8_t* d, const std::uint8_t* s) {
      BlendPixel<Dst, Src, 128>(weight, d, s);
    });
  } else if (rop == ROP_BLEND) {
    RunPlan<Dst, Src>(plan, key, [opacity](std::uint8_t* d, const std::uint8_t* s) {
      BlendPixel<Dst, Src, 100>(opacity, d, s);
    });
  } else if (rop == ROP_ADD_RGB && blend == Blend::kPer100) {
    RunPlan<Dst, Src>(plan, key, [&offset](std::uint8_t* d, const std::uint8_t* s) {
      AddPixel<Dst, Src>(offset, d, s);
    });
  } else {
    return false;
  }
  return true;
}

// Copies whole rows when nothing is turned and the formats agree. A bitmap may be blitted
// onto itself, hence memmove.
bool CopyRows(const BlitPlan& plan, int bytesPerPixel) {
  if (plan.destinationStepI != bytesPerPixel) return false;
  const std::size_t rowBytes = static_cast<std::size_t>(plan.columns) * bytesPerPixel;
  if (plan.destinationStepJ == plan.sourceStride &&
      rowBytes == static_cast<std::size_t>(plan.sourceStride)) {
    std::memmove(plan.destination, plan.source, rowBytes * plan.rows);
    return true;
  }
  for (int j = 0; j < plan.rows; ++j)
    std::memmove(plan.destination + j * plan.destinationStepJ, plan.source + j * plan.sourceStride,
                 rowBytes);
  return true;
}

// The frame of every blit: display locking, format check, the plan.
template <typename Body>
std::uint8_t* RunBlit(Bitmap* destination, int left, int top, int right, int bottom, Bitmap* source,
                      int sx, int sy, int rotation, Body&& body) {
  if (destination == nullptr || source == nullptr) return nullptr;
  RasterScope scope(destination, source);
  if (!scope.Ready()) return nullptr;
  const BlitPlan plan = PlanBlit(*destination, left, top, right, bottom, *source, sx, sy,
                                 ResolvedRotation(rotation, *destination));
  std::uint8_t* pixels = destination->GetPixels();
  if (!body(plan)) return nullptr;
  return pixels;
}

}  // namespace

std::uint8_t* Bitmap::Blit(int left, int top, int right, int bottom, Bitmap* source, int sx, int sy,
                           int rotation) {
  return RunBlit(this, left, top, right, bottom, source, sx, sy, rotation,
                 [&](const BlitPlan& plan) {
                   if (plan.Empty()) return true;
                   if (format_ == source->GetFormat() && CopyRows(plan, bytesPerPixel_))
                     return true;
                   if (format_ == PIXEL_RGB565 && source->GetFormat() == PIXEL_BGR24 &&
                       BlitConvert24To565(plan))
                     return true;
                   ForFormats(*this, *source, [&](auto dst, auto src) {
                     using Dst = decltype(dst);
                     using Src = decltype(src);
                     WalkBlit<Src::kBytes>(plan, CopyPixel<Dst, Src>{});
                   });
                   return true;
                 });
}

std::uint8_t* Bitmap::BlitKeyed(int left, int top, int right, int bottom, Bitmap* source, int sx,
                                int sy, int rotation) {
  if (source == nullptr || !source->HasColourKey()) return nullptr;
  return RunBlit(this, left, top, right, bottom, source, sx, sy, rotation,
                 [&](const BlitPlan& plan) {
                   const KeyTest key(*source);
                   if (format_ == PIXEL_BGR24 && source->GetFormat() == PIXEL_BGR24 &&
                       KeyedCopyRows24(plan, key, source == this))
                     return true;
                   ForFormats(*this, *source, [&](auto dst, auto src) {
                     using Dst = decltype(dst);
                     using Src = decltype(src);
                     RunPlan<Dst, Src>(plan, &key, CopyPixel<Dst, Src>{});
                   });
                   return true;
                 });
}

std::uint8_t* Bitmap::BlitRop(int left, int top, int right, int bottom, Bitmap* source, int sx,
                              int sy, int rop, int rotation) {
  return RunBlit(this, left, top, right, bottom, source, sx, sy, rotation,
                 [&](const BlitPlan& plan) {
                   const int opacity = ClampedOpacity(*source);
                   if (rop == ROP_BLEND && format_ == PIXEL_BGR24 &&
                       source->GetFormat() == PIXEL_BGR24 &&
                       BlendRows24(plan, BlendWeight128(opacity), source == this))
                     return true;
                   bool drawn = false;
                   ForFormats(*this, *source, [&](auto dst, auto src) {
                     drawn = RunRop<decltype(dst), decltype(src)>(plan, nullptr, rop,
                                                                  Blend::kPer128, opacity, Rgb{});
                   });
                   return drawn;
                 });
}

std::uint8_t* Bitmap::BlitKeyedRop(int left, int top, int right, int bottom, Bitmap* source,
                                   int rop, int sx, int sy, int redOffset, int greenOffset,
                                   int blueOffset) {
  if (source == nullptr || !source->HasColourKey()) return nullptr;
  return RunBlit(this, left, top, right, bottom, source, sx, sy, 0, [&](const BlitPlan& plan) {
    const KeyTest key(*source);
    // Offsets beyond a full swing act like a full swing and cannot overflow.
    const Rgb offset{std::clamp(redOffset, -255, 255), std::clamp(greenOffset, -255, 255),
                     std::clamp(blueOffset, -255, 255)};
    bool drawn = false;
    ForFormats(*this, *source, [&](auto dst, auto src) {
      drawn = RunRop<decltype(dst), decltype(src)>(plan, &key, rop, Blend::kPer100,
                                                   ClampedOpacity(*source), offset);
    });
    return drawn;
  });
}
