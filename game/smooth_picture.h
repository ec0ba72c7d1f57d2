#pragma once
// A small keyed picture whose edges blend with what lies behind it.
#include <cstdint>

#include "framework/ui/picture.h"

namespace game {

class SmoothPicture : public framework::Picture {
 public:
  // Pictures up to 24 x 24 pixels; a larger one is cut to that size.
  static constexpr int kMaxSize = 24;

  SmoothPicture(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width,
                std::int32_t height, Bitmap* bitmap, framework::UiObject* parent);
  int Draw(Canvas* canvas) override;
};

}  // namespace game
