#pragma once
// An invisible tap area. It clicks where the pen is lifted, wherever it went down.
#include "framework/ui/widget.h"

namespace framework {

class HotSpot : public Widget {
 public:
  HotSpot(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
          UiObject* parent);
  HotSpot(std::int32_t id, const RECT& rect, UiObject* parent);

  void SetRect(const RECT& rect) override;
  LRESULT OnMessage(Application* app, std::uint32_t message, WPARAM wParam, LPARAM lParam,
                    std::int32_t* handled) override;
  virtual void SetBounds(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
};

}  // namespace framework
