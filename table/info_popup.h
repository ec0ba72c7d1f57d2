#pragma once
// The base of the table's information pop-ups: a CLOSE button, which the action key presses too,
// ends the modal run.
#include <cstdint>

#include "game/screen_base.h"

namespace table {

class InfoPopup : public game::ScreenBase {
 public:
  static constexpr std::int32_t kScreenId = 3;
  static constexpr std::int32_t kCloseId = 3;
  static constexpr std::int32_t kCloseResult = 1;

  // Closes on the key's release, as a button clicks when it is let go.
  std::uint8_t OnKeyEnter(framework::Application* app, std::uint8_t press) override;

 protected:
  InfoPopup(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
            framework::Form* parent);

  void AddCloseButton(std::int32_t x, std::int32_t y, int layer);

 private:
  // A click, then the modal run ends with kCloseResult.
  void PressClose();
  static std::uint8_t OnClose(void* popup, framework::Application* app, framework::Widget* widget,
                              std::uint16_t code);
};

}  // namespace table
