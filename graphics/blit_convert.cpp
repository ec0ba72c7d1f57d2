#include "graphics/blit_convert.h"

#include <algorithm>
#include <cstring>

#include "graphics/vector_width.h"
#include "platform/word_transpose.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

std::uint16_t To565(const std::uint8_t* in) {
  return static_cast<std::uint16_t>(((in[2] >> 3) << 11) | ((in[1] >> 2) << 5) | (in[0] >> 3));
}

// Built for several instruction sets, chosen at start-up: with byte shuffles the compiler
// vectorises the three-byte pixels. The choice runs before ThreadSanitizer has started, which
// it cannot survive, so a build for that sanitizer keeps the one default version.
#if defined(__SANITIZE_THREAD__)
#define POKER_INSTRUCTION_SET_CLONES
#else
#define POKER_INSTRUCTION_SET_CLONES __attribute__((target_clones("avx2", "ssse3", "default")))
#endif

POKER_INSTRUCTION_SET_CLONES void ConvertRun(
    std::uint16_t* __restrict out, const std::uint8_t* __restrict in, int count) {
  for (int k = 0; k < count; ++k) {
    const unsigned blue = in[3 * k];
    const unsigned green = in[3 * k + 1];
    const unsigned red = in[3 * k + 2];
    out[k] = static_cast<std::uint16_t>(((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3));
  }
}

void ConvertRows(const BlitPlan& plan) {
  for (int j = 0; j < plan.rows; ++j) {
    std::uint8_t* d = plan.destination + j * plan.destinationStepJ;
    if ((reinterpret_cast<std::uintptr_t>(d) & 1) != 0) {
      // Unaligned rows cannot take words directly.
      for (int i = 0; i < plan.columns; ++i) {
        const std::uint16_t word = To565(plan.source + j * plan.sourceStride + 3 * i);
        std::memcpy(d + 2 * i, &word, 2);
      }
      continue;
    }
    ConvertRun(reinterpret_cast<std::uint16_t*>(d), plan.source + j * plan.sourceStride,
               plan.columns);
  }
}

// The pixels of a turned blit that the block kernels leave: one at a time.
template <int Direction>
void ConvertTurnedPixels(const BlitPlan& plan, int firstRow, int lastRow, int firstColumn,
                         int lastColumn) {
  for (int j = firstRow; j < lastRow; ++j) {
    const std::uint8_t* s = plan.source + j * plan.sourceStride;
    for (int i = firstColumn; i < lastColumn; ++i) {
      const std::uint16_t word = To565(s + 3 * i);
      std::memcpy(plan.destination + i * plan.destinationStepI + j * plan.destinationStepJ, &word,
                  2);
    }
  }
}

#if defined(__x86_64__)
inline __attribute__((always_inline)) __m128i ReverseWords(__m128i v) {
  v = _mm_shuffle_epi32(v, _MM_SHUFFLE(0, 1, 2, 3));
  v = _mm_shufflelo_epi16(v, _MM_SHUFFLE(2, 3, 0, 1));
  return _mm_shufflehi_epi16(v, _MM_SHUFFLE(2, 3, 0, 1));
}

// Eight words, in order of r, go to the destination pixels of one source column: forwards
// they start at d, backwards they end there.
template <int Direction>
inline __attribute__((always_inline)) void StoreColumn(std::uint8_t* d, __m128i words) {
  if (Direction > 0) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), words);
  } else {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d - 14), ReverseWords(words));
  }
}

