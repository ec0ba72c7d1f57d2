#pragma once
// Decodes arbitrary bytes as a picture file of one type: a picture that decodes must have the
// size its headers declare, and every one of its pixels must be readable.
#include <cstddef>
#include <cstdint>

#include "graphics/decoded_picture.h"

inline int FuzzPictureDecoding(const std::uint8_t* data, std::size_t size, int type) {
  DecodedPicture picture;
  if (!picture.DecodePicture(data, size, type)) return 0;
  int width = 0;
  int height = 0;
  if (!DecodedPicture::ReadPictureSize(data, size, type, width, height) ||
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
