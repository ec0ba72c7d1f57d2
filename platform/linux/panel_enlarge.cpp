/*
 * Turns part of the portrait RGB565 panel into landscape and enlarges it into 32-bit pixels.
 * EnlargePanelArea drops empty areas and scales out of range, then takes the AVX2 path if the
 * processor has it and ColourTable::Classify found the colours computable, else converts pixel by
 * pixel through the table. Classify therefore has to run once the three tables are filled. The
 * vector path hands the columns and rows that do not fill a block of eight to the one-by-one row
 * writer.
 */
#include "platform/linux/panel_enlarge.h"

#include <algorithm>
#include <cstring>

#include "platform/window.h"
#include "platform/word_transpose.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace platform::detail {

// Grows to the smallest area holding both. Empty areas are sorted out first because their bounds
// would distort the result: {8, 8, 15, 15} added to a default area would otherwise give {0, 0, 15,
// 15}.
void PictureArea::Add(const PictureArea& other) {
  if (other.Empty()) return;
  if (Empty()) {
    *this = other;
    return;
  }
  left = std::min(left, other.left);
  top = std::min(top, other.top);
  right = std::max(right, other.right);
  bottom = std::max(bottom, other.bottom);
}

void ColourTable::Classify() {
  // Channel value 0 widens to 0, so whatever the entries at 0 hold is the constant. With
  // 0xFF000000 there, red[31] must be 0xFFFF0000; a format with red and blue swapped already fails
  // at v = 1.
  widenedConstant = red[0] | green[0] | blue[0];
  widenedRgb = true;
  for (std::uint32_t v = 0; v < 32; ++v) {
    widenedRgb = widenedRgb && red[v] == (std::uint32_t{WidenedChannel(v, 5)} << 16 | red[0]) &&
                 blue[v] == (WidenedChannel(v, 5) | blue[0]);
  }
  for (std::uint32_t v = 0; v < 64; ++v)
    widenedRgb = widenedRgb && green[v] == (std::uint32_t{WidenedChannel(v, 6)} << 8 | green[0]);
}

