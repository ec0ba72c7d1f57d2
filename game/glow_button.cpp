/*
 * Turns a held press into a run of clicks. A pen press captures input, clicks and starts a timer;
 * each tick then starts the next one and clicks again, as long as pressed_ stays set. Lifting the
 * pen clears pressed_, and the next tick finds that and starts no further timer. The Enter key
 * shares Press and Release but starts no timer here.
 */
#include "game/glow_button.h"

#include "framework/app/application.h"
#include "framework/ui/messages.h"
#include "framework/ui/widget_support.h"

namespace game {
namespace {

constexpr std::uint32_t kRepeatTimer = 1;
constexpr std::uint32_t kRepeatMilliseconds = 200;

}  // namespace

GlowButton::GlowButton(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width,
                       std::int32_t height, framework::UiObject* parent)
    : Button(id, x, y, width, height, parent) {}

void GlowButton::Press() {
  pressed_ = 1;
  framework::CaptureInParent(this);
  Redraw();
}

void GlowButton::Release() {
  pressed_ = 0;
  framework::ReleaseInParent(this);
  Redraw();
}

framework::LRESULT GlowButton::OnMessage(framework::Application* app, std::uint32_t message,
                                         framework::WPARAM wParam, framework::LPARAM lParam,
                                         std::int32_t* handled) {
  const bool enterKey = wParam == platform::VK_RETURN;
  if (message == platform::WM_KEYDOWN && enterKey) {
    Press();
    return NotifyParent(this, framework::NOTIFY_CLICKED, handled);
  }
  if (message == platform::WM_KEYUP && enterKey) {
    Release();
    *handled = 1;
    return 0;
  }
  if (framework::IsPenDown(message)) {
    Press();
    // A press outside the rectangle gives no first click, yet the button still counts as pressed
    // and the timer starts.
    if (framework::RectContains(rect_, framework::PenPoint(lParam))) {
      NotifyParent(this, framework::NOTIFY_CLICKED, nullptr);
    }
    framework::StartWidgetTimer(this, kRepeatTimer, kRepeatMilliseconds);
    return Button::OnMessage(app, message, wParam, lParam, handled);
  }
  if (framework::IsPenUp(message)) {
    // The clicks came while the button was held; letting go only releases it.
    if (pressed_ != 0) {
      if (!focusable_) focused_ = 0;
      Release();
    }
    *handled = 1;
    return 0;
  }
  if (message == framework::MSG_TIMER) {
    // Each tick stops the timer and starts it again only for a held, enabled button, so this is
    // where the repeats end.
    framework::StopWidgetTimer(this, kRepeatTimer);
    // A button disabled while held gives up the capture here, without waiting for the pen to lift.
    if (disabled_) {
      pressed_ = 0;
      framework::ReleaseInParent(this);
    } else if (pressed_ != 0) {
      framework::StartWidgetTimer(this, kRepeatTimer, kRepeatMilliseconds);
      NotifyParent(this, framework::NOTIFY_CLICKED, nullptr);
    }
    Redraw();
    *handled = 1;
    return 0;
  }
  return Button::OnMessage(app, message, wParam, lParam, handled);
}

}  // namespace game
