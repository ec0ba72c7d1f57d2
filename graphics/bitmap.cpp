/*
 * Holds a block of pixels with its size, format, row stride and rotation. The block is heap memory
 * or the locked display, and storage_ tells ReleasePixels whether to free it or to unlock.
 * SetGeometry sets the whole shape at once. Since rows_ keeps a pointer to the start of each row,
 * a change of pixels_, stride_ or height_ must be followed by RebuildRows. The stored sizes are
 * those of the memory; SetPixel and GetPixel take coordinates as seen after the rotation.
 */
#include "graphics/bitmap.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include "graphics/display_lock.h"
#include "graphics/pixel_format.h"
#include "graphics/raster_scope.h"

namespace {

int NormalisedRotation(int rotation) {
  switch (rotation) {
    case ROT_90:
    case ROT_MINUS_90:
    case ROT_180:
      return rotation;
    default:
      return ROT_NONE;
  }
}

bool IsPixelSize(int bytesPerPixel) {
  return bytesPerPixel == PIXEL_RGB565 || bytesPerPixel == PIXEL_BGR24;
}

// Bytes per row, -1 when that does not fit an int.
int RowStride(int width, int bytesPerPixel, bool padRows) {
  long long bytes = static_cast<long long>(width) * bytesPerPixel;
  // Rounds up to a multiple of 4: a row of 5 pixels has 15 bytes and takes 16.
  if (padRows && bytesPerPixel == PIXEL_BGR24) bytes = (bytes + 3) & ~3LL;
  return bytes > std::numeric_limits<int>::max() ? -1 : static_cast<int>(bytes);
}

std::uint8_t* AllocatePixels(int totalBytes) {
  // A 0 x 0 picture is a valid result, so never ask for 0 bytes.
  return static_cast<std::uint8_t*>(std::malloc(totalBytes > 0 ? totalBytes : 1));
}

}  // namespace

Bitmap::Bitmap() = default;

Bitmap::Bitmap(std::uint8_t* pixels, int storage, int width, int height, int bytesPerPixel,
               int rotation) {
  SetGeometry(pixels, storage, width, height, bytesPerPixel, rotation, -1);
}

Bitmap::~Bitmap() { ReleasePixels(); }

void Bitmap::ReleasePixels() {
  // A display bitmap that holds no pixels has no lock to give back, so it must not reach
  // UnlockDisplay.
  if (pixels_ == nullptr) return;
  if (storage_ == STORAGE_HEAP) {
    std::free(pixels_);
  } else {
    UnlockDisplay();
  }
  pixels_ = nullptr;
  rows_.clear();
}

// A stride of -1 means tightly packed rows. A geometry that cannot be addressed (negative
// sizes, unknown pixel size, more than 2 GB) becomes 0 x 0 so that nothing ever touches it.
void Bitmap::SetGeometry(std::uint8_t* pixels, int storage, int width, int height,
                         int bytesPerPixel, int rotation, int stride) {
  // An unknown pixel size is treated as 24-bit and keeps its width and height; only the test below
  // empties the geometry.
  if (!IsPixelSize(bytesPerPixel)) bytesPerPixel = PIXEL_BGR24;
  if (stride < 0) stride = RowStride(width, bytesPerPixel, false);
  // Worked out in 64 bits, so that a product too large for an int is noticed and not wrapped.
  const long long total = static_cast<long long>(stride) * height;
  if (width < 0 || height < 0 || stride < 0 || total > std::numeric_limits<int>::max()) {
    width = 0;
    height = 0;
    stride = 0;
  }
  pixels_ = pixels;
  storage_ = storage == STORAGE_DISPLAY ? STORAGE_DISPLAY : STORAGE_HEAP;
  width_ = width;
  height_ = height;
  bytesPerPixel_ = bytesPerPixel;
  format_ = bytesPerPixel;
  stride_ = stride;
  totalBytes_ = stride * height;
  rotation_ = NormalisedRotation(rotation);
  // Depends on format_, so it has to come after the format is set.
  StoreColourKey16();
  RebuildRows();
}

