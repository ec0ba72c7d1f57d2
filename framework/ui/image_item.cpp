/*
 * Draws a bitmap as one item of a text line and reports the space it takes, with the margins
 * counted in the size but not in the drawing position.
 */
#include "framework/ui/image_item.h"

#include "graphics/canvas.h"

namespace framework {

ImageItem::ImageItem(Bitmap* bitmap, std::int32_t colorKey, std::int32_t opacity)
    : bitmap_(bitmap), colorKey_(colorKey), opacity_(opacity) {}

void ImageItem::Draw(Canvas* canvas, int x, int y) const {
  if (bitmap_ == nullptr) return;
  const int width = bitmap_->GetLogicalWidth();
  const int height = bitmap_->GetLogicalHeight();
  // y is the bottom row, so the top is y - height + 1: with y 99 and height 20 the picture covers
  // rows 80 to 99.
  canvas->DrawBitmap(x, y - height + 1, width, height, bitmap_, 0, 0, colorKey_, opacity_,
                     ROT_NONE);
}

void ImageItem::GetSize(int& width, int& height) const {
  // Without a bitmap the size is the margins alone.
  width = (bitmap_ != nullptr ? bitmap_->GetLogicalWidth() : 0) + left_ + right_;
  height = (bitmap_ != nullptr ? bitmap_->GetLogicalHeight() : 0) + top_ + bottom_;
}

std::unique_ptr<LayoutItem> ImageItem::Clone() const {
  // The copy shares the bitmap pointer. The constructor takes no margins, so they are carried over
  // separately.
  auto copy = std::make_unique<ImageItem>(bitmap_, colorKey_, opacity_);
  copy->SetVerticalMargins(top_, bottom_);
  copy->SetHorizontalMargins(left_, right_);
  return copy;
}

void ImageItem::SetVerticalMargins(int top, int bottom) {
  top_ = top;
  bottom_ = bottom;
}

void ImageItem::SetHorizontalMargins(int left, int right) {
  left_ = left;
  right_ = right;
}

void ImageItem::GetVerticalMargins(int& top, int& bottom) const {
  top = top_;
  bottom = bottom_;
}

void ImageItem::GetHorizontalMargins(int& left, int& right) const {
  left = left_;
  right = right_;
}

}  // namespace framework
