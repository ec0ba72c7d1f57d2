#include "table/hands_history_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/hand_state.h"
#include "framework/ui/button.h"
#include "framework/ui/label.h"
#include "framework/ui/widget_support.h"
#include "game/glow_scroll_view.h"
#include "game/sound_effect_ids.h"
#include "platform/format.h"
#include "tests/game/panel_text.h"
#include "tests/game/shell_test_app.h"

namespace table_tests {
namespace {

using table::HandsHistoryScreen;

class HandsHistoryTest : public game_tests::ShellScreenTest {
 protected:
  // Each hand's log gets its number and then numbered lines, so every line names its place.
  void LogHand(int lines) {
    engine::TextLog& log = hand.CurrentHandLog();
    for (int n = 0; n < lines; ++n) {
      log.AddLogLine(platform::Format(u"Hand %d line %d", log.GetId() + 1, n));
    }
  }
  void NextHand() { hand.ResetForNewHand(); }

  std::unique_ptr<HandsHistoryScreen> MakeScreen() {
    return std::make_unique<HandsHistoryScreen>(app.screen, hand, nullptr, nullptr);
  }

  std::u16string ListRow(const HandsHistoryScreen& screen, int row) {
    char16_t text[32] = {};
    const std::u16string* key = screen.GetHandList()->GetKeyAt(row);
    if (key == nullptr) return {};
    screen.GetHandList()->GetLineText(*key, text, 32);
    return text;
  }
  const std::u16string& Line(const HandsHistoryScreen& screen, int row) {
    return screen.GetLineLabel(row)->GetText();
  }
  // The first row of the hand list, the selected one after the screen shows, as far as its
  // text reaches: the rows begin inside the list's frame and margin, and the scroll buttons
  // stand from x 62 of the list.
  game_tests::ScreenArea SelectedRowText(const HandsHistoryScreen& screen) {
    const game::GlowScrollView& list = *screen.GetHandList();
    const framework::POINT at = framework::AbsolutePosition(list);
    constexpr int kInset = 6;
    constexpr int kScrollButtonsX = 62;
    return {at.x + kInset, at.y + kInset, at.x + kScrollButtonsX,
            at.y + kInset + list.GetCellHeight()};
  }
  void TapWidget(const framework::Widget& widget) {
    const framework::RECT* rect = widget.GetRect();
    driver.Tap((rect->left + rect->right) / 2, (rect->top + rect->bottom) / 2);
  }

  engine::HandState hand{engine::GAME_NO_LIMIT};
};

TEST_F(HandsHistoryTest, WithoutStoredHandsTheListHoldsTheHandInPlay) {
  LogHand(3);
  auto screen = MakeScreen();
  const int id = hand.CurrentHandLog().GetId();
  driver.WhenIdle([&] {
    EXPECT_EQ(screen->GetHandList()->GetItemCount(), 1);
    EXPECT_EQ(ListRow(*screen, 0), platform::Format(u"Hand#%d", id + 1));
    EXPECT_EQ(Line(*screen, 0), platform::Format(u"Hand %d line 0", id + 1));
    EXPECT_EQ(Line(*screen, 2), platform::Format(u"Hand %d line 2", id + 1));
    EXPECT_EQ(Line(*screen, 3), u" ");
    EXPECT_TRUE(screen->GetLineDownButton()->IsDisabled());
    EXPECT_TRUE(screen->GetLineUpButton()->IsDisabled());
    TapWidget(*screen->FindWidget(HandsHistoryScreen::kOkId));
  });
  EXPECT_EQ(screen->DoModal(), HandsHistoryScreen::kOkResult);
  ASSERT_FALSE(app.effects.empty());
  EXPECT_EQ(app.effects.back(), game::SFX_CLICK);
}

TEST_F(HandsHistoryTest, ListsStoredHandsOldestFirstThenTheCurrentOne) {
  // More hands than are kept: only the newest stored ones and the hand in play are listed.
  for (int n = 0; n < engine::kStoredHandLogs + 3; ++n) {
    LogHand(2);
    NextHand();
  }
  LogHand(1);
  auto screen = MakeScreen();
  driver.WhenIdle([&] {
    ASSERT_EQ(screen->GetHandList()->GetItemCount(), engine::kStoredHandLogs + 1);
    const int oldest = hand.GetStoredHandLog(0)->GetId();
    EXPECT_EQ(ListRow(*screen, 0), platform::Format(u"Hand#%d", oldest + 1));
    EXPECT_EQ(ListRow(*screen, engine::kStoredHandLogs),
              platform::Format(u"Hand#%d", hand.CurrentHandLog().GetId() + 1));
    // The first row is selected: the oldest stored hand's lines show.
    EXPECT_EQ(Line(*screen, 0), platform::Format(u"Hand %d line 0", oldest + 1));
    screen->EndModal(HandsHistoryScreen::kOkResult);
  });
  screen->DoModal();
}

TEST_F(HandsHistoryTest, PagesLineByLineAndANewSelectionStartsAtItsTop) {
  LogHand(25);
  const int firstId = hand.CurrentHandLog().GetId();
  NextHand();
  LogHand(4);
  const int secondId = hand.CurrentHandLog().GetId();
  auto screen = MakeScreen();
  driver.WhenIdle([&] {
    EXPECT_FALSE(screen->GetLineDownButton()->IsDisabled());
    EXPECT_TRUE(screen->GetLineUpButton()->IsDisabled());
    for (int n = 0; n < 10; ++n) TapWidget(*screen->GetLineDownButton());
  });
  // A repeat button disabled by its own click lets go of the pen on its next tick.
  driver.WhenIdle([&] { driver.RunFor(250); });
  driver.WhenIdle([&] {
    // 25 lines, 19 a page: six steps reach the last line, then down is off.
    EXPECT_EQ(screen->GetScrollOffset(), 6);
    EXPECT_EQ(Line(*screen, 0), platform::Format(u"Hand %d line 6", firstId + 1));
    EXPECT_EQ(Line(*screen, 18), platform::Format(u"Hand %d line 24", firstId + 1));
    EXPECT_TRUE(screen->GetLineDownButton()->IsDisabled());
    EXPECT_FALSE(screen->GetLineUpButton()->IsDisabled());
    EXPECT_GE(game_tests::WeakestLabelContrastOnPanels(*screen, driver.Screen()), 4.5);
    EXPECT_GE(game_tests::WeakestContrastOnGround(driver.Screen(), SelectedRowText(*screen)), 4.5);
    driver.SaveScreen("hands_history_scrolled");
    TapWidget(*screen->GetLineUpButton());
  });
  driver.WhenIdle([&] {
    EXPECT_EQ(screen->GetScrollOffset(), 5);
    EXPECT_EQ(Line(*screen, 0), platform::Format(u"Hand %d line 5", firstId + 1));
    // The second row of the list: the hand in play, from its first line.
    const framework::RECT* list = screen->GetHandList()->GetRect();
    driver.Tap(list->left + 20, list->top + 32);
  });
  driver.WhenIdle([&] {
    EXPECT_EQ(screen->GetScrollOffset(), 0);
    EXPECT_EQ(Line(*screen, 0), platform::Format(u"Hand %d line 0", secondId + 1));
    EXPECT_EQ(Line(*screen, 4), u" ");
    EXPECT_TRUE(screen->GetLineDownButton()->IsDisabled());
    EXPECT_TRUE(screen->GetLineUpButton()->IsDisabled());
    screen->EndModal(HandsHistoryScreen::kOkResult);
  });
  screen->DoModal();
}

}  // namespace
}  // namespace table_tests
