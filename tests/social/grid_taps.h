#pragma once
// A tap on a picture of the picture screens' grid, by its place on the page.
#include "framework/ui/widget_support.h"
#include "game/glow_grid.h"
#include "tests/support/headless_driver.h"

namespace social_tests {

// The top-left corner of a cell, by its place on the page: cells start inside the glow (3
// pixels) and the margins (4 left, 8 top).
inline framework::POINT GridCellCorner(const game::GlowGrid& grid, int place) {
  const framework::POINT at = framework::AbsolutePosition(grid);
  const int columns = grid.GetColumnCount();
  return {at.x + 3 + 4 + (place % columns) * grid.GetCellWidth(),
          at.y + 3 + 8 + (place / columns) * grid.GetCellHeight()};
}

// The middle of the drawn cell.
inline void TapGridPicture(test_support::HeadlessDriver& driver, const game::GlowGrid& grid,
                           int place) {
  const framework::POINT corner = GridCellCorner(grid, place);
  driver.Tap(corner.x + grid.GetCellWidth() / 2, corner.y + grid.GetCellHeight() / 2);
}

}  // namespace social_tests
