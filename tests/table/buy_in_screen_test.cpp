/*
 * Runs the buy-in and cashier screens modally and checks their texts, pixels and effect on the
 * player's money. A test sets the bank and chips, builds the screen, queues steps with the driver
 * and then calls DoModal(), during which the steps run in the order they were queued. A step that
 * depends on a tap's result goes into a later WhenIdle(), once the tap has been handled. Unless a
 * test changes the table's state, a hand is under way, so a purchase waits as a pending buy-in.
 */
#include "table/buy_in_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/engine_codes.h"
#include "engine/player.h"
#include "framework/app/application.h"
#include "framework/ui/button.h"
#include "framework/ui/label.h"
#include "game/amount_slider.h"
#include "game/message_box_dialog.h"
#include "graphics/bitmap_font.h"
#include "table/bank_screen_widgets.h"
#include "table/cashier_screen.h"
#include "tests/game/panel_text.h"
#include "tests/table/table_test_app.h"

namespace table_tests {
namespace {

using table::BuyInScreen;
using table::CashierScreen;

class BuyInTest : public TableViewTest {
 protected:
  engine::Player& Me() { return *app.model.GetMyPlayer(); }

  // Call this before building a screen, whose constructor already puts these amounts into its
  // lines.
  void SetMoney(double bank, double inPlay) {
    Me().SetAvailable(bank);
    Me().SetChips(inPlay);
  }

  // A missing widget and one that is no label both give the marker text, so the comparison fails
  // readably instead of crashing on a null pointer.
  static std::u16string TextOf(const framework::Form& form, std::int32_t id) {
    auto* label = dynamic_cast<framework::Label*>(form.FindWidget(id));
    return label != nullptr ? label->GetText() : u"<missing>";
  }

  // Widget places are within their form.
  void TapWidget(const framework::Form& form, std::int32_t id) {
    const framework::Widget* widget = form.FindWidget(id);
    // A failed ASSERT leaves just this helper; the queued step that called it goes on.
    ASSERT_NE(widget, nullptr) << id;
    const framework::RECT* origin = form.GetRect();
    const framework::RECT* rect = widget->GetRect();
    // Aims at the widget's middle in screen coordinates: a form at left 20 with a widget from 10
    // to 50 is tapped at x = 20 + 30 = 50.
    driver.Tap(origin->left + (rect->left + rect->right) / 2,
               origin->top + (rect->top + rect->bottom) / 2);
  }

  // Queues a tap on CLOSE after the steps queued so far, then runs the screen.
  std::int32_t RunThenClose(BuyInScreen& screen) {
    // Capturing by reference is sound because DoModal() runs the step before this function
    // returns. The tap must be queued last, or the screen would close before the test's own steps.
    driver.WhenIdle([&] { TapWidget(screen, BuyInScreen::kCloseId); });
    return screen.DoModal();
  }

