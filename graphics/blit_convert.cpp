#include "graphics/blit_convert.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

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
      std::uint16_t word[1];
      for (int i = 0; i < plan.columns; ++i) {
        ConvertRun(word, plan.source + j * plan.sourceStride + 3 * i, 1);
        std::memcpy(d + 2 * i, word, 2);
      }
      continue;
    }
    ConvertRun(reinterpret_cast<std::uint16_t*>(d), plan.source + j * plan.sourceStride,
               plan.columns);
  }
}

#if defined(__SSE2__)
// Turns an 8 x 8 block of words: out[k] holds word k of every in[r], in order of r.
inline __attribute__((always_inline)) void Transpose8x8(const std::uint16_t* in[8],
                                                        __m128i out[8]) {
  __m128i a[8], b[8];
  for (int r = 0; r < 8; ++r) a[r] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in[r]));
  for (int r = 0; r < 4; ++r) {
    b[2 * r] = _mm_unpacklo_epi16(a[2 * r], a[2 * r + 1]);
    b[2 * r + 1] = _mm_unpackhi_epi16(a[2 * r], a[2 * r + 1]);
  }
  for (int r = 0; r < 2; ++r) {
    a[4 * r] = _mm_unpacklo_epi32(b[4 * r], b[4 * r + 2]);
    a[4 * r + 1] = _mm_unpackhi_epi32(b[4 * r], b[4 * r + 2]);
    a[4 * r + 2] = _mm_unpacklo_epi32(b[4 * r + 1], b[4 * r + 3]);
    a[4 * r + 3] = _mm_unpackhi_epi32(b[4 * r + 1], b[4 * r + 3]);
  }
  for (int k = 0; k < 4; ++k) {
    out[2 * k] = _mm_unpacklo_epi64(a[k], a[k + 4]);
    out[2 * k + 1] = _mm_unpackhi_epi64(a[k], a[k + 4]);
  }
}

__m128i ReverseWords(__m128i v) {
  v = _mm_shuffle_epi32(v, _MM_SHUFFLE(0, 1, 2, 3));
  v = _mm_shufflelo_epi16(v, _MM_SHUFFLE(2, 3, 0, 1));
  return _mm_shufflehi_epi16(v, _MM_SHUFFLE(2, 3, 0, 1));
}
#endif

// Source rows j run along destination rows (step Direction x 2 bytes per j); source columns
// i step from one destination row to the next.
template <int Direction>
void ConvertTurned(const BlitPlan& plan) {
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
#if defined(__SSE2__)
      if (rows == kBand) {
        const std::uint16_t* in[8];
        __m128i out[8];
        for (; c + 8 <= columns; c += 8) {
          for (int r = 0; r < 8; ++r) in[r] = &band[r][c];
          Transpose8x8(in, out);
          for (int k = 0; k < 8; ++k) {
            std::uint8_t* d = plan.destination + (i0 + c + k) * plan.destinationStepI +
                              j0 * plan.destinationStepJ;
            // Backwards the eight words end at d, so the store starts seven words before.
            if (Direction > 0) {
              _mm_storeu_si128(reinterpret_cast<__m128i*>(d), out[k]);
            } else {
              _mm_storeu_si128(reinterpret_cast<__m128i*>(d - 14), ReverseWords(out[k]));
            }
          }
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
