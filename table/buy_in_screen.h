#pragma once
// Moves chips from the user's bank onto the table, between the table's minimum and maximum buy-in;
// CASHIER fills the bank first. Ends with kBoughtResult after OK, kClosedResult after CLOSE. The
// chips move on the standalone table's own player; an online table's screen derives from this
// one to buy them through the club.
#include <cstdint>

#include "game/screen_base.h"

namespace framework {
class Button;
}

namespace game {
class AmountSlider;
}

namespace table {

class TableContext;

class BuyInScreen : public game::ScreenBase {
 public:
  static constexpr std::int32_t kScreenId = 3;
  static constexpr std::int32_t kCloseId = 3;
  static constexpr std::int32_t kOkId = 4;
  static constexpr std::int32_t kAvailableLine = 6;
  static constexpr std::int32_t kInPlayLine = 7;
  static constexpr std::int32_t kCashierId = 8;
  static constexpr std::int32_t kSliderId = 9;
  static constexpr std::int32_t kNameLine = 16;
  static constexpr std::int32_t kBoughtResult = 1;
  static constexpr std::int32_t kClosedResult = 2;
  static constexpr std::int32_t kStepCents = 5;

  // Amounts in dollars: the least that can be bought and the most the user may have in play.
  BuyInScreen(double minimum, double maximum, framework::Form* parent, TableContext& context);

  std::int32_t OnShow(framework::Application* app) override;

  // Brings the lines, the slider's range and OK in line with the user's money.
  void UpdateBuyInLabels();

  game::AmountSlider* GetSlider() const { return slider_; }
  framework::Button* GetOkButton() const { return ok_; }

 protected:
  // Buys the amount (dollars) onto the table; here the standalone move, which ends the screen.
  virtual void BuyChips(double amount);
  // Runs the cashier over this screen.
  virtual void RunCashier();
  TableContext& Context() const { return context_; }

 private:
  void OnBuyInOk();
  void OnOpenCashier();
  void OnClose();

  static std::uint8_t OnOkPressed(void* screen, framework::Application* app,
                                  framework::Widget* widget, std::uint16_t code);
  static std::uint8_t OnCashierPressed(void* screen, framework::Application* app,
                                       framework::Widget* widget, std::uint16_t code);
  static std::uint8_t OnClosePressed(void* screen, framework::Application* app,
                                     framework::Widget* widget, std::uint16_t code);
  static std::uint8_t OnSliderMoved(void* screen, framework::Application* app,
                                    framework::Widget* widget, std::uint16_t code);

  TableContext& context_;
  // Until the user moves the slider it starts on the default buy-in.
  bool untouched_ = true;
  double maxBuyIn_;
  double minBuyIn_;
  game::AmountSlider* slider_ = nullptr;
  framework::Button* ok_ = nullptr;
};

}  // namespace table
