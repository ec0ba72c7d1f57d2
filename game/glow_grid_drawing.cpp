/*
 * Paints a grid in layers between BeginUpdate and EndUpdate: the panel, then the children, then
 * the cells on top. Cells are filled row by row from the first visible item, and the grid's own
 * DrawItem paints each one.
 */
#include "game/glow_grid_drawing.h"

#include "framework/ui/widget_support.h"
#include "graphics/canvas.h"

namespace game {
namespace {

// The child that gives a grid a background picture of its own.
constexpr std::int32_t kBackgroundPictureId = 1;

bool IsSelected(const framework::GridView& grid, const std::u16string& key) {
  const std::u16string* selected = grid.GetSelectedKey();
  return (selected != nullptr && *selected == key) || grid.IsKeySelected(key);
}

}  // namespace

int DrawGlowGrid(framework::GridView& grid, Canvas* canvas, const GlowParameters& glow,
                 const GlowCellLayout& layout) {
  if (!framework::IsOnScreen(grid)) return 0;
  const framework::POINT at = framework::AbsolutePosition(grid);
  canvas->BeginUpdate(nullptr, nullptr);
  if (grid.FindChild(kBackgroundPictureId) == nullptr) {
    DrawGlowPanel(canvas, at.x, at.y, grid.GetWidth(), grid.GetHeight(), glow, kNoDrawKey, 100);
  }
  // The qualified call runs the container's Draw only; a plain Draw would come back here through
  // GlowGrid's override and never end.
  grid.framework::Container::Draw(canvas);
  const std::int32_t x = at.x + layout.leftMargin + glow.thickness;
  const std::int32_t y = at.y + layout.topMargin + glow.thickness;
  std::int32_t index = grid.GetFirstVisibleIndex();
  for (std::int32_t row = 0; row < grid.GetVisibleRows(); ++row) {
    // index moves on with the column even when a missing key or item leaves the cell blank. With 3
    // columns and a first index of 3, row 1 column 1 shows item 7.
    for (std::int32_t column = 0;
         column < grid.GetColumnCount() && index < grid.GetItemCount(); ++column, ++index) {
      const std::u16string* key = grid.GetKeyAt(index);
      void* value = nullptr;
      if (key == nullptr || !grid.GetItemAt(index, &value)) continue;
      const std::int32_t left = x + column * layout.cellWidth;
      const std::int32_t top = y + row * layout.cellHeight;
      // The right and bottom edges are inclusive: a cell 40 wide at left 10 ends at 49.
      const CanvasRect cell{left, top, left + layout.cellWidth - 1, top + layout.cellHeight - 1};
      // Which row the keys have reached is the base grid's own; the glow grids never mark it.
      grid.DrawItem(canvas, cell, *key, value, IsSelected(grid, *key), false);
    }
  }
  canvas->EndUpdate(nullptr);
  return 1;
}

}  // namespace game
