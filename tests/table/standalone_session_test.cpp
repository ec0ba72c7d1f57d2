// Leaving the standalone table and coming back: the toolbar and its screens, the main menu and
// Resume, a saved position, and the money and timers across all of it.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "framework/app/application.h"
#include "framework/ui/picture.h"
#include "game/avatar_store.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "table/debug_position.h"
#include "table/hands_history_screen.h"
#include "table/in_game_toolbar.h"
#include "table/info_popup.h"
#include "tests/table/standalone_fixture.h"

namespace standalone_tests {
namespace {

// The user all in on the river with seven high against a pair of aces, also all in, and a
// computer player with a pair of tens still to act: whatever it does, the user loses
// everything in play.
constexpr char kUserLosesAllIn[] =
    "2,4,3,"
    "0,5,1,0,50,1,2,4,7,3,"
    "1,1,2,2,100,0,0,10,2,10,3,"
    "2,5,2,2,0,50,0,14,1,14,2,"
    "2,1,"
    "1,0,3,0,1,2,"
    "13,1,12,2,9,4,4,3,3,1";

// Fixed limit on the flop: the user to act with 100, facing the 10 of a computer player who
// is all in.
constexpr char kUserFacesAllIn[] =
    "1,2,2,"
    "0,1,1,100,0,1,14,1,13,1,"
    "1,5,2,2,0,10,0,2,4,3,3,"
    "1,0,"
    "1,0,2,0,1,"
    "14,2,13,2,4,3";

class StandaloneSessionTest : public StandaloneGameTest {
 protected:
  // Opens the toolbar unless it is open and taps one of its rows.
  void ToolbarCommand(std::int32_t command) {
    if (!Screen()->IsToolbarOpen()) TapWidget(*Screen(), StandaloneTableScreen::kToolbarButtonId);
    ASSERT_TRUE(Screen()->IsToolbarOpen());
    auto* toolbar = dynamic_cast<framework::Container*>(
        Screen()->FindWidget(table::GameBoardToolbar::kControlId));
    const platform::RECT* panel = toolbar->GetRect();
    const platform::RECT* row = toolbar->FindChild(command)->GetRect();
    driver.Tap(panel->left + (row->left + row->right) / 2,
               panel->top + (row->top + row->bottom) / 2);
    driver.RunUntilIdle();
  }

  void Resume() {
    TapWidget(*app->GetMainMenu(), game::MainMenuScreen::kResumeId);
    driver.RunUntilIdle();
  }

  bool MenuShown() const { return app->GetCurrentScreen() == app->GetMainMenu(); }

  // Enables the LOAD button and writes the position it loads.
  static void PreparePosition(const std::string& text) {
    platform::RegKey key = 0;
    ASSERT_EQ(platform::RegCreateKeyEx(platform::HKEY_LOCAL_MACHINE, u"Software\\Zentaro\\Poker",
                                       &key),
              platform::ERROR_SUCCESS);
    const std::uint32_t enabling = table::kDebugEnablingValue;
    platform::RegSetValueEx(key, u"Debug", platform::REG_DWORD, &enabling, sizeof enabling);
    platform::RegCloseKey(key);
    const fs::path path = platform::MapDevicePath(table::kDebugPositionPath).value();
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  void LoadPosition() {
    // The button shares its id with the first board card, so it is found by its place.
    const framework::Button* load = Screen()->GetLoadButton();
    ASSERT_NE(load, nullptr);
    const platform::RECT* rect = load->GetRect();
    driver.Tap((rect->left + rect->right) / 2, (rect->top + rect->bottom) / 2);
    driver.RunUntilIdle();
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back(), table::kDebugLoadedNotice);
  }

  // Plays on, a quarter second at a time with a look before each, until the history holds
  // more hands than storedBefore (or a bound passes); whether it does.
  bool RunUntilAHandIsStored(int storedBefore, const std::function<void()>& look = {}) {
    for (int step = 0; step < 100 && Hand().GetStoredHandLogCount() == storedBefore; ++step) {
      if (look) look();
      driver.RunFor(250);
    }
    return Hand().GetStoredHandLogCount() > storedBefore;
  }

