#pragma once
// A small keyed picture whose edges blend with what lies behind it.
#include <cstdint>
#include <vector>

#include "framework/ui/picture.h"

namespace game {

class SmoothPicture : public framework::Picture {
 public:
  // Pictures up to 24 x 24 pixels; a larger one is cut to that size.
  static constexpr int kMaxSize = 24;

  SmoothPicture(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width,
                std::int32_t height, Bitmap* bitmap, framework::UiObject* parent);
  int Draw(Canvas* canvas) override;

 private:
  // The picture's edges, as last worked out, and what they were worked out for.
  std::vector<std::int8_t> edges_;
  const Bitmap* edgesOf_ = nullptr;
  std::int32_t edgesKey_ = 0;
  int edgesWidth_ = -1;
  int edgesHeight_ = -1;
};

}  // namespace game
