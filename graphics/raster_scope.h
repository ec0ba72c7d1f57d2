#pragma once
// The frame around every raster operation: a display bitmap gets the frame pointer for the
// length of the operation and gives it back afterwards; a bitmap without pixels makes the
// operation a no-op. Also the mapping of logical points and rectangles onto physical ones.
#include <cstddef>
#include <cstdint>

#include "graphics/bitmap.h"

struct PhysicalPoint {
  int x = 0;
  int y = 0;
  bool inside = false;
};

// Inclusive; empty when right < left or bottom < top.
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = -1;
  int bottom = -1;
  bool Empty() const { return right < left || bottom < top; }
};

PhysicalPoint MapLogicalPoint(const Bitmap& bitmap, int x, int y);
// The physical rectangle of an inclusive logical one, cut to the bitmap.
PixelRect MapLogicalRect(const Bitmap& bitmap, int left, int top, int right, int bottom);

class RasterScope {
 public:
  RasterScope(Bitmap* destination, Bitmap* source);
  RasterScope(const RasterScope&) = delete;
  RasterScope& operator=(const RasterScope&) = delete;
  ~RasterScope();

  bool Ready() const { return ready_; }
  std::uint8_t* Row(int y) const {
    return destination_->pixels_ + static_cast<std::ptrdiff_t>(y) * destination_->stride_;
  }
  std::uint8_t* At(int x, int y) const {
    return Row(y) + static_cast<std::ptrdiff_t>(x) * destination_->bytesPerPixel_;
  }
  // The destination pixel at a logical point, null outside the bitmap.
  std::uint8_t* LogicalPixel(int x, int y) const;

 private:
  Bitmap* destination_;
  Bitmap* source_;
  bool lockedDestination_ = false;
  bool lockedSource_ = false;
  bool ready_ = false;
};
