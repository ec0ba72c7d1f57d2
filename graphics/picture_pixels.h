#pragma once
// The pixels a picture decoder delivers: 24-bit rows of blue, green, red without padding,
// the bottom row of the picture first (the row order of a device-independent bitmap).
//
// Every decoder checks the size a file claims before it allocates anything: pictures come
// from the user's folders and from the club, so the size is outside input.
#include <cstddef>
#include <cstdint>
#include <memory>

// The largest picture the decoders take: 16384 pixels on a side and 16 million pixels in
// all (48 MB of pixels), far above any player picture, far below what would hurt.
inline constexpr std::int64_t kMaxPictureSide = 16384;
inline constexpr std::int64_t kMaxPicturePixels = 4096 * 4096;

// True for a width and height the decoders will allocate.
bool IsDecodablePictureSize(std::int64_t width, std::int64_t height);

struct PicturePixels {
  int width = 0;
  int height = 0;
  std::unique_ptr<std::uint8_t[]> bytes;  // width x height x 3, zeroed at allocation

  std::size_t RowBytes() const { return static_cast<std::size_t>(width) * 3; }
  // Row 0 is the bottom row.
  std::uint8_t* Row(int fromBottom) const { return bytes.get() + RowBytes() * fromBottom; }

  // Zeroed pixels of that size; false, and nothing held, when the size is refused or the
  // memory is not there.
  bool Allocate(int pictureWidth, int pictureHeight);
};
