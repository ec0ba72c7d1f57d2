/*
 * Draws a text list as glowing rows by handing its glow parameters and a freshly built cell layout
 * to DrawGlowGrid on each Draw. The row width is kept between draws: the constructor derives it
 * from the list's width, and SetMargins replaces it.
 */
#include "game/glow_scroll_view.h"

#include "game/glow_grid_drawing.h"

namespace game {
namespace {

// The list's own row sizes around its width and line height.
constexpr std::int32_t kDefaultRowInset = 8;
constexpr std::int32_t kRowSpacing = 3;

}  // namespace

GlowScrollView::GlowScrollView(std::int32_t id, std::int32_t x, std::int32_t y,
                               std::int32_t width, std::int32_t height,
                               std::int32_t selectionMode, std::int32_t lineHeight,
                               SkinBank* bank, framework::UiObject* parent)
    : TextListView(id, x, y, width, height, selectionMode, lineHeight, bank, parent),
      rowWidth_(width - kDefaultRowInset) {}

void GlowScrollView::SetMargins(std::int32_t top, std::int32_t bottom, std::int32_t left,
                                std::int32_t right) {
  TextListView::SetMargins(top, bottom, left, right);
  // Uses the width at the time of the call: 200 wide with a border of 2 and side margins of 5
  // gives 200 - 4 - 10 = 186.
  rowWidth_ = GetWidth() - 2 * borderWidth_ - left - right;
}

int GlowScrollView::Draw(Canvas* canvas) {
  const GlowCellLayout layout{rowWidth_, GetLineHeight() + kRowSpacing, leftMargin_, topMargin_};
  return DrawGlowGrid(*this, canvas, glow_, layout);
}

}  // namespace game
