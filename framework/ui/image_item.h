#pragma once
// A picture in a line of rich text. The margins do not move the picture: the horizontal ones
// add space after it and the vertical ones make the line taller above it.
#include <cstdint>

#include "framework/ui/layout_item.h"
#include "graphics/bitmap.h"

namespace framework {

class ImageItem : public LayoutItem {
 public:
  // The bitmap belongs to its skin bank.
  ImageItem(Bitmap* bitmap, std::int32_t colorKey, std::int32_t opacity);

  void Draw(Canvas* canvas, int x, int y) const override;
  void GetSize(int& width, int& height) const override;
  std::unique_ptr<LayoutItem> Clone() const override;

  void SetVerticalMargins(int top, int bottom);
  void SetHorizontalMargins(int left, int right);
  void GetVerticalMargins(int& top, int& bottom) const;
  void GetHorizontalMargins(int& left, int& right) const;
  Bitmap* GetBitmap() const { return bitmap_; }
  std::int32_t GetColourKey() const { return colorKey_; }
  std::int32_t GetOpacity() const { return opacity_; }

 private:
  Bitmap* bitmap_;
  std::int32_t colorKey_;
  std::int32_t opacity_;
  int top_ = 0;
  int bottom_ = 0;
  int left_ = 0;
  int right_ = 0;
};

}  // namespace framework
