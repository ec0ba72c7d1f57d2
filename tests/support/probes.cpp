/*
 * Gives tests a widget that paints a plain box and records the messages it is sent, with two
 * helpers that filter the record by widget id. The log is shared by pointer and not owned here, so
 * it must outlive the probes writing to it; entries from different probes stand in order of
 * arrival.
 */
#include "tests/support/probes.h"

#include <algorithm>

#include "framework/app/application.h"
#include "graphics/canvas.h"
#include "graphics/rect.h"

namespace test_support {

std::vector<std::uint32_t> MessagesOf(const MessageLog& log, std::int32_t id) {
  std::vector<std::uint32_t> messages;
  for (const Received& received : log) {
    if (received.id == id) messages.push_back(received.message);
  }
  return messages;
}

std::size_t CountOf(const MessageLog& log, std::int32_t id, std::uint32_t message) {
  return static_cast<std::size_t>(std::count_if(log.begin(), log.end(), [&](const Received& r) {
    return r.id == id && r.message == message;
  }));
}

ProbeWidget::ProbeWidget(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width,
                         std::int32_t height, MessageLog* log, std::uint32_t boxColor)
    : Widget(id, framework::BoxRect(x, y, width, height), nullptr, nullptr),
      takes{platform::WM_LBUTTONDOWN, platform::WM_LBUTTONUP, platform::WM_MOUSEMOVE},
      color(boxColor),
      log_(log) {
  const Rect shape(rect_.left, rect_.top, rect_.right, rect_.bottom);
  SetHitShape(&shape);
}

int ProbeWidget::Draw(Canvas* canvas) {
  framework::POINT origin;
  GetAbsolutePosition(&origin);
  canvas->FillRect(origin.x, origin.y, GetWidth() - 1, GetHeight() - 1, color, color, 100);
  return 1;
}

framework::LRESULT ProbeWidget::OnMessage(framework::Application*, std::uint32_t message,
                                          framework::WPARAM wParam, framework::LPARAM lParam,
                                          std::int32_t* handled) {
  // Logged before onMessage runs, so that hook finds its own message already in the log and any it
  // causes come later.
  log_->push_back({GetId(), message, wParam, lParam});
  if (onMessage) onMessage(message);
  if (message == framework::MSG_FOCUS_IN && acceptsFocus) *handled = 1;
  // Holds the pen from press to release, so moves outside the box still arrive; the release checks
  // that this widget still has the capture.
  if (capturesPen && message == platform::WM_LBUTTONDOWN) SetCapture(this);
  if (capturesPen && message == platform::WM_LBUTTONUP && GetCapture() == this) ReleaseCapture();
  if (takes.count(message) != 0) *handled = 1;
  return 0;
}

}  // namespace test_support
