/*
 * Guards picture allocation: a size is checked against the limits first, and the object holds
 * either a full set of zeroed pixels or nothing.
 */
#include "graphics/picture_pixels.h"

#include <new>

bool IsDecodablePictureSize(std::int64_t width, std::int64_t height) {
  // The side limits are tested first, so the product is at most 16384 x 16384 and cannot overflow.
  return width >= 1 && height >= 1 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height <= kMaxPicturePixels;
}

bool PicturePixels::Allocate(int pictureWidth, int pictureHeight) {
  bytes.reset();
  width = 0;
  height = 0;
  if (!IsDecodablePictureSize(pictureWidth, pictureHeight)) return false;
  const std::size_t count = static_cast<std::size_t>(pictureWidth) * pictureHeight * 3;
  bytes.reset(new (std::nothrow) std::uint8_t[count]());
  if (!bytes) return false;
  width = pictureWidth;
  height = pictureHeight;
  return true;
}
