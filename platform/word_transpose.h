#pragma once
// Turning blocks of 16-bit pixels in vector registers, shared by the display flush and the
// window's enlargement, which both turn the panel's portrait rows into landscape ones.
#if defined(__x86_64__)
#include <immintrin.h>

namespace platform {

// Turns an 8 x 8 block of words: out[k] holds word k of every in[r], in order of r.
inline __attribute__((always_inline)) void Transpose8x8(const __m128i in[8], __m128i out[8]) {
  __m128i a[8], b[8];
  for (int r = 0; r < 4; ++r) {
    b[2 * r] = _mm_unpacklo_epi16(in[2 * r], in[2 * r + 1]);
    b[2 * r + 1] = _mm_unpackhi_epi16(in[2 * r], in[2 * r + 1]);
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

}  // namespace platform

#endif
