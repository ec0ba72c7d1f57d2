#pragma once
// A picture whose drawing shows only the glow panel; the bitmap it is given is kept but not
// shown.
#include <cstdint>

#include "framework/ui/picture.h"
#include "game/glow_panel.h"

namespace game {

class GlowPicture : public framework::Picture {
 public:
  GlowPicture(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width,
              std::int32_t height, Bitmap* bitmap, framework::UiObject* parent);
  int Draw(Canvas* canvas) override;

 private:
  GlowParameters glow_;
};

}  // namespace game
