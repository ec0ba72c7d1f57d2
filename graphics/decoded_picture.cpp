/*
 * Picks a decoder by type, then builds a table of row pointers over the pixels it returns.
 * DecodePicture works on locals and replaces the members only after the last step that can fail,
 * whereas ReadPictureSize goes to the header readers and touches no object. Both take their input
 * through FileBytes.
 */
#include "graphics/decoded_picture.h"

#include <span>

#include "graphics/bmp_decoder.h"
#include "graphics/jpeg_decoder.h"
#include "graphics/picture_pixels.h"
#include "graphics/png_decoder.h"

namespace {

bool Decode(std::span<const std::uint8_t> file, int type, PicturePixels& out) {
  switch (type) {
    case PICTURE_BMP:
      return DecodeBmp(file, out);
    case PICTURE_JPEG:
      return DecodeJpeg(file, out);
    case PICTURE_PNG:
      return DecodePng(file, out);
    default:
      // Nothing to decode: an empty picture.
      out = {};
      return true;
  }
}

// Null bytes become an empty file whatever the length says, so no decoder gets a null pointer with
// a length.
std::span<const std::uint8_t> FileBytes(const std::uint8_t* bytes, std::size_t length) {
  return bytes == nullptr ? std::span<const std::uint8_t>() : std::span(bytes, length);
}

}  // namespace

DecodedPicture::DecodedPicture() = default;
DecodedPicture::~DecodedPicture() = default;

bool DecodedPicture::DecodePicture(const std::uint8_t* bytes, std::size_t length, int type) {
  PicturePixels decoded;
  if (!Decode(FileBytes(bytes, length), type, decoded)) return false;
  std::vector<std::uint8_t*> rows(static_cast<std::size_t>(decoded.height));
  // These pointers stay valid after the move below, which hands over the heap block without
  // relocating it.
  for (int i = 0; i < decoded.height; ++i) rows[i] = decoded.Row(i);
  pixels_ = std::move(decoded.bytes);
  rows_ = std::move(rows);
  width_ = decoded.width;
  height_ = decoded.height;
  return true;
}

bool DecodedPicture::ReadPictureSize(const std::uint8_t* bytes, std::size_t length, int type,
                                     int& width, int& height) {
  const std::span<const std::uint8_t> file = FileBytes(bytes, length);
  switch (type) {
    case PICTURE_BMP:
      return ReadBmpSize(file, width, height);
    case PICTURE_JPEG:
      return ReadJpegSize(file, width, height);
    case PICTURE_PNG:
      return ReadPngSize(file, width, height);
    default:
      return false;
  }
}