  std::vector<std::u16string> LastStoredHandLines() const {
    std::vector<std::u16string> lines;
    const int count = Hand().GetStoredHandLogCount();
    if (count == 0) return lines;
    const engine::TextLog& log = *Hand().GetStoredHandLog(count - 1);
    for (int n = 0; n < log.GetLineCount(); ++n) lines.push_back(log.GetLine(n)->text);
    return lines;
  }

  // Runs until the table has started a new hand after the one in play, or a buy-in offered
  // after it was closed.
  void RunUntilNextHand() {
    bool over = false;
    for (int step = 0; step < 400 && !(over && Model().GetState() == engine::TABLE_IN_HAND) &&
                       !MenuShown();
         ++step) {
      over = over || Model().GetState() == engine::TABLE_HAND_OVER;
      driver.RunFor(500);
    }
  }
};

TEST_F(StandaloneSessionTest, ToolbarScreensOpenAndCloseOverTheRunningGame) {
  StartFromMenu(engine::GAME_FIXED_LIMIT);
  ASSERT_TRUE(RunUntilUserActs());
  ToolbarCommand(table::kToolbarHandsHistory);
  EXPECT_TRUE(Screen()->IsShowing());
  EXPECT_FALSE(Screen()->IsToolbarOpen());
  ToolbarCommand(table::kToolbarTableInfo);
  EXPECT_TRUE(Screen()->IsShowing());
  // The statistics of the computer player at seat 3, from its icon.
  TapWidget(*Screen(), table::ids::kSeatTapArea + 3);
  EXPECT_TRUE(Screen()->IsShowing());
  // A tap on the felt closes an open toolbar.
  TapWidget(*Screen(), StandaloneTableScreen::kToolbarButtonId);
  ASSERT_TRUE(Screen()->IsToolbarOpen());
  EXPECT_FALSE(Screen()->IsShowing());
  driver.SaveScreen("standalone_toolbar_open");
  driver.Tap(160, 60);
  driver.RunUntilIdle();
  EXPECT_FALSE(Screen()->IsToolbarOpen());
  EXPECT_TRUE(Screen()->IsShowing());
  EXPECT_EQ(Model().GetState(), engine::TABLE_IN_HAND);
}

TEST_F(StandaloneSessionTest, ThePictureChosenInTheToolbarsOptionsShowsAtTheSeat) {
  app->GetSettings().SetAvatarIndex(0);
  StartFromMenu(engine::GAME_FIXED_LIMIT);
  ASSERT_TRUE(RunUntilUserActs());
  ToolbarCommand(table::kToolbarOptions);
  EXPECT_EQ(optionsRuns, 1);
  EXPECT_EQ(app->GetSettings().GetAvatarIndex(), 1);
  auto* seat = dynamic_cast<framework::Picture*>(Screen()->FindWidget(table::ids::kSeatPicture));
  ASSERT_NE(seat, nullptr);
  EXPECT_EQ(seat->GetBitmap(), app->GetAvatarStore()->GetSmall(1));
  EXPECT_TRUE(Screen()->IsShowing());
  EXPECT_FALSE(Screen()->IsToolbarOpen());
}

// The seconds of a statistics time stamp line, which ends in hh:mm:ss.
int SecondsShown(const std::u16string& line) {
  if (line.size() < 8) return -1;
  const std::u16string_view clock = std::u16string_view(line).substr(line.size() - 8);
  auto number = [&](std::size_t at) { return (clock[at] - u'0') * 10 + (clock[at + 1] - u'0'); };
  return number(0) * 3600 + number(3) * 60 + number(6);
}

TEST_F(StandaloneSessionTest, StatisticsCountEveryonesTimeAtTheTableUpToTheirOpening) {
  StartFromMenu(engine::GAME_FIXED_LIMIT);
  ASSERT_TRUE(RunUntilUserActs());
  // The table waits for the user; only the clock moves.
  driver.RunFor(100000);
  TapWidget(*Screen(), table::ids::kSeatTapArea);
  driver.RunFor(50000);
  TapWidget(*Screen(), table::ids::kSeatTapArea + 3);
  driver.RunFor(30000);
  TapWidget(*Screen(), table::ids::kSeatTapArea);
  ASSERT_EQ(timeStamps.size(), 3u);
  const int user = SecondsShown(timeStamps[0]);
  EXPECT_GE(user, 100);
  // Both have sat since the game began.
  EXPECT_NEAR(SecondsShown(timeStamps[1]), user + 50, 1);
  EXPECT_NEAR(SecondsShown(timeStamps[2]), user + 80, 1);
}

TEST_F(StandaloneSessionTest, LeavingWritesTheBankBackAndResumeGoesOnWhereItStood) {
  StartFromMenu(engine::GAME_NO_LIMIT);
  ASSERT_TRUE(RunUntilUserActs());
  engine::Player& user = *Model().GetMyPlayer();
  const double money = user.GetAvailable() + user.GetChips();
  const int startedAt = Screen()->GetSessionStartSeconds();

  ToolbarCommand(table::kToolbarMainMenu);
  ASSERT_TRUE(MenuShown());
  EXPECT_DOUBLE_EQ(app->GetSettings().GetChips(), money);
  driver.SaveScreen("main_menu_with_game");
  // Time in the menu is not time at the table.
  driver.RunFor(600000);
  Resume();
  ASSERT_EQ(app->GetCurrentScreen(), Screen());
  EXPECT_EQ(buyInStates.size(), 1u);
  EXPECT_EQ(Screen()->GetPaintState(), 2);
  EXPECT_GE((Screen()->GetSessionStartSeconds() - startedAt + 86400) % 86400, 600);
  EXPECT_TRUE(UserToAct());
  PlayHands(2);
}

TEST_F(StandaloneSessionTest, ClosingTheProgramAtTheTableKeepsTheMoney) {
  StartFromMenu(engine::GAME_FIXED_LIMIT);
  ASSERT_TRUE(RunUntilUserActs());
  TapWidget(*Screen(), table::ids::kFoldButton);
  PlayHands(1);
  engine::Player& user = *Model().GetMyPlayer();
  const double money = user.GetAvailable() + user.GetChips();
  driver.Quit();
  game::Settings stored;
  stored.LoadSaveSettings(game::SETTINGS_LOAD);
  EXPECT_DOUBLE_EQ(stored.GetChips(), money);
}

TEST_F(StandaloneSessionTest, BuyInClosedAfterResumeKeepsThePaintingOn) {
  StartFromMenu(engine::GAME_FIXED_LIMIT);
  ASSERT_TRUE(RunUntilUserActs());
  ToolbarCommand(table::kToolbarMainMenu);
  Resume();
  buyInAnswer = table::BuyInScreen::kCloseId;
  ToolbarCommand(table::kToolbarBuyIn);
  EXPECT_EQ(Screen()->GetPaintState(), 2);
  // The table paints again as a whole.
  driver.RunUntilIdle();
  EXPECT_NE(driver.Screen().At(160, 60), 0);
}

TEST_F(StandaloneSessionTest, ResumingAnAllInHandPlaysItOutBeforeAnyBuyIn) {
  PreparePosition(kUserLosesAllIn);
  StartFromMenu(engine::GAME_NO_LIMIT);
  ASSERT_TRUE(RunUntilUserActs());
  // The open toolbar holds the computer player back until the user has left.
  TapWidget(*Screen(), StandaloneTableScreen::kToolbarButtonId);
  LoadPosition();
  ASSERT_EQ(Model().GetMyPlayer()->GetChips(), 0.0);
  ASSERT_EQ(Model().GetState(), engine::TABLE_IN_HAND);
  ToolbarCommand(table::kToolbarMainMenu);
  ASSERT_TRUE(MenuShown());
  Resume();
  // No buy-in while the hand is still to be played out; it comes after the payout.
  buyInAnswer = table::BuyInScreen::kOkId;
  RunUntilNextHand();
  ASSERT_EQ(buyInStates.size(), 2u);
  EXPECT_FALSE(buyInStates[1].handUnfinished);
  EXPECT_EQ(Model().GetState(), engine::TABLE_IN_HAND);
  EXPECT_GT(Model().GetMyPlayer()->GetChips() + Model().GetMyPlayer()->GetRoundBet(), 0.0);
}

TEST_F(StandaloneSessionTest, BustAndClosedBuyInWriteTheBankBack) {
  PreparePosition(kUserLosesAllIn);
  StartFromMenu(engine::GAME_NO_LIMIT);
  ASSERT_TRUE(RunUntilUserActs());
  const double bank = Model().GetMyPlayer()->GetAvailable();
  buyInAnswer = table::BuyInScreen::kCloseId;
  LoadPosition();
  RunUntilNextHand();
  ASSERT_TRUE(MenuShown());
  EXPECT_DOUBLE_EQ(app->GetSettings().GetChips(), bank);
  // Resume offers the buy-in again and a new hand starts once it is taken.
  buyInAnswer = table::BuyInScreen::kOkId;
  Resume();
  EXPECT_EQ(app->GetCurrentScreen(), Screen());
  EXPECT_EQ(Model().GetState(), engine::TABLE_IN_HAND);
}

TEST_F(StandaloneSessionTest, TheShowdownRevealsSeatBySeatAndPaysTheBestHand) {
  PreparePosition(kUserLosesAllIn);
  StartFromMenu(engine::GAME_NO_LIMIT);
  ASSERT_TRUE(RunUntilUserActs());
  LoadPosition();
  const int storedBefore = Hand().GetStoredHandLogCount();
  bool pictured = false;
  const bool stored = RunUntilAHandIsStored(storedBefore, [&] {
    if (!pictured && Screen()->IsPayoutPending() && Model().GetPlayer(2)->AreCardsShown()) {
      driver.SaveScreen("standalone_showdown");
      pictured = true;
    }
  });
  EXPECT_TRUE(pictured);
  ASSERT_TRUE(stored);
  const std::vector<std::u16string> lines = LastStoredHandLines();
  auto has = [&](std::u16string_view start) {
    for (const std::u16string& line : lines) {
      if (line.starts_with(start)) return true;
    }
    return false;
  };
  // The user's own cards were face up all along and get no line of their own.
  EXPECT_FALSE(has(u"0 showed"));
  EXPECT_TRUE(has(u"2 showed [As,Ah], "));
  EXPECT_TRUE(has(u"2 won"));
  // Lost everything in play: the buy-in came before the next hand.
  EXPECT_EQ(buyInStates.size(), 2u);
}

TEST_F(StandaloneSessionTest, AHandWonWithoutAShowdownNamesOnlyTheWinnersCards) {
  PreparePosition(kUserFacesAllIn);
  StartFromMenu(engine::GAME_FIXED_LIMIT);
  ASSERT_TRUE(RunUntilUserActs());
  LoadPosition();
  const int storedBefore = Hand().GetStoredHandLogCount();
  TapWidget(*Screen(), table::ids::kFoldButton);
  ASSERT_TRUE(RunUntilAHandIsStored(storedBefore));
  std::vector<std::u16string> shown;
  for (const std::u16string& line : LastStoredHandLines()) {
    if (line.starts_with(u"1 showed")) shown.push_back(line);
  }
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], u"1 showed [2c,3d]");
}

