#pragma once
// A button that clicks once when pressed and then every 200 ms while it is held.
#include <cstdint>

#include "framework/ui/button.h"

namespace game {

class GlowButton : public framework::Button {
 public:
  GlowButton(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width,
             std::int32_t height, framework::UiObject* parent);
  framework::LRESULT OnMessage(framework::Application* app, std::uint32_t message,
                               framework::WPARAM wParam, framework::LPARAM lParam,
                               std::int32_t* handled) override;

 private:
  void Press();
  void Release();
};

}  // namespace game
