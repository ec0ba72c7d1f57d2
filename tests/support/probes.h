#pragma once
// Forms and widgets for tests that record every message they get and take what they are told.
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include "framework/app/application.h"
#include "framework/ui/form.h"
#include "framework/ui/messages.h"
#include "framework/ui/popup_form.h"

namespace test_support {

struct Received {
  std::int32_t id = 0;  // the receiver's id
  std::uint32_t message = 0;
  framework::WPARAM wParam = 0;
  framework::LPARAM lParam = 0;
  bool operator==(const Received&) const = default;
};

using MessageLog = std::vector<Received>;

// The messages of one receiver, in order.
std::vector<std::uint32_t> MessagesOf(const MessageLog& log, std::int32_t id);
std::size_t CountOf(const MessageLog& log, std::int32_t id, std::uint32_t message);

// A coloured box that logs what reaches it. By default it takes pen messages; it takes the
// focus when asked, and holds the pen capture from pen down to pen up when asked.
class ProbeWidget : public framework::Widget {
 public:
  ProbeWidget(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width,
              std::int32_t height, MessageLog* log, std::uint32_t color = 0x0000FF);

  int Draw(Canvas* canvas) override;
  framework::LRESULT OnMessage(framework::Application* app, std::uint32_t message,
                               framework::WPARAM wParam, framework::LPARAM lParam,
                               std::int32_t* handled) override;

  std::set<std::uint32_t> takes;
  bool acceptsFocus = false;
  bool capturesPen = false;
  std::uint32_t color;
  // Runs after logging, before the flag is set.
  std::function<void(std::uint32_t message)> onMessage;

 private:
  MessageLog* log_;
};

// A screen or pop-up that logs its own handler's messages and draws itself on WM_PAINT.
template <typename Base>
class ProbeFormOf : public Base {
 public:
  ProbeFormOf(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width,
              std::int32_t height, framework::Form* parent, MessageLog* log)
      : Base(id, x, y, width, height, parent), log_(log) {}

  framework::LRESULT OnMessage(framework::Application*, std::uint32_t message,
                               framework::WPARAM wParam, framework::LPARAM lParam,
                               std::int32_t* handled) override {
    log_->push_back({this->GetId(), message, wParam, lParam});
    if (message == platform::WM_PAINT && this->GetParent() == nullptr) {
      ++paints;
      if (Canvas* canvas = framework::GetAppCanvas()) this->Draw(canvas);
      *handled = 1;
    }
    if (onMessage) onMessage(message, wParam, lParam, handled);
    return 0;
  }

  int paints = 0;
  std::function<void(std::uint32_t, framework::WPARAM, framework::LPARAM, std::int32_t*)> onMessage;

 private:
  MessageLog* log_;
};

using ProbeForm = ProbeFormOf<framework::Form>;
using ProbePopup = ProbeFormOf<framework::PopupForm>;

}  // namespace test_support
