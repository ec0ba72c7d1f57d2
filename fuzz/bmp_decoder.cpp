// Decodes arbitrary bytes as a bitmap file: a picture that decodes must have the size its
// headers declare, and every one of its pixels must be readable.
#include <cstddef>
#include <cstdint>

#include "graphics/decoded_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  DecodedPicture picture;
  if (!picture.DecodePicture(data, size, PICTURE_BMP)) return 0;
  int width = 0;
  int height = 0;
  if (!DecodedPicture::ReadPictureSize(data, size, PICTURE_BMP, width, height) ||
      width != picture.GetWidth() || height != picture.GetHeight())
    __builtin_trap();
  unsigned sum = 0;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = picture.GetRows()[y];
    for (int x = 0; x < width * 3; ++x) sum += row[x];
  }
  volatile unsigned kept = sum;
  (void)kept;
  return 0;
}
