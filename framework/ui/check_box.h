#pragma once
// A button that toggles its checked state on each completed tap or Enter.
#include "framework/ui/button.h"

namespace framework {

class CheckBox : public Button {
 public:
  CheckBox(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
           UiObject* parent);

  int Draw(Canvas* canvas) override;
  LRESULT OnMessage(Application* app, std::uint32_t message, WPARAM wParam, LPARAM lParam,
                    std::int32_t* handled) override;

  // Does not redraw: the caller repaints.
  void SetChecked(bool checked) { pressed_ = checked ? 1 : 0; }
  bool IsChecked() const { return pressed_ != 0; }
};

}  // namespace framework
