#pragma once
// Deposits chips into the user's bank, up to the full bank; opened from the buy-in screen. CLOSE
// ends it with kClosedResult. The standalone table's bank fills at once; an online table's
// screen derives from this one to deposit through the club.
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

class CashierScreen : public game::ScreenBase {
 public:
  static constexpr std::int32_t kScreenId = 3;
  static constexpr std::int32_t kCloseId = 3;
  static constexpr std::int32_t kDepositId = 4;
  static constexpr std::int32_t kNameLine = 5;
  static constexpr std::int32_t kAvailableLine = 6;
  static constexpr std::int32_t kInPlayLine = 7;
  static constexpr std::int32_t kTotalLine = 8;
  static constexpr std::int32_t kSliderId = 9;
  static constexpr std::int32_t kClosedResult = 2;
  static constexpr std::int32_t kStepCents = 5;

  // The least deposit, and the bank that deposits may fill up to, in dollars.
  CashierScreen(double minimum, double maximum, framework::Form* parent, TableContext& context);

  std::int32_t OnShow(framework::Application* app) override;

  // Brings the lines and the slider in line with the bank; a full bank hides the slider and
  // DEPOSIT.
  void UpdateCashierLabels();

  game::AmountSlider* GetSlider() const { return slider_; }
  framework::Button* GetDepositButton() const { return deposit_; }

 protected:
  // Deposits the amount (dollars); here straight into the standalone player's bank.
  virtual void DepositChips(double amount);
  TableContext& Context() const { return context_; }

 private:
  void OnDeposit();

  static std::uint8_t OnDepositPressed(void* screen, framework::Application* app,
                                       framework::Widget* widget, std::uint16_t code);
  static std::uint8_t OnClosePressed(void* screen, framework::Application* app,
                                     framework::Widget* widget, std::uint16_t code);

  TableContext& context_;
  game::AmountSlider* slider_ = nullptr;
  framework::Button* deposit_ = nullptr;
};

}  // namespace table
