#pragma once
// A tap on a picture of the picture screens' grid, by its place on the page.
#include "framework/ui/widget_support.h"
#include "game/glow_grid.h"
#include "tests/support/headless_driver.h"

namespace social_tests {

// The middle of the drawn cell: cells of 45 x 36 inside the glow (3 pixels) and the margins
// (4 left, 8 top).
inline void TapGridPicture(test_support::HeadlessDriver& driver, const game::GlowGrid& grid,
                           int place) {
  const framework::POINT at = framework::AbsolutePosition(grid);
  const int columns = grid.GetColumnCount();
  driver.Tap(at.x + 3 + 4 + (place % columns) * 45 + 22,
             at.y + 3 + 8 + (place / columns) * 36 + 18);
}

}  // namespace social_tests
