#pragma once
// The canvas of the game's display, made at start-up from the display the framework opened.
#include "graphics/screen_canvas.h"

namespace game {

class AppDisplay : public ScreenCanvas {
 public:
  using ScreenCanvas::ScreenCanvas;
  ~AppDisplay() override;
};

}  // namespace game
