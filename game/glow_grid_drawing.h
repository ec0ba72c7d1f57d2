#pragma once
// The drawing that the glow grid and the glow list share: the panel (unless the grid has a
// background picture of its own), the children, then the cells from the panel's inner corner.
#include <cstdint>

#include "framework/ui/grid_view.h"
#include "game/glow_panel.h"

namespace game {

struct GlowCellLayout {
  std::int32_t cellWidth;
  std::int32_t cellHeight;
  std::int32_t leftMargin;
  std::int32_t topMargin;
};

// Returns 1 when drawn, 0 when the grid is not on screen.
int DrawGlowGrid(framework::GridView& grid, Canvas* canvas, const GlowParameters& glow,
                 const GlowCellLayout& layout);

}  // namespace game
