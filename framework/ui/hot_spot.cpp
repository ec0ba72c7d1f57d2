/*
 * Reports a pen lift or a released Enter key to the parent as a click, and claims the messages
 * that lead up to it.
 */
#include "framework/ui/hot_spot.h"

#include "framework/ui/messages.h"
#include "framework/ui/widget_support.h"

namespace framework {

HotSpot::HotSpot(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width,
                 std::int32_t height, UiObject* parent)
    : HotSpot(id, BoxRect(x, y, width, height), parent) {}

HotSpot::HotSpot(std::int32_t id, const RECT& rect, UiObject* parent)
    : Widget(id, nullptr, parent) {
  // The qualified name binds the call to this class's version, because virtual dispatch does not
  // reach a derived override during construction.
  HotSpot::SetRect(rect);
}

void HotSpot::SetRect(const RECT& rect) { SetRectWithHitShape(*this, rect); }

void HotSpot::SetBounds(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  SetRect(BoxRect(x, y, width, height));
}

LRESULT HotSpot::OnMessage(Application*, std::uint32_t message, WPARAM wParam, LPARAM,
                           std::int32_t* handled) {
  const bool enterKey = wParam == platform::VK_RETURN;
  if (IsPenUp(message) || (message == platform::WM_KEYUP && enterKey)) {
    return NotifyParent(this, NOTIFY_CLICKED, handled);
  }
  // These are claimed without a click. LayerStack::MoveFocus gives the focus only to a widget that
  // sets handled on MSG_FOCUS_IN.
  if (IsPenDown(message) || message == MSG_FOCUS_IN || message == MSG_FOCUS_OUT ||
      (message == platform::WM_KEYDOWN && enterKey)) {
    *handled = 1;
  }
  return 0;
}

}  // namespace framework
