/*
 * Keeps the checked state in the inherited pressed_ flag and flips it when a tap or Enter is
 * released, not when it begins. The press itself only takes the capture and drops the highlight,
 * so the old state stays visible until then. Hover messages fall through to Button::OnMessage,
 * which handles them by changing focused_ alone.
 */
#include "framework/ui/check_box.h"

#include "framework/ui/messages.h"
#include "framework/ui/widget_support.h"

namespace framework {

CheckBox::CheckBox(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width,
                   std::int32_t height, UiObject* parent)
    : Button(id, x, y, width, height, parent) {}

int CheckBox::Draw(Canvas* canvas) { return DrawToggle(canvas); }

LRESULT CheckBox::OnMessage(Application* app, std::uint32_t message, WPARAM wParam, LPARAM lParam,
                            std::int32_t* handled) {
  const bool enterKey = wParam == platform::VK_RETURN;
  if (IsPenDown(message) || (message == platform::WM_KEYDOWN && enterKey)) {
    focused_ = 0;
    CaptureInParent(this);
    Redraw();
  } else if (message == platform::WM_KEYUP && enterKey) {
    focused_ = 1;
    // The flag flips before the redraw and the notification, so a parent that calls IsChecked in
    // its handler reads the new state.
    pressed_ = pressed_ != 0 ? 0 : 1;
    ReleaseInParent(this);
    Redraw();
    NotifyParent(this, NOTIFY_CLICKED, nullptr);
  } else if (IsPenUp(message)) {
    // The capture is given up before the hit test, so a pen lifted outside also frees it, though
    // the state stays as it was.
    ReleaseInParent(this);
    if (RectContains(rect_, PenPoint(lParam))) {
      pressed_ = pressed_ != 0 ? 0 : 1;
      Redraw();
      NotifyParent(this, NOTIFY_CLICKED, nullptr);
    }
  } else if (message == platform::WM_MOUSEMOVE) {
    if (!HoldsCapture(*this)) return 0;
  } else if (message == MSG_FOCUS_IN || message == MSG_FOCUS_OUT) {
    focused_ = message == MSG_FOCUS_IN ? 1 : 0;
    Redraw();
  } else {
    return Button::OnMessage(app, message, wParam, lParam, handled);
  }
  *handled = 1;
  return 0;
}

}  // namespace framework
