#include "graphics/keyed_rows.h"

#include <algorithm>

#include "graphics/vector_width.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

#if defined(__x86_64__)
// Twenty-one pixels (63 bytes) at a time: the bytes equal to the key's at their place in the
// pixel are compared in one go, a pixel is the key when all three of its bytes are, and the
// others are stored under a byte mask.
__attribute__((target("avx512f,avx512bw"))) void CopyRowsKeyed24Avx512(const KeyedRows24& rows,
                                                                        KeyColour24 key) {
  constexpr int kPixelsAtOnce = 21;
  constexpr std::uint64_t kFirstBytes = 0x9249249249249249ull;  // bytes 0, 3, 6, ...
  __m512i keyBytes = _mm512_set1_epi8(static_cast<char>(key.red));
  keyBytes = _mm512_mask_set1_epi8(keyBytes, kFirstBytes, static_cast<char>(key.blue));
  keyBytes = _mm512_mask_set1_epi8(keyBytes, kFirstBytes << 1, static_cast<char>(key.green));
  for (int j = 0; j < rows.rows; ++j) {
    std::uint8_t* d = rows.destination + j * rows.destinationStride;
    const std::uint8_t* s = rows.source + j * rows.sourceStride;
    for (int i = 0; i < rows.pixels; i += kPixelsAtOnce) {
      const int pixels = std::min(kPixelsAtOnce, rows.pixels - i);
      const __mmask64 bytes = (1ull << (3 * pixels)) - 1;
      const __m512i source = _mm512_maskz_loadu_epi8(bytes, s + 3 * i);
      const std::uint64_t equal = _mm512_mask_cmpeq_epi8_mask(bytes, source, keyBytes);
      const std::uint64_t keyPixels = equal & (equal >> 1) & (equal >> 2) & kFirstBytes;
      const std::uint64_t keyed = keyPixels | (keyPixels << 1) | (keyPixels << 2);
      _mm512_mask_storeu_epi8(d + 3 * i, bytes & ~keyed, source);
    }
  }
}
#endif

}  // namespace

bool CopyRowsKeyed24(const KeyedRows24& rows, KeyColour24 key) {
#if defined(__x86_64__)
  if (WidestVectors() == VectorWidth::kAvx512) {
    CopyRowsKeyed24Avx512(rows, key);
    return true;
  }
#endif
  (void)rows;
  (void)key;
  return false;
}
