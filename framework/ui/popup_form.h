#pragma once
// A pop-up: washes everything behind it pale and, unless it has a background picture on
// layer 1, draws a plain box.
#include <cstdint>

#include "framework/ui/form.h"

namespace framework {

class PopupForm : public Form {
 public:
  PopupForm(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width,
            std::int32_t height, Form* parent);

  int Draw(Canvas* canvas) override;
  // Every caller passes -1 (no time-out), which is DoModal.
  virtual std::int32_t DoModalTimeout(std::int32_t timeout);
  void SetBackdropOpacity(std::uint32_t percent) { backdropOpacity_ = percent; }

 protected:
  std::uint32_t fillColor_ = 0xC0C0C0;
  std::uint32_t borderColor_ = 0xC0C0C0;
  std::uint32_t boxOpacity_ = 100;
  std::uint32_t backdropOpacity_ = 30;
};

}  // namespace framework