  void SaveAs(const std::string& name) {
    EXPECT_TRUE(std::filesystem::exists(driver.SaveScreen(name)));
  }
};

TEST_F(BuyInTest, ShowsTheUsersMoneyAndStartsOnTheDefaultBuyIn) {
  SetMoney(1000.0, 300.0);
  BuyInScreen screen(0.0, 2000.0, app.screen, app);
  // Before the screen is shown the lines carry their first texts.
  EXPECT_EQ(TextOf(screen, BuyInScreen::kAvailableLine), u"Available - $1000.00");
  EXPECT_EQ(TextOf(screen, BuyInScreen::kInPlayLine), u"In Play - $300.00");
  // Showing the screen rewrites the lines: the dash of the first texts gives way to a run of
  // blanks.
  driver.WhenIdle([&] {
    EXPECT_EQ(TextOf(screen, BuyInScreen::kNameLine), u"Username            Me");
    EXPECT_EQ(TextOf(screen, BuyInScreen::kAvailableLine), u"Available            $1000.00");
    EXPECT_EQ(TextOf(screen, BuyInScreen::kInPlayLine), u"In Play            $300.00");
    // The slider counts cents, so the default buy-in of 200.00 is 20000.
    EXPECT_EQ(screen.GetSlider()->GetValue(), 20000);
    EXPECT_EQ(screen.GetSlider()->GetValueLabel().GetText(), u"200.00");
    EXPECT_TRUE(screen.GetOkButton()->IsVisible());
    EXPECT_GE(game_tests::WeakestLabelContrastOnPanels(screen, driver.Screen()), 4.5);
    // The title font has every letter of "Buy-In", the hyphen too.
    const auto* title =
        dynamic_cast<const framework::Label*>(screen.FindWidget(table::bank_ids::kTitle));
    ASSERT_NE(title, nullptr);
    for (char16_t c : title->GetText()) EXPECT_TRUE(title->GetBitmapFont()->HasGlyph(c)) << char(c);
    SaveAs("BuyIn.screen");
  });
  EXPECT_EQ(RunThenClose(screen), BuyInScreen::kClosedResult);
}

// The amount that follows the thumb stands on a dark rail, clear of the thumb: on the light glow
// panel its figures would hardly read.
TEST_F(BuyInTest, TheSliderValueReadsOnADarkRailBesideTheThumb) {
  SetMoney(1000.0, 300.0);
  BuyInScreen screen(0.0, 2000.0, app.screen, app);
  driver.WhenIdle([&] {
    const game::AmountSlider* slider = screen.GetSlider();
    const framework::Label& value = slider->GetValueLabel();
    const framework::RECT& text = value.GetTextRect();
    // The figures begin to the right of the label's own left edge, which leaves the gap beside the
    // thumb.
    EXPECT_GT(text.left, value.GetRect()->left);
    int dark = 0;
    int all = 0;
    for (int y = text.top; y < text.bottom; ++y) {
      // Samples the first 30 columns of the text area, where the figures start.
      for (int x = text.left; x < text.left + 30; ++x) {
        // The text rectangle is relative to the slider, so the slider's own corner is added to
        // reach canvas pixels.
        const std::uint32_t c = driver.CanvasPixel(slider->GetRect()->left + x,
                                                   slider->GetRect()->top + y);
        // A plain mean of the three colour bytes, so their order in the pixel does not matter.
        const int luma = static_cast<int>((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF)) / 3;
        dark += luma < 60 ? 1 : 0;
        ++all;
      }
    }
    // More than half the samples must be dark; the rest leaves room for the strokes of the
    // figures.
    EXPECT_GT(dark * 2, all);
  });
  RunThenClose(screen);
}

// At either end of its travel the thumb stands clear of the amount shown at that end: the
// columns between them show the panel.
TEST_F(BuyInTest, TheThumbAtEitherEndKeepsClearOfTheEndAmounts) {
  SetMoney(1000.0, 300.0);
  BuyInScreen screen(0.0, 2000.0, app.screen, app);
  driver.WhenIdle([&] {
    game::AmountSlider* slider = screen.GetSlider();
    const framework::RECT* at = slider->GetRect();
    // The panel colour is reduced to 16 bits to compare equal with the pixels of the picture.
    const std::uint16_t panel = test_support::Rgb565(0x11B078);
    // The slider's layout: 45-pixel margins, a 12-pixel thumb, the end amounts' rows.
    constexpr int kMargin = 45, kThumbWidth = 12, kAmountTop = 16, kAmountBottom = 23;
    for (const bool atMaximum : {false, true}) {
      SCOPED_TRACE(atMaximum ? "maximum" : "minimum");
      slider->SetValue(atMaximum ? 100000 : 0);  // the bank's 1000.00 or nothing
      // Drawn at once, because the picture is taken within this same step.
      slider->Redraw(framework::GetAppCanvas());
      const test_support::Picture picture = driver.Screen();
      SaveAs(atMaximum ? "BuyIn.sliderAtMaximum" : "BuyIn.sliderAtMinimum");
      // At the minimum the thumb starts at 45; at the maximum it ends 45 pixels short of the right
      // edge, so it starts at the width less 57.
      const int thumbLeft = atMaximum ? slider->GetWidth() - kMargin - kThumbWidth : kMargin;
      const int thumbRight = thumbLeft + kThumbWidth;
      // The two columns beside the thumb, towards the amount, over the amount's rows.
      const int first = atMaximum ? thumbRight : thumbLeft - 2;
      for (int y = kAmountTop; y < kAmountBottom; ++y) {
        for (int x = first; x < first + 2; ++x) {
          EXPECT_EQ(picture.At(at->left + x, at->top + y), panel) << x << "," << y;
        }
      }
    }
  });
  RunThenClose(screen);
}

// With a hand in play, OK records the 200 as pending and moves no money: the bank and the chips
// keep their amounts.
TEST_F(BuyInTest, OkDuringAHandLeavesTheBuyInForTheNextHand) {
  SetMoney(1000.0, 87.25);
  BuyInScreen screen(0.0, 2000.0, app.screen, app);
  driver.WhenIdle([&] { TapWidget(screen, BuyInScreen::kOkId); });
  EXPECT_EQ(screen.DoModal(), BuyInScreen::kBoughtResult);
  EXPECT_DOUBLE_EQ(Me().GetPendingBuyIn(), 200.0);
  EXPECT_DOUBLE_EQ(Me().GetAvailable(), 1000.0);
  EXPECT_DOUBLE_EQ(Me().GetChips(), 87.25);
}

TEST_F(BuyInTest, OkWithoutAHandMovesAllOfASmallBankAtOnce) {
  // Takes the table out of the hand, so OK transfers the money directly and leaves nothing
  // pending.
  app.model.SetState(engine::TABLE_WAITING);
  SetMoney(150.0, 0.0);
  BuyInScreen screen(0.25, 2000.0, app.screen, app);
  driver.WhenIdle([&] {
    // The default buy-in is above the bank, so the slider starts on all of it.
    EXPECT_EQ(screen.GetSlider()->GetValue(), 15000);
    TapWidget(screen, BuyInScreen::kOkId);
  });
  EXPECT_EQ(screen.DoModal(), BuyInScreen::kBoughtResult);
  EXPECT_DOUBLE_EQ(Me().GetAvailable(), 0.0);
  EXPECT_DOUBLE_EQ(Me().GetChips(), 150.0);
  EXPECT_DOUBLE_EQ(Me().GetPendingBuyIn(), 0.0);
}

// Closing turns paint state 1 into 0 and leaves 2 and 0 as they were. The state is set before the
// screen is built, and no money moves in any of the cases.
TEST_F(BuyInTest, CloseLetsTheFirstBuyInsTablePaintAgain) {
  struct Case {
    std::int32_t before;
    std::int32_t after;
  };
  for (const Case c : {Case{1, 0}, Case{2, 2}, Case{0, 0}}) {
    SetMoney(1000.0, 0.0);
    app.screen->SetPaintState(c.before);
    BuyInScreen screen(0.0, 2000.0, app.screen, app);
    EXPECT_EQ(RunThenClose(screen), BuyInScreen::kClosedResult);
    EXPECT_EQ(app.screen->GetPaintState(), c.after) << c.before;
    EXPECT_DOUBLE_EQ(Me().GetAvailable(), 1000.0);
    EXPECT_DOUBLE_EQ(Me().GetPendingBuyIn(), 0.0);
  }
}

// The bank of 3 cannot meet the minimum of 5.
TEST_F(BuyInTest, ABankBelowTheMinimumDisablesTheSliderAndHidesOk) {
  SetMoney(3.0, 0.0);
  BuyInScreen screen(5.0, 500.0, app.screen, app);
  driver.WhenIdle([&] {
    EXPECT_TRUE(screen.GetSlider()->IsDisabled());
    EXPECT_FALSE(screen.GetOkButton()->IsVisible());
    // A tap where OK would be buys nothing.
    TapWidget(screen, BuyInScreen::kOkId);
  });
  // The result also proves that the tap on the hidden OK did nothing: a purchase would have ended
  // the screen with kBoughtResult before CLOSE was tapped.
  EXPECT_EQ(RunThenClose(screen), BuyInScreen::kClosedResult);
  EXPECT_DOUBLE_EQ(Me().GetAvailable(), 3.0);
  EXPECT_DOUBLE_EQ(Me().GetPendingBuyIn(), 0.0);
}

// At 5000 the bank has no room for a deposit, so the cashier button opens a message box in place
// of the cashier screen.
TEST_F(BuyInTest, CashierWithAFullBankShowsTheNoticeInstead) {
  SetMoney(5000.0, 0.0);
  BuyInScreen screen(0.0, 2000.0, app.screen, app);
  driver.WhenIdle([&] { TapWidget(screen, BuyInScreen::kCashierId); });
  // Looked up in a step of its own, since the box becomes the active child only after the tap has
  // been handled.
  driver.WhenIdle([&] {
    auto* box = dynamic_cast<game::MessageBoxDialog*>(screen.GetActiveChild());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetId(), 7);
    EXPECT_EQ(box->GetText(), u"You  have  maximum  amount  of  chips  allowed  to  cash.");
    TapWidget(*box, game::IDOK);
  });
  driver.WhenIdle([&] { EXPECT_EQ(screen.GetActiveChild(), nullptr); });
  EXPECT_EQ(RunThenClose(screen), BuyInScreen::kClosedResult);
  EXPECT_DOUBLE_EQ(Me().GetAvailable(), 5000.0);
}

// The bank takes 5000 - 4950 = 50 more. The total counts bank and chips in play together, so it
// goes from 5037.25 to 5087.25 while the 87.25 in play stays put.
TEST_F(BuyInTest, CashierDepositFillsTheBankUpToTheTop) {
  SetMoney(4950.0, 87.25);
  BuyInScreen screen(0.0, 2000.0, app.screen, app);
  driver.WhenIdle([&] { TapWidget(screen, BuyInScreen::kCashierId); });
  driver.WhenIdle([&] {
    auto* cashier = dynamic_cast<CashierScreen*>(screen.GetActiveChild());
    ASSERT_NE(cashier, nullptr);
    EXPECT_EQ(TextOf(*cashier, CashierScreen::kNameLine), u"Username          Me");
    EXPECT_EQ(TextOf(*cashier, CashierScreen::kAvailableLine), u"Available          $4950.00");
    EXPECT_EQ(TextOf(*cashier, CashierScreen::kInPlayLine), u"In  Play          $87.25");
    EXPECT_EQ(TextOf(*cashier, CashierScreen::kTotalLine), u"Total          $5037.25");
    // Only the room left in the bank is offered.
    EXPECT_EQ(cashier->GetSlider()->GetValue(), 5000);
    SaveAs("BuyIn.cashier");
    TapWidget(*cashier, CashierScreen::kDepositId);
  });
  // The cashier stays open after the deposit. With the bank full there is nothing left to offer,
  // so the slider and the deposit button are hidden.
  driver.WhenIdle([&] {
    auto* cashier = dynamic_cast<CashierScreen*>(screen.GetActiveChild());
    ASSERT_NE(cashier, nullptr);
    EXPECT_EQ(TextOf(*cashier, CashierScreen::kAvailableLine), u"Available          $5000.00");
    EXPECT_EQ(TextOf(*cashier, CashierScreen::kTotalLine), u"Total          $5087.25");
    EXPECT_FALSE(cashier->GetSlider()->IsVisible());
    EXPECT_FALSE(cashier->GetDepositButton()->IsVisible());
    SaveAs("BuyIn.cashierFull");
    TapWidget(*cashier, CashierScreen::kCloseId);
  });
  // Back on the buy-in screen, the bank line must show the deposit made in the cashier.
  driver.WhenIdle([&] {
    EXPECT_EQ(TextOf(screen, BuyInScreen::kAvailableLine), u"Available            $5000.00");
  });
  EXPECT_EQ(RunThenClose(screen), BuyInScreen::kClosedResult);
  EXPECT_DOUBLE_EQ(Me().GetAvailable(), 5000.0);
}

// Runs the cashier on its own, without a buy-in screen beneath it. With room for 200 it starts at
// 100, and after that deposit the remaining 100 keeps the button visible.
TEST_F(BuyInTest, CashierStartsOnAHundredWhenTheRoomAllowsIt) {
  SetMoney(4800.0, 0.0);
  CashierScreen cashier(0.1, 5000.0, app.screen, app);
  driver.WhenIdle([&] {
    EXPECT_EQ(cashier.GetSlider()->GetValue(), 10000);
    EXPECT_GE(game_tests::WeakestLabelContrastOnPanels(cashier, driver.Screen()), 4.5);
    TapWidget(cashier, CashierScreen::kDepositId);
  });
  driver.WhenIdle([&] {
    EXPECT_EQ(TextOf(cashier, CashierScreen::kAvailableLine), u"Available          $4900.00");
    EXPECT_TRUE(cashier.GetDepositButton()->IsVisible());
    TapWidget(cashier, CashierScreen::kCloseId);
  });
  EXPECT_EQ(cashier.DoModal(), CashierScreen::kClosedResult);
  EXPECT_DOUBLE_EQ(Me().GetAvailable(), 4900.0);
}

TEST_F(BuyInTest, AMovedSliderKeepsItsAmountAfterTheCashier) {
  SetMoney(1000.0, 0.0);
  BuyInScreen screen(0.0, 2000.0, app.screen, app);
  // Shared by the steps below through reference captures; it outlives them because DoModal()
  // returns before the test ends.
  std::int32_t moved = 0;
  driver.WhenIdle([&] {
    // A tap on the track left of the thumb steps the amount down.
    driver.Tap(80, 162 + 14);
  });
  driver.WhenIdle([&] {
    // The amount is read back instead of being fixed here, so the test does not depend on the size
    // of a slider step.
    moved = screen.GetSlider()->GetValue();
    EXPECT_LT(moved, 20000);
    TapWidget(screen, BuyInScreen::kCashierId);
  });
  driver.WhenIdle([&] {
    ASSERT_NE(screen.GetActiveChild(), nullptr);
    TapWidget(*screen.GetActiveChild(), CashierScreen::kCloseId);
  });
  driver.WhenIdle([&] {
    // Returning from the cashier must not put the slider back on the default of 200.
    EXPECT_EQ(screen.GetSlider()->GetValue(), moved);
    TapWidget(screen, BuyInScreen::kOkId);
  });
  EXPECT_EQ(screen.DoModal(), BuyInScreen::kBoughtResult);
  EXPECT_DOUBLE_EQ(Me().GetPendingBuyIn(), moved * 0.01);
}

}  // namespace
}  // namespace table_tests