namespace {

// Here row counts picture rows from the area's top; each takes up scale output rows.
std::uint8_t* SubRow(std::uint8_t* pixels, int pitch, int scale, int row) {
  return pixels + static_cast<std::ptrdiff_t>(row) * scale * pitch;
}

// The first of a landscape row's enlarged rows, from column first to last.
void WriteRowOneByOne(const std::uint16_t* panel, int y, int first, int last, int left, int scale,
                      const ColourTable& colours, std::uint8_t* row) {
  auto* o = reinterpret_cast<std::uint32_t*>(row) + static_cast<std::ptrdiff_t>(first - left) * scale;
  const std::uint16_t* in = panel + PanelRowOf(first) + y;
  // The next landscape column lies one panel row higher, so the source steps back by a panel row
  // for each picture pixel.
  for (int x = first; x <= last; ++x, in -= kPanelWidth) {
    const std::uint32_t colour = colours.Of(*in);
    for (int i = 0; i < scale; ++i) *o++ = colour;
  }
}

// The other enlarged rows of a landscape row are copies of its first, here of the columns
// from (inclusive) to (exclusive) of the area.
void RepeatColumns(std::uint8_t* first, int pitch, int scale, int from, int to) {
  // Four bytes per output pixel: at scale 3, columns 8 to 10 (exclusive) start at byte 96 and take
  // 24 bytes.
  const std::size_t offset = static_cast<std::size_t>(from) * scale * 4;
  const std::size_t bytes = static_cast<std::size_t>(to - from) * scale * 4;
  for (int i = 1; i < scale; ++i) std::memcpy(first + i * pitch + offset, first + offset, bytes);
}

void RepeatRow(std::uint8_t* first, int pitch, int scale, int width) {
  RepeatColumns(first, pitch, scale, 0, width);
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) inline __m256i Bits(__m256i words, int mask) {
  return _mm256_and_si256(words, _mm256_set1_epi32(mask));
}

// Eight RGB565 words as 0x00RRGGBB, each channel's top bits repeated below it.
__attribute__((target("avx2"))) inline __m256i WidenedRgb(__m128i words, __m256i constant) {
  // Red's bits 11 to 15 move up 8 places to 19 to 23, and its top three again by 3 to fill 16 to
  // 18, so 0xF800 becomes 0xFF0000. Green and blue are spread the same way, which has to agree
  // with WidenedChannel.
  const __m256i w = _mm256_cvtepu16_epi32(words);
  const __m256i red = _mm256_or_si256(_mm256_slli_epi32(Bits(w, 0xF800), 8),
                                      _mm256_slli_epi32(Bits(w, 0xE000), 3));
  const __m256i green = _mm256_or_si256(_mm256_slli_epi32(Bits(w, 0x07E0), 5),
                                        _mm256_srli_epi32(Bits(w, 0x0600), 1));
  const __m256i blue = _mm256_or_si256(_mm256_slli_epi32(Bits(w, 0x001F), 3),
                                       _mm256_srli_epi32(Bits(w, 0x001C), 2));
  return _mm256_or_si256(_mm256_or_si256(red, green), _mm256_or_si256(blue, constant));
}

// Blocks of 8 landscape rows by 8 landscape columns: eight panel rows are read, turned in
// registers, converted and stored scale times over, each pixel repeated by a permutation.
__attribute__((target("avx2"))) void EnlargeWithVectors(const std::uint16_t* panel,
                                                        const PictureArea& area, int scale,
                                                        const ColourTable& colours,
                                                        std::uint8_t* pixels, int pitch) {
  // Word j of store k is pixel (8k + j) / scale of the block.
  __m256i repeat[kLargestScale];
  // At scale 3 the stores take pixels 0 0 0 1 1 1 2 2, then 2 3 3 3 4 4 4 5, then 5 5 6 6 6 7 7 7.
  for (int k = 0; k < scale; ++k) {
    alignas(32) std::int32_t index[8];
    for (int j = 0; j < 8; ++j) index[j] = (8 * k + j) / scale;
    repeat[k] = _mm256_load_si256(reinterpret_cast<const __m256i*>(index));
  }
  const __m256i orConstant = _mm256_set1_epi32(static_cast<int>(colours.widenedConstant));
  const int width = area.right - area.left + 1;
  // The first column after the full blocks: left 8 and width 20 give 24, leaving columns 24 to 27
  // for the one-by-one writer.
  const int blockRight = area.left + width - width % 8;
  int y0 = area.top;
  for (; y0 + 8 <= area.bottom + 1; y0 += 8) {
    for (int x0 = area.left; x0 < blockRight; x0 += 8) {
      __m128i columns[8], rows[8];
      for (int k = 0; k < 8; ++k) {
        columns[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(panel + PanelRowOf(x0 + k) + y0));
      }
      // Eight pixels down a landscape column lie side by side in a panel row, so each load yields
      // a column; after the turn, rows[i] holds eight pixels across.
      Transpose8x8(columns, rows);
      // Each enlarged row of the block is stored from the registers, none copied back.
      for (int i = 0; i < 8; ++i) {
        const __m256i colour = WidenedRgb(rows[i], orConstant);
        std::uint8_t* first = SubRow(pixels, pitch, scale, y0 + i - area.top) +
                              static_cast<std::ptrdiff_t>(x0 - area.left) * scale * 4;
        for (int k = 0; k < scale; ++k) {
          const __m256i repeated = _mm256_permutevar8x32_epi32(colour, repeat[k]);
          // The offset r * pitch is in bytes, while k counts whole 32-byte registers.
          for (int r = 0; r < scale; ++r)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(first + r * pitch) + k, repeated);
        }
      }
    }
    if (blockRight <= area.right) {
      for (int y = y0; y < y0 + 8; ++y) {
        std::uint8_t* row = SubRow(pixels, pitch, scale, y - area.top);
        WriteRowOneByOne(panel, y, blockRight, area.right, area.left, scale, colours, row);
        // Only the leftover columns are copied down; the blocks have already stored all their
        // enlarged rows.
        RepeatColumns(row, pitch, scale, blockRight - area.left, width);
      }
    }
  }
  // Fewer than eight rows remain, too few for a block.
  for (int y = y0; y <= area.bottom; ++y) {
    std::uint8_t* row = SubRow(pixels, pitch, scale, y - area.top);
    WriteRowOneByOne(panel, y, area.left, area.right, area.left, scale, colours, row);
    RepeatRow(row, pitch, scale, width);
  }
}
#endif

}  // namespace

// Works with any colour table, since each pixel goes through Of; checking the area and scale is
// left to the caller.
void EnlargePanelAreaOneByOne(const std::uint16_t* panel, const PictureArea& area, int scale,
                              const ColourTable& colours, std::uint8_t* pixels, int pitch) {
  const int width = area.right - area.left + 1;
  for (int y = area.top; y <= area.bottom; ++y) {
    std::uint8_t* row = SubRow(pixels, pitch, scale, y - area.top);
    WriteRowOneByOne(panel, y, area.left, area.right, area.left, scale, colours, row);
    RepeatRow(row, pitch, scale, width);
  }
}

void EnlargePanelArea(const std::uint16_t* panel, const PictureArea& area, int scale,
                      const ColourTable& colours, std::uint8_t* pixels, int pitch) {
  // The vector path holds one permutation per unit of scale in an array of kLargestScale, so a
  // larger scale must not get past here.
  if (area.Empty() || scale < 1 || scale > kLargestScale) return;
#if defined(__x86_64__)
  if (colours.widenedRgb && __builtin_cpu_supports("avx2"))
    return EnlargeWithVectors(panel, area, scale, colours, pixels, pitch);
#endif
  EnlargePanelAreaOneByOne(panel, area, scale, colours, pixels, pitch);
}

}  // namespace platform::detail
