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
  // As the picture grid's, remembered so that the cells are drawn where the grid lays them.
  void SetRowSpacing(std::int32_t spacing);
  void SetColumnSpacing(std::int32_t spacing);

 private:
  GlowParameters glow_;
  std::int32_t pictureWidth_;
  std::int32_t pictureHeight_;
  std::int32_t rowSpacing_ = 10;
  std::int32_t columnSpacing_ = 10;
};

}  // namespace game
