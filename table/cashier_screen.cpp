/*
 * Runs the modal screen that adds money to the user's bank. UpdateCashierLabels is the one place
 * that brings the lines, the slider and the DEPOSIT button in line with the bank, both when the
 * screen is shown and after a deposit. A deposit passes from the static callback through
 * OnDeposit, which checks that it is allowed, to DepositChips, which changes the bank. The screen
 * stays open for further deposits until CLOSE ends it.
 */
#include "table/cashier_screen.h"

#include "engine/player.h"
#include "framework/ui/button.h"
#include "framework/ui/widget_support.h"
#include "game/amount_slider.h"
#include "game/game_shell.h"
#include "game/sound_effect_ids.h"
#include "platform/format.h"
#include "engine/money.h"
#include "table/amount_text.h"
#include "table/bank_screen_widgets.h"
#include "table/buy_in_limits.h"
#include "table/skin_amount_slider.h"

namespace table {
namespace {

CashierScreen* ScreenOf(void* screen) { return static_cast<CashierScreen*>(screen); }

}  // namespace

CashierScreen::CashierScreen(double minimum, double maximum, framework::Form* parent,
                             TableContext& context)
    : ScreenBase(kScreenId, 0, 0, 320, 240, parent), context_(context) {
  AddBankBackground(*this, u"Cashier");
  AddUserPictureFrame(*this, context, 0);
  deposit_ = AddBankButton(*this, kDepositId, "wndAllButton2_1", u"DEPOSIT", 1);
  deposit_->SetCallback(this, &CashierScreen::OnDepositPressed);
  AddBankButton(*this, kCloseId, "wndAllButton2_2", u"CLOSE", 0)
      ->SetCallback(this, &CashierScreen::OnClosePressed);

  const double bank = UserBank(context);
  const double inPlay = UserChipsInPlay(context);
  AddMoneyLine(*this, kNameLine, 104, 110,
               platform::Format(u"Username          %s", UserName(context)));
  AddMoneyLine(*this, kAvailableLine, 100, 122, platform::Format(u"Available - $%.2f", bank));
  AddMoneyLine(*this, kInPlayLine, 114, 134, platform::Format(u"In  Play - $%.2f", inPlay));
  AddMoneyLine(*this, kTotalLine, 122, 146, platform::Format(u"Total - $%.2f", bank + inPlay));

  slider_ = MakeSkinAmountSlider(kSliderId, 69, 167, this);
  // The slider's maximum is the room left in the bank, not the bank's own limit. This value and
  // the maximum are replaced once the screen is shown, but the minimum set here stays.
  const std::int32_t room = engine::SliderCents(maximum - bank);
  slider_->SetMin(engine::SliderCents(minimum));
  slider_->SetMax(room);
  slider_->SetValue(room);
  slider_->SetStep(kStepCents);
  slider_->SetMinText(PlainAmountText(minimum));
  AddWidget(6, slider_);
}

std::int32_t CashierScreen::OnShow(framework::Application*) {
  UpdateCashierLabels();
  return 0;
}

void CashierScreen::UpdateCashierLabels() {
  const double bank = UserBank(context_);
  const double inPlay = UserChipsInPlay(context_);
  SetMoneyLine(*this, kAvailableLine, platform::Format(u"Available          $%.2f", bank));
  SetMoneyLine(*this, kInPlayLine, platform::Format(u"In  Play          $%.2f", inPlay));
  SetMoneyLine(*this, kTotalLine, platform::Format(u"Total          $%.2f", bank + inPlay));

  const DepositRange range = ComputeDepositRange(bank);
  slider_->SetVisible(range.open);
  deposit_->SetVisible(range.open);
  // With a full bank the slider and DEPOSIT are hidden, so the slider's old range no longer
  // matters and is left as it is.
  if (!range.open) return;
  slider_->SetMax(range.maxCents);
  // The value starts over after each deposit. From a bank of 1000 it is 100 again, and from 4930
  // it is the remaining 70.
  slider_->SetValue(range.valueCents);
  slider_->SetMaxText(PlainAmountText(range.room));
}

void CashierScreen::OnDeposit() {
  engine::Player* player = UserPlayer(context_);
  // Nothing happens, not even the click, when the slider is locked or hidden or there is no user
  // player.
  if (slider_->IsDisabled() || !slider_->IsVisible() || player == nullptr) return;
  game::PlaySoundEffect(game::SFX_CLICK);
  DepositChips(slider_->GetValue() * 0.01);
  // Comes after DepositChips so that the new totals are the ones painted.
  framework::RedrawOnDisplay(this);
}

void CashierScreen::DepositChips(double amount) {
  engine::Player* player = UserPlayer(context_);
  if (player == nullptr) return;
  // Only the bank grows; chips on the table are not touched, so the total rises by the same
  // amount.
  player->SetAvailable(player->GetAvailable() + amount);
  // Needed at once because the range depends on the new bank: depositing 50 onto 4950 reaches the
  // ceiling and hides the controls, which stops a further deposit.
  UpdateCashierLabels();
}

std::uint8_t CashierScreen::OnDepositPressed(void* screen, framework::Application*,
                                             framework::Widget*, std::uint16_t) {
  ScreenOf(screen)->OnDeposit();
  return 1;
}

std::uint8_t CashierScreen::OnClosePressed(void* screen, framework::Application*,
                                           framework::Widget*, std::uint16_t) {
  game::PlaySoundEffect(game::SFX_CLICK);
  ScreenOf(screen)->EndModal(kClosedResult);
  return 1;
}

}  // namespace table
