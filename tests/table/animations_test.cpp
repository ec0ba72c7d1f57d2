/*
 * Plays the table's effects on a headless display with a virtual clock and checks both how long
 * each one blocks and which pixels it leaves. The fixture switches animation on and shows the
 * table; the tests copy rectangles of the back buffer before and after a call and compare the
 * copies. A repaint of the screen gives the picture that a card effect has to end on, and also
 * wipes off what a label leaves behind. The action words and the delay mark are tested without the
 * fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "engine/player.h"
#include "framework/app/application.h"
#include "framework/ui/widget.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "table/action_labels.h"
#include "table/delay_mark.h"
#include "table/seat_layout.h"
#include "table/table_animations.h"
#include "tests/table/table_test_app.h"

namespace table_tests {
namespace {

using table::TableAnimations;

// The display's back buffer inside a rectangle, row by row.
std::vector<std::uint32_t> Pixels(const test_support::HeadlessDriver& driver,
                                  const CanvasRect& rect) {
  // Right and bottom are included, so {0, 0, 319, 239} gives 320 * 240 pixels, with (x, y) at
  // index y * 320 + x.
  std::vector<std::uint32_t> pixels;
  for (int y = rect.top; y <= rect.bottom; ++y)
    for (int x = rect.left; x <= rect.right; ++x) pixels.push_back(driver.CanvasPixel(x, y));
  return pixels;
}

class TableEffects : public TableViewTest {
 protected:
  void SetUp() override {
    TableViewTest::SetUp();
    // Effects need both the setting and a showing screen;
    // NothingPlaysWhileHiddenOrWithAnimationOff takes away one at a time.
    app.settings.SetAnimationOn(true);
    app.screen->SetShowing(true);
    ShowModel();
  }
  // Virtual milliseconds the call blocks for.
  template <typename Effect>
  std::uint32_t Timed(Effect effect) {
    const std::uint32_t start = platform::GetTickCount();
    effect();
    return platform::GetTickCount() - start;
  }
  static CanvasRect ActionLabelRect(int seat) {
    const table::SeatPoint panel = table::LayoutOfSeat(seat).panel;
    const int x = panel.x + table::kActionLabelOffsetX;
    const int y = panel.y + table::kActionLabelOffsetY;
    // CanvasRect names its last column and row, hence the minus 1.
    return {x, y, x + table::kActionLabelWidth - 1, y + table::kActionLabelHeight - 1};
  }
};

TEST(ActionWords, EachCodeHasItsWordAndAmountRule) {
  struct Case {
    int code;
    const char16_t* word;
    bool amount;
  };
  // Only CALL, BET, RAISE and ALL IN carry an amount. Codes 0, 9 and -1 lie around the known ones
  // and give an empty word.
  const Case cases[] = {{0, u"", false},      {1, u"FOLD", false},  {2, u"CHECK", false},
                        {3, u"CALL", true},   {4, u"BET", true},    {5, u"RAISE", true},
                        {6, u"ALL IN", true}, {7, u"PSB", false},   {8, u"PBB", false},
                        {9, u"", false},      {-1, u"", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(table::ActionWord(c.code), c.word) << c.code;
    EXPECT_EQ(table::ActionShowsAmount(c.code), c.amount) << c.code;
  }
}

TEST_F(TableEffects, NothingPlaysWhileHiddenOrWithAnimationOff) {
  // The first pass hides the table with animation on, the second shows it with animation off, so
  // each condition is proved to stop the effects by itself.
  for (const bool showing : {false, true}) {
    app.screen->SetShowing(showing);
    app.settings.SetAnimationOn(!showing);
    const std::vector<std::uint32_t> before = Pixels(driver, {0, 0, 319, 239});
    TableAnimations effects(app, app.screen->IsShowing());
    const std::uint32_t waited = Timed([&] {
      EXPECT_FALSE(table::ShowSeatAction(app, showing, 2, 3, 12.345));
      EXPECT_FALSE(effects.PlayWinner());
      EXPECT_FALSE(effects.PlayBoardCard(0));
      EXPECT_FALSE(effects.PlayShowCards(0));
      EXPECT_FALSE(effects.PlayDeal(0, 14, 2, 0, 0));
    });
    // An effect that does not play must not hold up the game either, so no virtual time may pass.
    EXPECT_EQ(waited, 0u) << showing;
    EXPECT_EQ(Pixels(driver, {0, 0, 319, 239}), before) << showing;
  }
}

// A screen run over the table (the buy-in, a wait box) keeps the display while the table
// deals on underneath.
TEST_F(TableEffects, AHiddenTableDrawsNoBoardCard) {
  app.screen->SetShowing(false);
  // A plain fill plays the part of the other screen; a card drawn by the table would break the
  // even colour.
  framework::GetAppCanvas()->FillRect(0, 0, 319, 239, 0x336699, 0x336699, 100);
  const std::vector<std::uint32_t> before = Pixels(driver, {0, 0, 319, 239});
  app.screen->PlayBoardCardEffect(2);
  EXPECT_EQ(Pixels(driver, {0, 0, 319, 239}), before);
}

TEST_F(TableEffects, ActionLabelHoldsThenFadesToATenthAndTouchesOnlyItsRectangle) {
  const CanvasRect rect = ActionLabelRect(2);
  const std::vector<std::uint32_t> screenBefore = Pixels(driver, {0, 0, 319, 239});
  const std::vector<std::uint32_t> labelBefore = Pixels(driver, rect);
  // The second covers the hold and the fade together, as the call returns only after both.
  EXPECT_EQ(Timed([&] { EXPECT_TRUE(table::ShowSeatAction(app, true, 2, 3, 12.345)); }), 1000u);
  const std::vector<std::uint32_t> faded = Pixels(driver, rect);
  EXPECT_NE(faded, labelBefore);
  driver.SaveScreen("TableEffects.actionLabelFaded");

  // The faint label stays until the screen repaints over it, and nothing outside moved.
  std::vector<std::uint32_t> screenAfter = Pixels(driver, {0, 0, 319, 239});
  // Puts the old pixels back inside the label's rectangle of the later copy, so that the
  // comparison below judges only what lies outside it. Pixel (10, 2), for example, is at 2 * 320 +
  // 10 = 650.
  for (int y = rect.top; y <= rect.bottom; ++y)
    for (int x = rect.left; x <= rect.right; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * 320 + x;
      screenAfter[at] = screenBefore[at];
    }
  EXPECT_EQ(screenAfter, screenBefore);
  // The repaint must remove the faint remains completely, leaving the same pixels as before the
  // label.
  app.screen->Draw(framework::GetAppCanvas());
  EXPECT_EQ(Pixels(driver, rect), labelBefore);
}

TEST_F(TableEffects, ActionLabelsWithAndWithoutAmountDiffer) {
  const CanvasRect rect = ActionLabelRect(4);
  const std::vector<std::uint32_t> background = Pixels(driver, rect);
  std::vector<std::vector<std::uint32_t>> shown;
  // The order fixes the indexes used below: 0 is FOLD, 1 is CALL and 2 is the code without a word.
  for (const int code : {1, 3, 0}) {
    table::ShowSeatAction(app, true, 4, code, 12.345);
    shown.push_back(Pixels(driver, rect));
    // Wipes the faded label, so the next one starts from the same background and the copies differ
    // only by their code.
    app.screen->Draw(framework::GetAppCanvas());
  }
  EXPECT_NE(shown[0], shown[1]);  // FOLD alone against CALL over its amount
  EXPECT_NE(shown[0], shown[2]);  // an unknown code shows only the background picture
  EXPECT_NE(shown[2], background);
}

TEST_F(TableEffects, BoardCardTurnsOverToThePictureTheRepaintDraws) {
  // The flop's last card: no later card lies over it.
  const CanvasRect card{119, 87, 118 + 27, 86 + 39};
  // The expected picture is taken from a repaint before the effect, as the turned card must match
  // it when the effect ends.
  app.screen->Draw(framework::GetAppCanvas());
  const std::vector<std::uint32_t> repainted = Pixels(driver, card);

  TableAnimations effects(app, true);
  // Twelve steps of 50 ms, 600 ms in all.
  EXPECT_EQ(Timed([&] { EXPECT_TRUE(effects.PlayBoardCard(2)); }), 12u * 50u);
  EXPECT_EQ(Pixels(driver, card), repainted);
  // The board has places 0 to 4; the numbers just outside on either side are refused instead of
  // drawn.
  EXPECT_FALSE(effects.PlayBoardCard(5));
  EXPECT_FALSE(effects.PlayBoardCard(-1));
}

TEST_F(TableEffects, DealtCardsRiseIntoTheSlotTheRepaintFills) {
  const engine::Player* me = app.model.GetPlayer(0);
  ASSERT_NE(me, nullptr);
  const table::SeatPoint at = table::LayoutOfSeat(0).holeCards;
  const CanvasRect slot{at.x, at.y, at.x + 18, at.y + 20};
  // Copied while the player's cards already stand in the slot. The deal below is given the same
  // two cards, so its last frame has to bring back exactly these pixels.
  const std::vector<std::uint32_t> repainted = Pixels(driver, slot);
  TableAnimations effects(app, true);
  const std::uint32_t waited = Timed([&] {
    EXPECT_TRUE(effects.PlayDeal(0, me->GetCard1().value, me->GetCard1().suit,
                                 me->GetCard2().value, me->GetCard2().suit));
  });
  // Twenty-two steps of 50 ms, 1100 ms for the two cards together.
  EXPECT_EQ(waited, 22u * 50u);
  EXPECT_EQ(Pixels(driver, slot), repainted);
}

TEST(DelayMark, WaitsOnlyWhatIsLeftOfTheDelay) {
  test_support::HeadlessDriver driver;  // for the virtual clock
  table::MarkDelayStart();
  platform::Sleep(150);
  const std::uint32_t start = platform::GetTickCount();
  // 150 of the 200 ms have gone by since the mark, so only 50 are left to wait.
  table::WaitDelay(200);
  EXPECT_EQ(platform::GetTickCount() - start, 50u);
  // The mark is now 200 ms old, so this second wait returns at once and the total stays at 50.
  table::WaitDelay(200);
  EXPECT_EQ(platform::GetTickCount() - start, 50u);
}

TEST_F(TableEffects, ShowCardsAndWinnerBannerPlayForTheirLength) {
  TableAnimations effects(app, true);
  // Thirteen steps of 50 ms, 650 ms in all.
  EXPECT_EQ(Timed([&] { EXPECT_TRUE(effects.PlayShowCards(0)); }), 13u * 50u);
  EXPECT_FALSE(effects.PlayShowCards(8));

  const CanvasRect banner{111, 93, 209, 113};
  const std::vector<std::uint32_t> before = Pixels(driver, banner);
  // Six steps of 200 ms, 1200 ms in all; the banner is still on the display when the call returns,
  // which the next check relies on.
  EXPECT_EQ(Timed([&] { EXPECT_TRUE(effects.PlayWinner()); }), 6u * 200u);
  EXPECT_NE(Pixels(driver, banner), before);
  const std::filesystem::path png = driver.SaveScreen("TableEffects.winnerBanner");
  EXPECT_TRUE(std::filesystem::exists(png));
}

TEST_F(TableEffects, ChipsSlideIntoThePotAndGoBackToTheirPlaces) {
  framework::Widget* chips = app.screen->FindWidget(table::ids::kBetChips + 1);
  ASSERT_NE(chips, nullptr);
  // A copy, not the pointer, so that the place before the effect can be set against the place
  // after it.
  const platform::RECT place = *chips->GetRect();
  // The size of the chips' widget laid with its corner at (173, 88), where the slide ends.
  const CanvasRect pot{173, 88, 173 + place.right - place.left - 1,
                       88 + place.bottom - place.top - 1};
  const std::vector<std::uint32_t> potBefore = Pixels(driver, pot);
  TableAnimations effects(app, true);
  // Eight steps of 10 ms, 80 ms in all.
  EXPECT_EQ(Timed([&] { EXPECT_TRUE(effects.MoveChipsToPot(*app.screen)); }), 8u * 10u);
  // The last step drew the chips in the middle, where the caller's repaint will clear them.
  EXPECT_NE(Pixels(driver, pot), potBefore);
  driver.SaveScreen("TableEffects.chipsInPot");
  // Only the drawing ends in the pot: the widget itself must be back at its place, or the next
  // repaint would draw the chips in the wrong spot.
  const platform::RECT after = *chips->GetRect();
  EXPECT_EQ(after.left, place.left);
  EXPECT_EQ(after.top, place.top);
  EXPECT_EQ(after.right, place.right);

  // With no bet anywhere there is nothing to move and no time passes.
  for (int seat = 0; seat < table::kSeatCount; ++seat) {
    // A bet is held both with the player and in the hand state, so both are set to zero. A seat
    // may be empty, which is why the player is tested first.
    if (engine::Player* player = app.model.GetPlayer(seat)) player->SetRoundBet(0);
    app.model.GetHandState().SetLeftBet(seat, 0);
  }
  EXPECT_EQ(Timed([&] { EXPECT_FALSE(effects.MoveChipsToPot(*app.screen)); }), 0u);
}

TEST_F(TableEffects, ATapWaitingHurriesEveryEffectToItsLastFrameAndStaysToBeTaken) {
  const CanvasRect rect = ActionLabelRect(2);
  // Played once in full, with no tap waiting, to learn what the last frame looks like.
  table::ShowSeatAction(app, true, 2, 3, 12.345);
  const std::vector<std::uint32_t> lastFrame = Pixels(driver, rect);
  // Clears the label, so the hurried run below starts from the same background as the full one.
  app.screen->Draw(framework::GetAppCanvas());

  // The tap is posted but not taken out, so this one message hurries all the effects that follow.
  ASSERT_TRUE(platform::PostMessage(framework::GetMainWindow(), platform::WM_LBUTTONDOWN, 0, 0));
  EXPECT_EQ(Timed([&] { table::ShowSeatAction(app, true, 2, 3, 12.345); }), 0u);
  EXPECT_EQ(Pixels(driver, rect), lastFrame);
  TableAnimations effects(app, true);
  // Each of these must take no time and still return true: a hurried effect counts as played,
  // unlike one that is switched off.
  const std::function<bool()> others[] = {
      [&] { return effects.PlayDeal(1, 14, 0, 13, 1); },
      [&] { return effects.PlayBoardCard(0); },
      [&] { return effects.PlayShowCards(0); },
      [&] { return effects.PlayWinner(); },
      [&] { return effects.MoveChipsToPot(*app.screen); },
  };
  for (const auto& effect : others) {
    EXPECT_EQ(Timed([&] { EXPECT_TRUE(effect()); }), 0u);
  }
  platform::Message tap;
  // Taking the tap out here proves that the effects only looked at the queue and left it for the
  // screen.
  EXPECT_TRUE(platform::PeekMessage(&tap, framework::GetMainWindow(), platform::WM_LBUTTONDOWN,
                                    platform::WM_LBUTTONDOWN, platform::PM_REMOVE));
}

}  // namespace
}  // namespace table_tests
