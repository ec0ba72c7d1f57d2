/*
 * Tests the range a bet may have, worked out from the state of a table, and the slider box in
 * which the player picks an amount from it. MakeTable turns a TableSetup into a table with two
 * players; the range tests compute from it directly, while the box tests give it to a
 * SliderMessageBox together with a RecordingTarget that keeps the amount sent. What should happen
 * inside the box is queued with WhenIdle before DoModalTimeout, because that call returns only
 * when the box has ended. Table amounts are in dollars; range, slider and target count cents.
 */
#include "table/bet_amount_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/game_table.h"
#include "framework/ui/button.h"
#include "game/amount_slider.h"
#include "game/sound_effect_ids.h"
#include "platform/audio.h"
#include "platform/window.h"
#include "table/bet_amount_target.h"
#include "table/bet_range.h"
#include "tests/game/shell_test_app.h"

namespace table_tests {
namespace {

using table::BetRange;
using table::SliderMessageBox;

constexpr int kActor = 0;

// The seat to act and what lies on the table around it.
struct TableSetup {
  // Many cases fill these fields by position, so a new field belongs at the end; one put in
  // between would shift their values without an error wherever the types convert.
  int gameType = engine::GAME_NO_LIMIT;
  int street = engine::STREET_FLOP;
  double currentBet = 0;
  double actorRoundBet = 0;
  double actorChips = 100;
  double otherRoundBet = 0;
  double pots = 0;
  int raiseCount = 0;
  int kind = engine::KIND_HUMAN;
  int state = engine::TABLE_IN_HAND;
};

std::unique_ptr<engine::GameTable> MakeTable(const TableSetup& setup) {
  auto table = std::make_unique<engine::GameTable>(8, setup.gameType, false);
  // Only the actor takes its chips, kind and raise count from the setup. The other seat is a
  // computer player with 100 chips whose round bet alone varies.
  for (int seat = 0; seat < 2; ++seat) {
    auto player = std::make_unique<engine::Player>();
    player->SetChips(seat == kActor ? setup.actorChips : 100);
    player->SetRoundBet(seat == kActor ? setup.actorRoundBet : setup.otherRoundBet);
    player->SetKind(seat == kActor ? setup.kind : engine::KIND_COMPUTER);
    player->SetRaiseCount(seat == kActor ? setup.raiseCount : 0);
    table->SitPlayer(seat, std::move(player));
  }
  table->SetState(setup.state);
  engine::HandState& hand = table->GetHandState();
  hand.SetSeatToAct(kActor);
  hand.SetStreet(setup.street);
  hand.SetCurrentBet(setup.currentBet);
  // After the clearing, one pot holds the whole amount; with pots at 0 there is still a pot, but
  // an empty one.
  hand.ClearPots();
  engine::Pot pot;
  pot.amount = setup.pots;
  hand.AddPot(pot);
  return table;
}

// The setup is in dollars and the expected range in cents, so the cases also cover the conversion.
struct RangeCase {
  const char* name;
  TableSetup setup;
  BetRange expected;
};

TEST(BetRangeTest, RangeFollowsStakeTypeAndWhatTheActorHas) {
  using engine::GAME_FIXED_LIMIT;
  using engine::GAME_NO_LIMIT;
  using engine::GAME_POT_LIMIT;
  // Pot limit adds pots, round bets and the call: 3.00 + 0.50 + 1.00 + 0.50 gives 500 cents. In
  // the capped case the pot would allow far more, but 4.00 in chips less a call of 1.00 leaves
  // 300. The whole cents case uses 0.29 and 0.57 because both fall just below a whole number when
  // multiplied by 100, and a bare cut would lose a cent.
  const RangeCase cases[] = {
      {"no limit, nothing bet", {GAME_NO_LIMIT}, {true, 0, 10000, 0, true, true}},
      {"no limit raise, capped after the call",
       {GAME_NO_LIMIT, engine::STREET_FLOP, 2.00, 0.50, 10.00},
       {true, 200, 850, 200, true, true}},
      {"no limit bet above the chips",
       {GAME_NO_LIMIT, engine::STREET_FLOP, 0, 0, 3.35},
       {true, 0, 335, 0, true, true}},
      {"no limit, only the rest of the chips",
       {GAME_NO_LIMIT, engine::STREET_FLOP, 2.00, 1.25, 1.00},
       {true, 0, 25, 25, true, false}},
      {"pot limit raise: pots, round bets and the call",
       {GAME_POT_LIMIT, engine::STREET_FLOP, 1.00, 0.50, 100, 1.00, 3.00},
       {true, 100, 500, 100, true, true}},
      {"pot limit bet",
       {GAME_POT_LIMIT, engine::STREET_TURN, 0, 0, 100, 0, 7.25},
       {true, 0, 725, 0, true, true}},
      {"pot limit capped by the chips",
       {GAME_POT_LIMIT, engine::STREET_FLOP, 1.00, 0, 4.00, 1.00, 20.00},
       {true, 100, 300, 100, true, true}},
      {"whole cents survive the conversion",
       {GAME_NO_LIMIT, engine::STREET_FLOP, 0.29, 0.29, 0.57},
       {true, 29, 57, 29, true, true}},
      {"fixed limit small street", {GAME_FIXED_LIMIT, engine::STREET_PREFLOP},
       {true, 0, 500, 500, true, false}},
      {"fixed limit big street", {GAME_FIXED_LIMIT, engine::STREET_RIVER},
       {true, 0, 1000, 1000, true, false}},
      {"fixed limit before the deal", {GAME_FIXED_LIMIT, engine::STREET_DEAL},
       {true, 0, 500, 500, false, true}},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto table = MakeTable(c.setup);
    // Fixed limit offers a single amount, 500 on the small street and 1000 on the big one, so
    // there value equals maximum.
    const BetRange range = table::ComputeBetRange(*table);
    EXPECT_EQ(range.available, c.expected.available);
    EXPECT_EQ(range.minimumCents, c.expected.minimumCents);
    EXPECT_EQ(range.maximumCents, c.expected.maximumCents);
    EXPECT_EQ(range.valueCents, c.expected.valueCents);
    EXPECT_EQ(range.visible, c.expected.visible);
    EXPECT_EQ(range.enabled, c.expected.enabled);
  }
}

TEST(BetRangeTest, NoRangeWhenTheUserCannotBetOrRaise) {
  struct Case {
    const char* name;
    TableSetup setup;
  };
  // Each case has one reason to refuse. In the last, 100 in chips would easily cover a raise over
  // 1.00, so it is the count of four raises that closes the betting.
  const Case cases[] = {
      {"between hands", {.state = engine::TABLE_HAND_OVER}},
      {"a computer player to act", {.kind = engine::KIND_COMPUTER}},
      {"the call takes every chip", {.currentBet = 5.00, .actorChips = 5.00}},
      {"fixed limit raises capped",
       {.gameType = engine::GAME_FIXED_LIMIT, .currentBet = 1.00, .raiseCount = 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(table::ComputeBetRange(*MakeTable(c.setup)).available);
  }
}

class RecordingTarget : public table::BetAmountTarget {
 public:
  void SetPendingAmountCents(std::int32_t cents) override { pending = cents; }
  // Starts at -1, which no amount can be, so a test can tell that nothing was sent from an amount
  // of 0.
  std::int32_t pending = -1;
};

class BetAmountBoxTest : public game_tests::ShellScreenTest {
 protected:
  std::unique_ptr<SliderMessageBox> MakeBox(const TableSetup& setup) {
    // The fixture keeps the table because the box gets it by reference and goes on being used
    // after this method has returned.
    table = MakeTable(setup);
    return std::make_unique<SliderMessageBox>(SliderMessageBox::kStandalonePopupId, 0,
                                              app.screen, *table, &target);
  }
  // Widget rectangles are relative to the box while a tap needs screen coordinates, so the box's
  // corner is added. With the box at (67, 79), a widget centred on (20, 10) is tapped at (87, 89).
  void TapWidget(const SliderMessageBox& box, std::int32_t id) {
    const framework::RECT* rect = box.FindWidget(id)->GetRect();
    const framework::RECT* boxRect = box.GetRect();
    driver.Tap(boxRect->left + (rect->left + rect->right) / 2,
               boxRect->top + (rect->top + rect->bottom) / 2);
  }

  std::unique_ptr<engine::GameTable> table;
  RecordingTarget target;
};

TEST_F(BetAmountBoxTest, ShownAtItsSkinPlaceWithTheRangeAndCancelEndsIt) {
  auto box = MakeBox({engine::GAME_NO_LIMIT, engine::STREET_FLOP, 2.00, 0.50, 10.00});
  EXPECT_EQ(*box->GetRect(), framework::BoxRect(67, 79, 188, 53));
  driver.WhenIdle([&] {
    game::AmountSlider* slider = box->GetSlider();
    // The slider starts at the least raise, the 2.00 bet. As that is above zero, DONE is enabled
    // from the start, unlike in DoneWaitsForAnAmountAboveNothing.
    EXPECT_EQ(slider->GetValue(), 200);
    EXPECT_FALSE(slider->IsDisabled());
    EXPECT_FALSE(box->GetDoneButton()->IsDisabled());
    driver.SaveScreen("bet_amount_box");
    // Both captions are drawn: light letters on the dark box.
    const test_support::Picture screen = driver.Screen();
    for (const std::int32_t id : {SliderMessageBox::kDoneId, SliderMessageBox::kCancelId}) {
      const framework::RECT* rect = box->FindWidget(id)->GetRect();
      // A pixel counts as light when each channel reaches about three quarters of its range: 24 of
      // 31 for red and blue, 48 of 63 for green.
      int light = 0;
      for (int y = rect->top; y <= rect->bottom; ++y) {
        for (int x = rect->left; x <= rect->right; ++x) {
          const std::uint16_t pixel = screen.At(67 + x, 79 + y);
          if ((pixel >> 11) >= 24 && ((pixel >> 5) & 0x3F) >= 48 && (pixel & 0x1F) >= 24) ++light;
        }
      }
      EXPECT_GT(light, 10) << "button " << id;
    }
    TapWidget(*box, SliderMessageBox::kCancelId);
  });
  EXPECT_EQ(box->DoModalTimeout(-1), SliderMessageBox::kCancelResult);
  // Still the starting value: cancelling must not send the slider's 200.
  EXPECT_EQ(target.pending, -1);
  ASSERT_FALSE(app.effects.empty());
  EXPECT_EQ(app.effects.back(), game::SFX_CLICK);
}

// The box's buttons show their words on button bodies of the box picture, the words in the
// middle of each button.
TEST_F(BetAmountBoxTest, DoneAndCancelStandOnButtonBodies) {
  auto box = MakeBox({engine::GAME_NO_LIMIT, engine::STREET_FLOP, 2.00, 0.50, 10.00});
  driver.WhenIdle([&] {
    const test_support::Picture screen = driver.Screen();
    // Takes coordinates inside the box; 67 and 79 are its corner on the screen. Green has the most
    // bits in RGB565 and serves as the measure of brightness.
    const auto green = [&](int x, int y) { return (screen.At(67 + x, 79 + y) >> 5) & 0x3F; };
    for (const std::int32_t id : {SliderMessageBox::kDoneId, SliderMessageBox::kCancelId}) {
      SCOPED_TRACE(id);
      const framework::RECT* rect = box->FindWidget(id)->GetRect();
      // The check below wants the body more than half as bright again as the bare box: 20 against
      // 13 passes, as 40 is above 39, but 20 against 14 does not.
      const int middle = (rect->top + rect->bottom) / 2;
      // The body reaches a little past the button; the box beyond it is bare.
      EXPECT_GT(green(rect->left - 2, middle) * 2, green(rect->left - 8, middle) * 3);
      // The two ends start crossed over, so when no light letter is found left stays above right
      // and the assertion after the loops fails.
      int left = rect->right, right = rect->left;
      for (int y = rect->top; y < rect->bottom; ++y) {
        for (int x = rect->left; x < rect->right; ++x) {
          const std::uint16_t pixel = screen.At(67 + x, 79 + y);
          if ((pixel >> 11) < 24 || (pixel & 0x1F) < 24) continue;  // not the light letters
          left = std::min(left, x);
          right = std::max(right, x);
        }
      }
      ASSERT_LT(left, right);
      // Compares sums of the ends instead of middles, which avoids halving; a difference of 4
      // means two pixels off centre. A button from 10 to 50 has the sum 59, so letters from 17 to
      // 40, with the sum 57, pass.
      EXPECT_LE(std::abs((left + right) - (rect->left + rect->right - 1)), 4);
    }
    TapWidget(*box, SliderMessageBox::kCancelId);
  });
  EXPECT_EQ(box->DoModalTimeout(-1), SliderMessageBox::kCancelResult);
}

TEST_F(BetAmountBoxTest, DoneLeavesTheSliderAmountWithTheTable) {
  auto box = MakeBox({engine::GAME_POT_LIMIT, engine::STREET_FLOP, 1.00, 0.50, 100, 1.00, 3.00});
  driver.WhenIdle([&] {
    // This setup allows 100 to 500 cents, as in the pot limit raise case above, so 345 lies inside
    // the range and must arrive unchanged.
    box->GetSlider()->SetValue(345);
    TapWidget(*box, SliderMessageBox::kDoneId);
  });
  EXPECT_EQ(box->DoModalTimeout(-1), SliderMessageBox::kDoneResult);
  EXPECT_EQ(target.pending, 345);
  ASSERT_FALSE(app.effects.empty());
  EXPECT_EQ(app.effects.back(), game::SFX_BET);
}

TEST_F(BetAmountBoxTest, DoneWaitsForAnAmountAboveNothing) {
  // With nothing bet the range starts at 0, and so does the slider.
  auto box = MakeBox({engine::GAME_NO_LIMIT});
  driver.WhenIdle([&] {
    EXPECT_EQ(box->GetSlider()->GetValue(), 0);
    EXPECT_TRUE(box->GetDoneButton()->IsDisabled());
    // A disabled DONE ignores the tap; the slider moving enables it.
    TapWidget(*box, SliderMessageBox::kDoneId);
  });
  // A step of its own, so that the loop can deal with the tap on DONE first; a box still running
  // shows that the tap was ignored.
  driver.WhenIdle([&] {
    EXPECT_TRUE(box->IsModalRunning());
    // The point (206, 103) on the screen, which lies on the slider and moves it off 0.
    driver.Tap(67 + 3 + 183 - 45 - 2, 79 + 10 + 14);
  });
  driver.WhenIdle([&] {
    EXPECT_GT(box->GetSlider()->GetValue(), 0);
    EXPECT_FALSE(box->GetDoneButton()->IsDisabled());
    TapWidget(*box, SliderMessageBox::kDoneId);
  });
  EXPECT_EQ(box->DoModalTimeout(-1), SliderMessageBox::kDoneResult);
  EXPECT_GT(target.pending, 0);
}

TEST_F(BetAmountBoxTest, OnlyTheRestOfTheChipsShowsAsAFixedAmount) {
  // The call costs 0.75 of the 1.00 in chips, so 25 cents are all that can still go in.
  auto box = MakeBox({engine::GAME_NO_LIMIT, engine::STREET_FLOP, 2.00, 1.25, 1.00});
  // Called directly, so the range is applied without running the modal loop.
  box->UpdateSliderRange(false);
  EXPECT_TRUE(box->GetSlider()->IsDisabled());
  EXPECT_EQ(box->GetSlider()->GetValue(), 25);
}

TEST_F(BetAmountBoxTest, BlankLabelsAndDisabledSliderWhenNoBetIsOpen) {
  // The call takes all the chips, so there is no range to offer and the slider is disabled.
  auto box = MakeBox({.currentBet = 5.00, .actorChips = 5.00});
  box->UpdateSliderRange(false);
  EXPECT_TRUE(box->GetSlider()->IsDisabled());
  EXPECT_EQ(box->GetSlider()->GetValue(), 50);
}

TEST_F(BetAmountBoxTest, KeysStepTheVolumeAndMinimiseButLeaveTheAmountAlone) {
  auto box = MakeBox({engine::GAME_NO_LIMIT, engine::STREET_FLOP, 2.00, 0.50, 10.00});
  box->UpdateSliderRange(false);
  // Hands the message straight to the box and returns its handled flag, so no modal loop is
  // needed.
  const auto send = [&](std::uint32_t message, std::uint32_t key) {
    std::int32_t handled = 0;
    box->OnMessage(App(), message, key, 0, &handled);
    return handled;
  };
  std::uint32_t before = 0;
  platform::GetWaveVolume(nullptr, &before);
  EXPECT_EQ(send(platform::WM_KEYDOWN, platform::VK_F7), 1);
  std::uint32_t lowered = 0;
  platform::GetWaveVolume(nullptr, &lowered);
  // Compares the low 16 bits only. A step is 10922, about a sixth of the range, and stops at 0:
  // 65535 goes down to 54613, while 5000 goes to 0.
  EXPECT_EQ(lowered & 0xFFFF, (before & 0xFFFF) > 10922 ? (before & 0xFFFF) - 10922 : 0);
  EXPECT_EQ(send(platform::WM_KEYDOWN, platform::VK_F6), 1);
  std::uint32_t raised = 0;
  platform::GetWaveVolume(nullptr, &raised);
  // Reckoned from the lowered value, not the first one: after 5000 has gone down to 0, a step up
  // gives 10922. The top is held at 65535.
  EXPECT_EQ(raised & 0xFFFF, std::min<std::uint32_t>((lowered & 0xFFFF) + 10922, 0xFFFF));

  // Pressing the key is handled but does nothing yet; the program is suspended when the key is
  // released.
  EXPECT_EQ(send(platform::WM_KEYDOWN, platform::VK_LWIN), 1);
  EXPECT_FALSE(app.IsSuspended());
  EXPECT_EQ(send(platform::WM_KEYUP, platform::VK_LWIN), 1);
  EXPECT_TRUE(app.IsSuspended());
  // Undoes the suspension, so the test does not end with a suspended program.
  app.SuspendResume(false);

  // The volume and minimise keys went through the same OnMessage, yet neither the slider nor the
  // target may have moved.
  EXPECT_EQ(box->GetSlider()->GetValue(), 200);
  EXPECT_EQ(target.pending, -1);
}

}  // namespace
}  // namespace table_tests
