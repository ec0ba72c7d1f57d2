/*
 * Draws a bar as a frame with a fill on top, each from a bitmap when one is set and as a plain
 * rectangle otherwise. The setters just store their values and do not redraw, so a change shows at
 * the next Draw, which asks FillWidth how far the fill reaches.
 */
#include "framework/ui/progress_bar.h"

#include <utility>

#include "graphics/canvas.h"

namespace framework {

ProgressBar::ProgressBar(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width,
                         std::int32_t height, UiObject* parent)
    : Widget(id, BoxRect(x, y, width, height), nullptr, parent) {}

std::int32_t ProgressBar::SetValue(std::int32_t value) { return std::exchange(value_, value); }

void ProgressBar::SetRange(std::int32_t minimum, std::int32_t maximum) {
  minimum_ = minimum;
  maximum_ = maximum;
}

void ProgressBar::SetMargins(std::int32_t top, std::int32_t bottom, std::int32_t left,
                             std::int32_t right) {
  topMargin_ = top;
  bottomMargin_ = bottom;
  leftMargin_ = left;
  rightMargin_ = right;
}

// Scales the frame's width, less both side margins, by value over range. A frame 104 wide with
// margins of 2 and 2 leaves 100, so 50 in a range of 0 to 200 gives 100 * 50 / 200 = 25. The
// product is taken in 64 bits so that large values do not overflow.
std::int32_t ProgressBar::FillWidth() const {
  const std::int32_t outer =
      frameBitmap_ != nullptr ? frameBitmap_->GetLogicalWidth() : rect_.right - rect_.left;
  const std::int32_t inner = outer - leftMargin_ - rightMargin_;
  const std::int32_t range = maximum_ - minimum_;
  // Both limits start at 0, so a bar whose range was not set shows no fill instead of dividing by
  // zero.
  if (range == 0) return 0;
  return static_cast<std::int32_t>(static_cast<std::int64_t>(inner) * value_ / range);
}

int ProgressBar::Draw(Canvas* canvas) {
  if (!IsVisible()) return 0;
  const RECT& r = rect_;
  std::int32_t frameHeight = r.bottom - r.top;
  if (frameBitmap_ != nullptr) {
    frameHeight = frameBitmap_->GetLogicalHeight();
    canvas->DrawBitmap(r.left, r.top, frameBitmap_->GetLogicalWidth(), frameHeight, frameBitmap_, 0,
                       0, frameColorKey_, 100, ROT_NONE);
  } else {
    canvas->FillRect(r.left, r.top, r.right - r.left, r.bottom - r.top, frameColor_, frameColor_,
                     100);
  }
  const std::int32_t fillWidth = FillWidth();
  if (fillWidth <= 1) return 1;
  const std::int32_t x = r.left + leftMargin_;
  const std::int32_t y = r.top + topMargin_;
  const std::int32_t fillHeight = frameHeight - topMargin_ - bottomMargin_;
  if (fillBitmap_ != nullptr) {
    canvas->DrawBitmap(x, y, fillWidth, fillHeight, fillBitmap_, 0, 0, fillColorKey_, 100,
                       ROT_NONE);
  } else {
    canvas->FillRect(x, y, fillWidth, fillHeight - 1, fillColor_, fillColor_, 100);
  }
  return 1;
}

}  // namespace framework
