/*
 * Maps logical points and rectangles through a bitmap's rotation, and lends display bitmaps the
 * locked frame pointer for the life of a RasterScope. The constructor locks and then settles
 * ready_; the destructor unlocks and takes the pointers away. Row and At compute addresses without
 * any check, so Ready() must be true before they are used.
 */
#include "graphics/raster_scope.h"

#include <algorithm>

#include "graphics/display_lock.h"

// With a logical size of 4 x 3 and ROT_90, the point (1, 0) lands on physical (2, 1).
PhysicalPoint MapLogicalPoint(const Bitmap& bitmap, int x, int y) {
  const int w = bitmap.GetLogicalWidth();
  const int h = bitmap.GetLogicalHeight();
  if (x < 0 || y < 0 || x >= w || y >= h) return PhysicalPoint{};
  switch (bitmap.GetRotation()) {
    case ROT_MINUS_90:
      return PhysicalPoint{y, w - 1 - x, true};
    case ROT_90:
      return PhysicalPoint{h - 1 - y, x, true};
    case ROT_180:
      return PhysicalPoint{w - 1 - x, h - 1 - y, true};
    default:
      return PhysicalPoint{x, y, true};
  }
}

PixelRect MapLogicalRect(const Bitmap& bitmap, int left, int top, int right, int bottom) {
  const int w = bitmap.GetLogicalWidth();
  const int h = bitmap.GetLogicalHeight();
  // Cut in logical space first so the corner arithmetic below cannot overflow.
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, w - 1);
  bottom = std::min(bottom, h - 1);
  if (right < left || bottom < top) return PixelRect{};
  switch (bitmap.GetRotation()) {
    case ROT_MINUS_90:
      // The far logical edge becomes the near physical one, which keeps left <= right and top <=
      // bottom. With w = 10, columns 2 to 4 become rows 5 to 7.
      return PixelRect{top, w - 1 - right, bottom, w - 1 - left};
    case ROT_90:
      return PixelRect{h - 1 - bottom, left, h - 1 - top, right};
    case ROT_180:
      return PixelRect{w - 1 - right, h - 1 - bottom, w - 1 - left, h - 1 - top};
    default:
      return PixelRect{left, top, right, bottom};
  }
}

RasterScope::RasterScope(Bitmap* destination, Bitmap* source)
    : destination_(destination), source_(source) {
  if (destination_ == nullptr) return;
  if (destination_->storage_ == STORAGE_DISPLAY) {
    destination_->pixels_ = LockDisplay();
    // Set before the null test, so the destructor pairs every LockDisplay with an UnlockDisplay
    // even when no frame came back.
    lockedDestination_ = true;
    if (destination_->pixels_ == nullptr) return;
  }
  if (source_ != nullptr && source_->storage_ == STORAGE_DISPLAY) {
    lockedSource_ = true;
    source_->SwapPixels(LockDisplay());
    if (source_->pixels_ == nullptr) return;
  }
  // A display bitmap that claims more bytes than the locked frame has would be written past the
  // frame's end, so the scope stays not ready.
  const auto fitsFrame = [](const Bitmap* bitmap) {
    return bitmap == nullptr || bitmap->storage_ != STORAGE_DISPLAY ||
           bitmap->totalBytes_ <= LockedDisplayBytes();
  };
  ready_ = destination_->pixels_ != nullptr &&
           (source_ == nullptr || source_->pixels_ != nullptr) && fitsFrame(destination_) &&
           fitsFrame(source_);
}

RasterScope::~RasterScope() {
  if (lockedDestination_) {
    UnlockDisplay();
    destination_->pixels_ = nullptr;
  }
  if (lockedSource_) {
    UnlockDisplay();
    source_->SwapPixels(nullptr);
  }
}

std::uint8_t* RasterScope::LogicalPixel(int x, int y) const {
  const PhysicalPoint point = MapLogicalPoint(*destination_, x, y);
  return point.inside ? At(point.x, point.y) : nullptr;
}