// Eight 24-bit pixels (exactly 24 bytes read) as RGB565 values in 32-bit lanes. Each pixel
// goes to a lane as B, G, R, 0; masked to the bits that stay, B + 64 G + 2048 R is eight
// times the word.
__attribute__((target("avx2"))) inline __m256i EightPixels565(const std::uint8_t* in) {
  const __m256i bytes = _mm256_inserti128_si256(
      _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in))),
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 8)), 1);
  // The first lane holds pixels 0-3 at bytes 0-11, the second pixels 4-7 at bytes 4-15.
  const __m256i spread = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1,  //
                                          4, 5, 6, -1, 7, 8, 9, -1, 10, 11, 12, -1, 13, 14, 15, -1);
  const __m256i pixels = _mm256_and_si256(_mm256_shuffle_epi8(bytes, spread),
                                          _mm256_set1_epi32(0x00F8FCF8));
  const __m256i blueGreen = _mm256_maddubs_epi16(pixels, _mm256_set1_epi32(0x00014001));
  const __m256i eight = _mm256_madd_epi16(blueGreen, _mm256_set1_epi32(0x08000001));
  return _mm256_srli_epi32(eight, 3);
}

// Eight words in each lane of 256 bits turn as two blocks side by side.
__attribute__((target("avx2"))) inline void Transpose8x8Twice(const __m256i in[8],
                                                               __m256i out[8]) {
  __m256i a[8], b[8];
  for (int r = 0; r < 4; ++r) {
    b[2 * r] = _mm256_unpacklo_epi16(in[2 * r], in[2 * r + 1]);
    b[2 * r + 1] = _mm256_unpackhi_epi16(in[2 * r], in[2 * r + 1]);
  }
  for (int r = 0; r < 2; ++r) {
    a[4 * r] = _mm256_unpacklo_epi32(b[4 * r], b[4 * r + 2]);
    a[4 * r + 1] = _mm256_unpackhi_epi32(b[4 * r], b[4 * r + 2]);
    a[4 * r + 2] = _mm256_unpacklo_epi32(b[4 * r + 1], b[4 * r + 3]);
    a[4 * r + 3] = _mm256_unpackhi_epi32(b[4 * r + 1], b[4 * r + 3]);
  }
  for (int k = 0; k < 4; ++k) {
    out[2 * k] = _mm256_unpacklo_epi64(a[k], a[k + 4]);
    out[2 * k + 1] = _mm256_unpackhi_epi64(a[k], a[k + 4]);
  }
}

// Sixteen words, in order of the source rows, for the destination pixels of one source
// column: forwards they start at d, backwards they end there.
template <int Direction>
__attribute__((target("avx2"))) inline void StoreColumn16(std::uint8_t* d, __m256i words) {
  if (Direction > 0) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), words);
    return;
  }
  const __m256i reverse = _mm256_setr_epi8(14, 15, 12, 13, 10, 11, 8, 9, 6, 7, 4, 5, 2, 3, 0, 1,  //
                                           14, 15, 12, 13, 10, 11, 8, 9, 6, 7, 4, 5, 2, 3, 0, 1);
  const __m256i reversed = _mm256_permute4x64_epi64(_mm256_shuffle_epi8(words, reverse), 0x4E);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(d - 30), reversed);
}

// Blocks of 16 source rows by 8 source columns: row r and row r + 8 are converted side by side
// in the two lanes, the two halves of the block turned at once, and each source column written
// as one run of sixteen destination pixels.
template <int Direction>
__attribute__((target("avx2"))) void ConvertTurnedAvx2(const BlitPlan& plan) {
  const int fullRows = plan.rows - plan.rows % 16;
  const int fullColumns = plan.columns - plan.columns % 8;
  for (int j0 = 0; j0 < fullRows; j0 += 16) {
    const std::uint8_t* s = plan.source + j0 * plan.sourceStride;
    std::uint8_t* d = plan.destination + j0 * plan.destinationStepJ;
    for (int i0 = 0; i0 < fullColumns; i0 += 8) {
      __m256i rows[8], columns[8];
      for (int r = 0; r < 8; ++r) {
        const std::uint8_t* upper = s + r * plan.sourceStride + 3 * i0;
        const __m256i packed = _mm256_packus_epi32(EightPixels565(upper),
                                                   EightPixels565(upper + 8 * plan.sourceStride));
        rows[r] = _mm256_permute4x64_epi64(packed, 0xD8);
      }
      Transpose8x8Twice(rows, columns);
      for (int k = 0; k < 8; ++k)
        StoreColumn16<Direction>(d + (i0 + k) * plan.destinationStepI, columns[k]);
    }
  }
  ConvertTurnedPixels<Direction>(plan, 0, fullRows, fullColumns, plan.columns);
  ConvertTurnedPixels<Direction>(plan, fullRows, plan.rows, 0, plan.columns);
}

