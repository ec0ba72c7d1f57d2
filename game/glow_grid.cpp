/*
 * Hands the picture grid to the shared glow drawing in place of the base class's own Draw.
 */
#include "game/glow_grid.h"

#include "game/glow_grid_drawing.h"

namespace game {

GlowGrid::GlowGrid(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width,
                   std::int32_t height, std::int32_t selectionMode, std::int32_t cellWidth,
                   std::int32_t cellHeight, framework::UiObject* parent)
    : PictureGrid(id, x, y, width, height, selectionMode, cellWidth, cellHeight, parent) {}

int GlowGrid::Draw(Canvas* canvas) {
  // Built at each draw, so a changed cell size or margin counts at the next one.
  const GlowCellLayout layout{GetCellWidth(), GetCellHeight(), leftMargin_, topMargin_};
  return DrawGlowGrid(*this, canvas, glow_, layout);
}

}  // namespace game
