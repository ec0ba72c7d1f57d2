#pragma once
// The pop-up in which the user picks how much to bet or raise in a no-limit or pot-limit
// game: an amount slider whose range comes from the table, DONE and CANCEL.
#include <cstdint>

#include "framework/ui/skin_dialog.h"
#include "game/key_operations.h"

namespace engine {
class GameTable;
}

namespace framework {
class Button;
}

namespace game {
class AmountSlider;
}

namespace table {

class BetAmountTarget;

class SliderMessageBox : public framework::SkinDialog, public game::KeyOperations {
 public:
  static constexpr std::int32_t kBackgroundId = 11;
  static constexpr std::int32_t kDoneId = 15;
  static constexpr std::int32_t kCancelId = 16;
  static constexpr std::int32_t kSliderId = 17;
  static constexpr std::int32_t kStandalonePopupId = 12;
  static constexpr std::int32_t kOnlinePopupId = 120;
  static constexpr std::int32_t kDoneResult = 1;
  static constexpr std::int32_t kCancelResult = 2;
  static constexpr std::int32_t kStepCents = 5;

  // DONE leaves the amount in the target; the table is read each time the box is shown.
  SliderMessageBox(std::int32_t popupId, std::int32_t style, framework::Form* parent,
                   const engine::GameTable& table, BetAmountTarget* target);
  ~SliderMessageBox() override;

  framework::LRESULT OnMessage(framework::Application* app, std::uint32_t message,
                               framework::WPARAM wParam, framework::LPARAM lParam,
                               std::int32_t* handled) override;

  void UpdateSliderRange(bool repaint);

  game::AmountSlider* GetSlider() const { return slider_; }
  framework::Button* GetDoneButton() const { return done_; }

 private:
  framework::Button* AddCaptionButton(std::int32_t id, std::int32_t x, std::int32_t width,
                                      const char16_t* caption);
  void EnableDoneForValue();

  static std::uint8_t OnSliderChanged(void* box, framework::Application* app,
                                      framework::Widget* widget, std::uint16_t code);
  static std::uint8_t OnDone(void* box, framework::Application* app, framework::Widget* widget,
                             std::uint16_t code);
  static std::uint8_t OnCancel(void* box, framework::Application* app,
                               framework::Widget* widget, std::uint16_t code);

  const engine::GameTable& table_;
  BetAmountTarget* target_;
  game::AmountSlider* slider_ = nullptr;
  framework::Button* done_ = nullptr;
};

}  // namespace table