// GCC 12's 512-bit intrinsics start from an undefined register, which it then reports as
// (maybe) uninitialised.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"

// Up to sixteen 24-bit pixels (the bytes of the mask read) as RGB565 words, the same
// arithmetic as above with every pixel of the run in one register.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) inline __m256i SixteenPixels565(
    const std::uint8_t* in, __mmask64 bytesRead) {
  alignas(64) static constexpr std::uint8_t kSpread[64] = {
      0,  1,  2,  0, 3,  4,  5,  0, 6,  7,  8,  0, 9,  10, 11, 0,  12, 13, 14, 0, 15, 16,
      17, 0,  18, 19, 20, 0, 21, 22, 23, 0, 24, 25, 26, 0, 27, 28, 29, 0,  30, 31, 32, 0,
      33, 34, 35, 0,  36, 37, 38, 0, 39, 40, 41, 0, 42, 43, 44, 0, 45, 46, 47, 0};
  const __m512i bytes = _mm512_maskz_loadu_epi8(bytesRead, in);
  const __m512i pixels =
      _mm512_and_si512(_mm512_permutexvar_epi8(_mm512_load_si512(kSpread), bytes),
                       _mm512_set1_epi32(0x00F8FCF8));
  const __m512i blueGreen = _mm512_maddubs_epi16(pixels, _mm512_set1_epi32(0x00014001));
  const __m512i eight = _mm512_madd_epi16(blueGreen, _mm512_set1_epi32(0x08000001));
  return _mm512_cvtepi32_epi16(_mm512_srli_epi32(eight, 3));
}

// StoreColumn16 of only the words of the first `rows` source rows.
template <int Direction>
__attribute__((target("avx512f,avx512bw,avx512vl"))) inline void StoreColumn16Masked(
    std::uint8_t* d, __m256i words, int rows) {
  const auto first = static_cast<__mmask16>((1u << rows) - 1);
  if (Direction > 0) {
    _mm256_mask_storeu_epi16(d, first, words);
    return;
  }
  const __m256i reverse = _mm256_setr_epi8(14, 15, 12, 13, 10, 11, 8, 9, 6, 7, 4, 5, 2, 3, 0, 1,  //
                                           14, 15, 12, 13, 10, 11, 8, 9, 6, 7, 4, 5, 2, 3, 0, 1);
  const __m256i reversed = _mm256_permute4x64_epi64(_mm256_shuffle_epi8(words, reverse), 0x4E);
  _mm256_mask_storeu_epi16(d - 30, static_cast<__mmask16>(first << (16 - rows)), reversed);
}

// One block of up to 16 source rows by 16 source columns, turned as four 8 x 8 blocks. A part
// of one, at the right or bottom edge of a rectangle, reads and writes only its pixels, under
// masks, so that no pixel is left to a slower path.
template <int Direction, bool Whole>
__attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi"))) inline void ConvertTurnedBlock(
    const BlitPlan& plan, const std::uint8_t* s, std::uint8_t* d, int rows, int columns) {
  const __mmask64 bytesRead = Whole ? 0x0000FFFFFFFFFFFFull : (1ull << (3 * columns)) - 1;
  __m256i words[16], upper[8], lower[8];
  for (int r = 0; r < 16; ++r) {
    words[r] = Whole || r < rows ? SixteenPixels565(s + r * plan.sourceStride, bytesRead)
                                 : _mm256_setzero_si256();
  }
  Transpose8x8Twice(words, upper);
  Transpose8x8Twice(words + 8, lower);
  for (int k = 0; k < 8; ++k) {
    const __m256i left = _mm256_permute2x128_si256(upper[k], lower[k], 0x20);
    const __m256i right = _mm256_permute2x128_si256(upper[k], lower[k], 0x31);
    if constexpr (Whole) {
      StoreColumn16<Direction>(d + k * plan.destinationStepI, left);
      StoreColumn16<Direction>(d + (k + 8) * plan.destinationStepI, right);
    } else {
      if (k < columns) StoreColumn16Masked<Direction>(d + k * plan.destinationStepI, left, rows);
      if (k + 8 < columns)
        StoreColumn16Masked<Direction>(d + (k + 8) * plan.destinationStepI, right, rows);
    }
  }
}

