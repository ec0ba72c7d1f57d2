#pragma once
// The bytes of a picture file held in memory (a player picture from the user's folders or
// from the club) decoded into plain 24-bit pixels: rows of blue, green, red without padding,
// the bottom row first, with a table of row pointers.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Picture types.
inline constexpr int PICTURE_BMP = 1;
inline constexpr int PICTURE_JPEG = 2;
inline constexpr int PICTURE_PNG = 3;

class DecodedPicture {
 public:
  DecodedPicture();
  virtual ~DecodedPicture();
  DecodedPicture(const DecodedPicture&) = delete;
  DecodedPicture& operator=(const DecodedPicture&) = delete;

  // True on success. A damaged file gives false and leaves the picture as it was; a type
  // that is none of the three gives true and a picture of 0 x 0 pixels.
  bool DecodePicture(const std::uint8_t* bytes, std::size_t length, int type);

  // The size the file's headers declare, without decoding its pixels; false where
  // DecodePicture would fail on the headers alone, and for an unknown type.
  static bool ReadPictureSize(const std::uint8_t* bytes, std::size_t length, int type, int& width,
                              int& height);

  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  int GetBitsPerPixel() const { return bitsPerPixel_; }
  // Null for an empty picture.
  std::uint8_t* GetPixels() const { return pixels_.get(); }
  // Row i (the bottom row first) starts i x width x 3 bytes into the pixels.
  std::uint8_t* const* GetRows() const { return rows_.empty() ? nullptr : rows_.data(); }

 private:
  std::unique_ptr<std::uint8_t[]> pixels_;
  std::vector<std::uint8_t*> rows_;
  int bitsPerPixel_ = 24;
  int width_ = 0;
  int height_ = 0;
};