TEST_F(StandaloneSessionTest, ARaiseNobodyCanAnswerRunsTheBoardOut) {
  PreparePosition(kUserFacesAllIn);
  StartFromMenu(engine::GAME_FIXED_LIMIT);
  ASSERT_TRUE(RunUntilUserActs());
  LoadPosition();
  ASSERT_TRUE(UserToAct());
  TapWidget(*Screen(), table::ids::kRaiseButton);
  EXPECT_TRUE(Screen()->IsPayoutPending());
  EXPECT_FALSE(UserToAct());
  for (int card = 0; card < engine::kBoardSize; ++card)
    EXPECT_TRUE(engine::IsRealCard(Hand().BoardCards()[static_cast<std::size_t>(card)])) << card;
}

TEST_F(StandaloneSessionTest, TimersEndWithTheTableScreen) {
  StartFromMenu(engine::GAME_FIXED_LIMIT);
  ASSERT_TRUE(RunUntilUserActs());
  TapWidget(*Screen(), table::ids::kCallButton);
  // A computer player's move is due when the screen goes.
  ToolbarCommand(table::kToolbarMainMenu);
  app->SetTableScreen(nullptr);
  // Past every period of the table's timers: nothing may reach the deleted screen.
  driver.RunFor(120000);
  EXPECT_TRUE(MenuShown());
}

}  // namespace
}  // namespace standalone_tests
