/*
 * Runs the modal screen on which the user buys chips for the table. The constructor builds the
 * widgets, and UpdateBuyInLabels brings them in line with the user's money when the screen is
 * shown and again after the cashier closes. Button presses arrive through static callbacks that
 * pass control to the matching member function. The slider works in cents while the limits and the
 * money are in dollars, so amounts are converted on the way in and out. OK and CLOSE end the modal
 * run with different results, and the cashier returns here.
 */
#include "table/buy_in_screen.h"

#include "engine/engine_codes.h"
#include "engine/game_table.h"
#include "engine/money.h"
#include "engine/player.h"
#include "framework/ui/button.h"
#include "framework/ui/widget_support.h"
#include "game/amount_slider.h"
#include "game/game_shell.h"
#include "game/sound_effect_ids.h"
#include "game/message_box_dialog.h"
#include "platform/format.h"
#include "table/amount_text.h"
#include "table/bank_screen_widgets.h"
#include "table/buy_in_limits.h"
#include "table/cashier_screen.h"
#include "table/skin_amount_slider.h"
#include "table/table_context.h"
#include "table/table_view_screen.h"

namespace table {
namespace {

constexpr std::int32_t kNoticeDialogId = 7;
// The picture frame sits a little lower here than on the cashier.
constexpr std::int32_t kFrameShiftY = 7;

// The constructor registers its own pointer with each callback, so the cast gives back the same
// screen.
BuyInScreen* ScreenOf(void* screen) { return static_cast<BuyInScreen*>(screen); }

}  // namespace

BuyInScreen::BuyInScreen(double minimum, double maximum, framework::Form* parent,
                         TableContext& context)
    : ScreenBase(kScreenId, 0, 0, 320, 240, parent),
      context_(context),
      maxBuyIn_(maximum),
      minBuyIn_(minimum) {
  AddBankBackground(*this, u"Buy-In");
  AddUserPictureFrame(*this, context, kFrameShiftY);
  ok_ = AddBankButton(*this, kOkId, "wndAllButton3_1", u"OK", 0);
  ok_->SetCallback(this, &BuyInScreen::OnOkPressed);
  AddBankButton(*this, kCashierId, "wndAllButton3_2", u"CASHIER", 1)
      ->SetCallback(this, &BuyInScreen::OnCashierPressed);
  AddBankButton(*this, kCloseId, "wndAllButton3_3", u"CLOSE", 0)
      ->SetCallback(this, &BuyInScreen::OnClosePressed);

  const double bank = UserBank(context);
  const double inPlay = UserChipsInPlay(context);
  AddMoneyLine(*this, kNameLine, 104, 120,
               platform::Format(u"Username            %s", UserName(context)));
  AddMoneyLine(*this, kAvailableLine, 100, 132, platform::Format(u"Available - $%.2f", bank));
  AddMoneyLine(*this, kInPlayLine, 116, 144, platform::Format(u"In Play - $%.2f", inPlay));

  const BuyInRange range = ComputeBuyInRange(bank, inPlay, minimum, maximum);
  slider_ = MakeSkinAmountSlider(kSliderId, 69, 162, this);
  slider_->SetMin(range.minCents);
  slider_->SetMax(range.maxCents);
  // Only a first value: OnShow runs UpdateBuyInLabels, which replaces it with the starting amount.
  slider_->SetValue(range.maxCents);
  slider_->SetStep(kStepCents);
  slider_->SetDisabled(!range.enabled);
  slider_->SetCallback(this, &BuyInScreen::OnSliderMoved);
  AddWidget(6, slider_);
}

// The modal run paints the whole screen once it is shown.
std::int32_t BuyInScreen::OnShow(framework::Application*) {
  UpdateBuyInLabels();
  return 0;
}

void BuyInScreen::UpdateBuyInLabels() {
  const double bank = UserBank(context_);
  const double inPlay = UserChipsInPlay(context_);
  SetMoneyLine(*this, kAvailableLine, platform::Format(u"Available            $%.2f", bank));
  SetMoneyLine(*this, kInPlayLine, platform::Format(u"In Play            $%.2f", inPlay));

  const BuyInRange range = ComputeBuyInRange(bank, inPlay, minBuyIn_, maxBuyIn_);
  // When the bank cannot pay the minimum, the slider is locked and OK disappears together, leaving
  // CASHIER and CLOSE as the ways on.
  slider_->SetDisabled(!range.enabled);
  ok_->SetVisible(range.enabled);
  // Once moved, the slider keeps the user's amount as far as the new range allows.
  const double start = ComputeBuyInStart(range, minBuyIn_, slider_->GetValue() * 0.01, untouched_);
  // Both limits are set before the value, so that the value is placed within the new range and not
  // the previous one.
  slider_->SetMin(range.minCents);
  slider_->SetMax(range.maxCents);
  // The cents came from the slider; the whole-cents rule keeps them at each update.
  slider_->SetValue(engine::SliderCents(start));
  slider_->SetMinText(PlainAmountText(minBuyIn_));
  slider_->SetMaxText(PlainAmountText(range.ceiling));
}

void BuyInScreen::OnBuyInOk() {
  game::PlaySoundEffect(game::SFX_CLICK);
  // A locked slider means the minimum is out of reach, so the screen ends without moving chips.
  if (slider_->IsDisabled()) {
    EndModal(kBoughtResult);
    return;
  }
  // The slider holds cents: 20000 becomes 200 dollars.
  BuyChips(slider_->GetValue() * 0.01);
}

// The table's state decides whether the chips move now or wait as a pending buy-in. Without a user
// player nothing moves, but the screen still ends.
void BuyInScreen::BuyChips(double amount) {
  engine::GameTable* model = context_.GetTableModel();
  if (engine::Player* player = UserPlayer(context_))
    ApplyStandaloneBuyIn(*player, amount, model->GetState() == engine::TABLE_IN_HAND);
  EndModal(kBoughtResult);
}

void BuyInScreen::RunCashier() {
  CashierScreen cashier(kCashierMinimumDeposit, kCashierBankCeiling, this, context_);
  cashier.DoModal();
}

void BuyInScreen::OnOpenCashier() {
  // A full bank leaves no room for a deposit, so the user gets a notice and the cashier is not
  // opened.
  if (UserBank(context_) >= kCashierBankCeiling) {
    game::RunMessageBox(kNoticeDialogId, game::kButtonsOk, this,
                        u"You  have  maximum  amount  of  chips  allowed  to  cash.");
    return;
  }
  game::PlaySoundEffect(game::SFX_CLICK);
  RunCashier();
  // The cashier may have raised the bank, which can unlock the slider and bring OK back. The
  // labels must be updated before the redraw, or the old amounts would be painted.
  UpdateBuyInLabels();
  framework::RedrawOnDisplay(this);
}

// Leaving the first buy-in of play lets the table paint again.
void BuyInScreen::OnClose() {
  game::PlaySoundEffect(game::SFX_CLICK);
  game::GameShell* shell = game::GetGameShell();
  // The cast gives null when there is no shell, no table screen or a screen of another type, and
  // the paint state is then left alone.
  auto* table =
      dynamic_cast<TableViewScreen*>(shell != nullptr ? shell->GetTableScreen() : nullptr);
  if (table != nullptr && table->GetPaintState() == 1) table->SetPaintState(0);
  EndModal(kClosedResult);
}

std::uint8_t BuyInScreen::OnOkPressed(void* screen, framework::Application*, framework::Widget*,
                                      std::uint16_t) {
  ScreenOf(screen)->OnBuyInOk();
  return 1;
}

std::uint8_t BuyInScreen::OnCashierPressed(void* screen, framework::Application*,
                                           framework::Widget*, std::uint16_t) {
  ScreenOf(screen)->OnOpenCashier();
  return 1;
}

std::uint8_t BuyInScreen::OnClosePressed(void* screen, framework::Application*, framework::Widget*,
                                         std::uint16_t) {
  ScreenOf(screen)->OnClose();
  return 1;
}

std::uint8_t BuyInScreen::OnSliderMoved(void* screen, framework::Application*, framework::Widget*,
                                        std::uint16_t) {
  // From here on UpdateBuyInLabels starts from the slider's own value, so a visit to the cashier
  // does not reset the user's choice.
  ScreenOf(screen)->untouched_ = false;
  return 1;
}

}  // namespace table