void Bitmap::RebuildRows() {
  rows_.clear();
  if (pixels_ == nullptr) return;
  rows_.resize(static_cast<std::size_t>(height_));
  for (int i = 0; i < height_; ++i) rows_[i] = pixels_ + static_cast<std::ptrdiff_t>(i) * stride_;
}

// On the heap the old block is freed and its contents are lost; the new one is not cleared. A
// display bitmap keeps the pixels it already holds.
std::uint8_t* Bitmap::Allocate() {
  if (storage_ == STORAGE_DISPLAY) {
    if (pixels_ == nullptr) pixels_ = LockDisplay();
  } else {
    std::free(pixels_);
    pixels_ = AllocatePixels(totalBytes_);
  }
  RebuildRows();
  return pixels_;
}

std::uint8_t* Bitmap::Create(int width, int height, int bytesPerPixel, int rotation, bool padRows) {
  // These checks come before anything is released, so a refused size or format returns null and
  // leaves the bitmap as it was.
  if (width < 0 || height < 0 || !IsPixelSize(bytesPerPixel)) return nullptr;
  const int stride = RowStride(width, bytesPerPixel, padRows);
  if (stride < 0 || static_cast<long long>(stride) * height > std::numeric_limits<int>::max())
    return nullptr;
  const bool display = storage_ == STORAGE_DISPLAY && pixels_ == nullptr;
  if (storage_ == STORAGE_HEAP) std::free(pixels_);
  // The block's size, totalBytes_, is known only after this call, so it gets null pixels and the
  // rows are built again once the block is there.
  SetGeometry(nullptr, display ? STORAGE_DISPLAY : STORAGE_HEAP, width, height, bytesPerPixel,
              rotation, stride);
  pixels_ = display ? LockDisplay() : AllocatePixels(totalBytes_);
  RebuildRows();
  return pixels_;
}

// Packs padded 24-bit heap rows together: at width 5 the stride goes from 16 to 15. Widths
// divisible by 4 have no padding, as 4 * 3 is already 12. If no memory is to be had, the padded
// rows stay; the result is the stride now in force.
int Bitmap::RemoveRowPadding() {
  const int tight = width_ * bytesPerPixel_;
  if (bytesPerPixel_ != PIXEL_BGR24 || width_ % 4 == 0 || stride_ == tight || pixels_ == nullptr ||
      storage_ != STORAGE_HEAP)
    return stride_;
  auto* packed = AllocatePixels(tight * height_);
  if (packed == nullptr) return stride_;
  for (int y = 0; y < height_; ++y)
    std::memcpy(packed + static_cast<std::ptrdiff_t>(y) * tight, rows_[y], tight);
  std::free(pixels_);
  pixels_ = packed;
  stride_ = tight;
  totalBytes_ = tight * height_;
  RebuildRows();
  return stride_;
}

// Neither frees nor unlocks the former block: it goes back to the caller, who has to release it
// from then on.
std::uint8_t* Bitmap::Reinit(std::uint8_t* pixels, int storage, int width, int height,
                             int bytesPerPixel, int rotation) {
  std::uint8_t* previous = pixels_;
  SetGeometry(pixels, storage, width, height, bytesPerPixel, rotation, -1);
  return previous;
}

// Size, stride and storage_ stay as they are, so the new block must hold at least totalBytes_
// bytes and, for heap storage, come from malloc, because ReleasePixels passes it to free.
std::uint8_t* Bitmap::SwapPixels(std::uint8_t* pixels) {
  std::uint8_t* previous = pixels_;
  pixels_ = pixels;
  RebuildRows();
  return previous;
}

Colour Bitmap::SetColourKey(Colour key) {
  const Colour previous = colourKey_;
  colourKey_ = key;
  StoreColourKey16();
  return previous;
}