template <int Direction>
__attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi"))) void ConvertTurnedAvx512(
    const BlitPlan& plan) {
  for (int j0 = 0; j0 < plan.rows; j0 += 16) {
    const int rows = std::min(16, plan.rows - j0);
    for (int i0 = 0; i0 < plan.columns; i0 += 16) {
      const int columns = std::min(16, plan.columns - i0);
      const std::uint8_t* s = plan.source + j0 * plan.sourceStride + 3 * i0;
      std::uint8_t* d = plan.destination + j0 * plan.destinationStepJ + i0 * plan.destinationStepI;
      if (rows == 16 && columns == 16) {
        ConvertTurnedBlock<Direction, true>(plan, s, d, rows, columns);
      } else {
        ConvertTurnedBlock<Direction, false>(plan, s, d, rows, columns);
      }
    }
  }
}
#pragma GCC diagnostic pop
#endif

// Source rows j run along destination rows (step Direction x 2 bytes per j); source columns
// i step from one destination row to the next.
template <int Direction>
void ConvertTurned(const BlitPlan& plan) {
#if defined(__x86_64__)
  switch (WidestVectors()) {
    case VectorWidth::kAvx512:
      return ConvertTurnedAvx512<Direction>(plan);
    case VectorWidth::kAvx2:
      return ConvertTurnedAvx2<Direction>(plan);
    case VectorWidth::kBaseline:
      break;
  }
#endif
  constexpr int kBand = 8;
  constexpr int kChunk = 256;
  std::uint16_t band[kBand][kChunk];
  for (int j0 = 0; j0 < plan.rows; j0 += kBand) {
    const int rows = std::min(kBand, plan.rows - j0);
    for (int i0 = 0; i0 < plan.columns; i0 += kChunk) {
      const int columns = std::min(kChunk, plan.columns - i0);
      for (int r = 0; r < rows; ++r)
        ConvertRun(band[r], plan.source + (j0 + r) * plan.sourceStride + 3 * i0, columns);
      int c = 0;
#if defined(__x86_64__)
      if (rows == kBand) {
        __m128i in[8], out[8];
        for (; c + 8 <= columns; c += 8) {
          for (int r = 0; r < 8; ++r)
            in[r] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&band[r][c]));
          platform::Transpose8x8(in, out);
          for (int k = 0; k < 8; ++k)
            StoreColumn<Direction>(plan.destination + (i0 + c + k) * plan.destinationStepI +
                                       j0 * plan.destinationStepJ,
                                   out[k]);
        }
      }
#endif
      for (; c < columns; ++c) {
        std::uint8_t* d =
            plan.destination + (i0 + c) * plan.destinationStepI + j0 * plan.destinationStepJ;
        for (int r = 0; r < rows; ++r) std::memcpy(d + Direction * 2 * r, &band[r][c], 2);
      }
    }
  }
}

}  // namespace

bool BlitConvert24To565(const BlitPlan& plan) {
  if (plan.Empty()) return true;
  if (plan.destinationStepI == 2) {
    ConvertRows(plan);
    return true;
  }
  if (plan.destinationStepJ == 2) {
    ConvertTurned<1>(plan);
    return true;
  }
  if (plan.destinationStepJ == -2) {
    ConvertTurned<-1>(plan);
    return true;
  }
  return false;
}
