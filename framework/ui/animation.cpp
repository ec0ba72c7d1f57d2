/*
 * Steps through a list of bitmaps on a widget timer and draws the current one at the widget's
 * absolute position. Start arms the timer, each tick in OnMessage advances current_ and calls
 * RepaintFrame, and the paint that follows reaches Draw. The index is kept between tick and paint,
 * so Draw checks it again before use.
 */
#include "framework/ui/animation.h"

#include "framework/app/application.h"
#include "framework/ui/messages.h"
#include "framework/ui/widget_support.h"
#include "graphics/canvas.h"

namespace framework {

namespace {
constexpr std::uint32_t kFrameTimer = 1;
}

Animation::Animation(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width,
                     std::int32_t height, UiObject* parent)
    : Widget(id, BoxRect(x, y, width, height), nullptr, parent) {}

Animation::~Animation() { StopWidgetTimer(this, kFrameTimer); }

bool Animation::Start() {
  running_ = 1;
  return StartWidgetTimer(this, kFrameTimer, interval_);
}

bool Animation::Stop() {
  running_ = 0;
  return StopWidgetTimer(this, kFrameTimer);
}

LRESULT Animation::OnMessage(Application*, std::uint32_t message, WPARAM wParam, LPARAM,
                             std::int32_t* handled) {
  if (message != MSG_TIMER || wParam != kFrameTimer) return 0;
  *handled = 1;
  // With no frames there is nothing to step to, so the timer is stopped instead of ticking on.
  if (frames_.empty()) {
    StopWidgetTimer(this, kFrameTimer);
    return 0;
  }
  // Starting from -1, three frames give 0, 1, 2, 0 and so on.
  ++current_;
  if (current_ >= static_cast<std::int32_t>(frames_.size())) current_ = 0;
  RepaintFrame();
  return 0;
}

void Animation::RepaintFrame() { PostAppMessage(platform::WM_PAINT, 0, 0); }

int Animation::Draw(Canvas* canvas) {
  if (!IsOnScreen(*this) || frames_.empty()) return 0;
  std::int32_t index = current_;
  // Before the first tick the index is -1 and frame 0 is drawn. The first tick also selects frame
  // 0, so the picture first changes on the second tick.
  if (index < 0 || index >= static_cast<std::int32_t>(frames_.size())) index = 0;
  const POINT at = AbsolutePosition(*this);
  canvas->DrawBitmap(at.x, at.y, GetWidth(), GetHeight(), frames_[static_cast<std::size_t>(index)],
                     0, 0, colorKey_, opacity_, ROT_NONE);
  return 1;
}

}  // namespace framework
