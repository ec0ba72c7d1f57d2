#pragma once
// A skin picture at a fixed place. The bitmap belongs to its skin bank.
#include <cstdint>

#include "framework/ui/widget.h"
#include "graphics/bitmap.h"

namespace framework {

class Picture : public Widget {
 public:
  Picture(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
          Bitmap* bitmap, UiObject* parent);

  int Draw(Canvas* canvas) override;

  // Each setter returns the previous value.
  Bitmap* SetBitmap(Bitmap* bitmap);
  std::int32_t SetColorKey(std::int32_t key);
  std::int32_t SetOpacity(std::int32_t percent);
  Bitmap* GetBitmap() const { return bitmap_; }
  std::int32_t GetColorKey() const { return colorKey_; }
  std::int32_t GetOpacity() const { return opacity_; }

 private:
  std::int32_t colorKey_ = -1;
  Bitmap* bitmap_;
  std::int32_t opacity_ = 100;
};

}  // namespace framework
