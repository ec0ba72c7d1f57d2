#pragma once
// A picture grid on the glow panel, its cells starting at the panel's inner corner.
#include <cstdint>

#include "framework/ui/picture_grid.h"
#include "game/glow_panel.h"

namespace game {

class GlowGrid : public framework::PictureGrid {
 public:
  // The cell size is the picture size; the grid adds its spacing to it.
  GlowGrid(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width,
           std::int32_t height, std::int32_t selectionMode, std::int32_t cellWidth,
           std::int32_t cellHeight, framework::UiObject* parent);
  int Draw(Canvas* canvas) override;

 private:
  GlowParameters glow_;
};

}  // namespace game
