/*
 * Looks up the mask pixel under the pen and reports a hit to the parent as a click, move or
 * pen-up. The parent learns which key was hit by calling GetHitColor, so the colour is stored
 * before the notification goes out.
 */
#include "framework/ui/color_mask_hot_spot.h"

#include "framework/ui/messages.h"
#include "framework/ui/widget_support.h"

namespace framework {

ColorMaskHotSpot::ColorMaskHotSpot(std::int32_t id, const RECT& rect, Bitmap* mask,
                                   Colour background, UiObject* parent)
    : HotSpot(id, rect, parent), mask_(mask), background_(background) {}

void ColorMaskHotSpot::SetMask(Bitmap* mask, Colour background) {
  mask_ = mask;
  background_ = background;
}

LRESULT ColorMaskHotSpot::OnMessage(Application*, std::uint32_t message, WPARAM, LPARAM lParam,
                                    std::int32_t* handled) {
  // Focus changes are consumed without any effect.
  if (message == MSG_FOCUS_IN || message == MSG_FOCUS_OUT) {
    *handled = 1;
    return 0;
  }
  const bool move = message == platform::WM_MOUSEMOVE;
  if (!move && !IsPenDown(message) && !IsPenUp(message)) return 0;
  const POINT point = PenPoint(lParam);
  // Without a mask, or past its right or bottom edge, the message is consumed silently: with a
  // width of 240, x = 239 is still looked up and 240 is not.
  if (mask_ == nullptr || point.x >= mask_->GetLogicalWidth() ||
      point.y >= mask_->GetLogicalHeight()) {
    *handled = 1;
    return 0;
  }
  const Colour colour = mask_->GetPixel(point.x, point.y);
  // Over the background handled is left alone, so the message is not claimed, and the last hit
  // colour stays.
  if (colour == background_) return 0;
  lastHitColor_ = static_cast<std::int32_t>(colour);
  const std::uint16_t code = move                 ? NOTIFY_PEN_MOVE
                             : IsPenDown(message) ? NOTIFY_CLICKED
                                                  : NOTIFY_PEN_UP;
  NotifyParent(this, code, nullptr);
  *handled = 1;
  return 0;
}

}  // namespace framework