void Bitmap::StoreColourKey16() {
  // A 24-bit bitmap leaves the 16-bit key untouched; SetGeometry works it out when the format
  // changes.
  if (format_ == PIXEL_RGB565)
    colourKey16_ = ToRgb565(RedOf(colourKey_), GreenOf(colourKey_), BlueOf(colourKey_));
}

int Bitmap::SetOpacity(int percent) {
  const int previous = opacity_;
  opacity_ = percent;
  return previous;
}

// A quarter turn swaps the sides: 320 x 240 in memory turned by 90 degrees is 240 wide.
int Bitmap::GetLogicalWidth() const {
  return rotation_ == ROT_90 || rotation_ == ROT_MINUS_90 ? height_ : width_;
}

int Bitmap::GetLogicalHeight() const {
  return rotation_ == ROT_90 || rotation_ == ROT_MINUS_90 ? width_ : height_;
}

void Bitmap::SetPixel(int x, int y, int red, int green, int blue) {
  RasterScope scope(this, nullptr);
  if (!scope.Ready()) return;
  std::uint8_t* p = scope.LogicalPixel(x, y);
  if (p == nullptr) return;
  // Keeps the low 8 bits and does not clamp: 256 becomes 0.
  const Rgb colour{red & 0xFF, green & 0xFF, blue & 0xFF};
  if (bytesPerPixel_ == PIXEL_BGR24) {
    Pixel24::Write(p, colour);
  } else {
    Pixel565::Write(p, colour);
  }
}

void Bitmap::SetPixel(int x, int y, Colour colour) {
  SetPixel(x, y, RedOf(colour), GreenOf(colour), BlueOf(colour));
}

void Bitmap::SetPixel16(int x, int y, std::uint16_t value) {
  if (bytesPerPixel_ != PIXEL_RGB565) return;
  RasterScope scope(this, nullptr);
  if (!scope.Ready()) return;
  if (std::uint8_t* p = scope.LogicalPixel(x, y)) Pixel565::SetWord(p, value);
}

Colour Bitmap::GetPixel(int x, int y) const {
  // A 16-bit bitmap, missing pixels and a point outside all give 0, so callers must test for these
  // themselves if it matters.
  if (bytesPerPixel_ != PIXEL_BGR24 || pixels_ == nullptr) return 0;
  // Unturned bitmaps are the common case and are read per pixel in loops.
  if (rotation_ == ROT_NONE) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const Rgb c = Pixel24::Read(pixels_ + static_cast<std::ptrdiff_t>(y) * stride_ +
                                static_cast<std::ptrdiff_t>(x) * 3);
    return MakeColour(c.red, c.green, c.blue);
  }
  const PhysicalPoint point = MapLogicalPoint(*this, x, y);
  if (!point.inside) return 0;
  const Rgb c = Pixel24::Read(pixels_ + static_cast<std::ptrdiff_t>(point.y) * stride_ +
                              static_cast<std::ptrdiff_t>(point.x) * 3);
  return MakeColour(c.red, c.green, c.blue);
}

// Swaps rows in memory and ignores the rotation, so a bitmap turned by 90 degrees is seen mirrored
// left to right. With 5 rows it swaps 0 with 4 and 1 with 3, and row 2 stays.
void Bitmap::FlipVertical() {
  RasterScope scope(this, nullptr);
  if (!scope.Ready() || height_ < 2) return;
  const int rowBytes = width_ * bytesPerPixel_;
  std::vector<std::uint8_t> row(static_cast<std::size_t>(rowBytes));
  for (int i = 0; i < height_ / 2; ++i) {
    std::uint8_t* a = scope.Row(i);
    std::uint8_t* b = scope.Row(height_ - 1 - i);
    std::memcpy(row.data(), a, rowBytes);
    std::memcpy(a, b, rowBytes);
    std::memcpy(b, row.data(), rowBytes);
  }
}
