/*
 * Turns pen, Enter-key and focus messages into button state and a click notice for the parent,
 * redrawing on each change. The release sets pressed_, and nothing in this handler clears it
 * again.
 */
#include "framework/ui/radio_button.h"

#include "framework/ui/messages.h"
#include "framework/ui/widget_support.h"

namespace framework {

RadioButton::RadioButton(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width,
                         std::int32_t height, UiObject* parent)
    : Button(id, x, y, width, height, parent) {}

int RadioButton::Draw(Canvas* canvas) { return DrawToggle(canvas); }

LRESULT RadioButton::OnMessage(Application*, std::uint32_t message, WPARAM wParam, LPARAM,
                               std::int32_t* handled) {
  const bool enterKey = wParam == platform::VK_RETURN;
  if (IsPenDown(message) || (message == platform::WM_KEYDOWN && enterKey)) {
    focused_ = 0;
    Redraw();
  } else if (IsPenUp(message) || (message == platform::WM_KEYUP && enterKey)) {
    // Enter gives the focus mark back on release; a pen release leaves it off.
    if (!IsPenUp(message)) focused_ = 1;
    pressed_ = 1;
    Redraw();
    // Sent last, so the parent's handler already finds pressed_ set.
    NotifyParent(this, NOTIFY_CLICKED, nullptr);
  } else if (message == MSG_FOCUS_IN || message == MSG_FOCUS_OUT) {
    focused_ = message == MSG_FOCUS_IN ? 1 : 0;
    Redraw();
  } else {
    return 0;
  }
  *handled = 1;
  return 0;
}

}  // namespace framework
