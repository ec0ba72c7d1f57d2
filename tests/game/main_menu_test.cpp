/*
 * Checks screen fades, the seating of a standalone game, the main menu and the intro music. The
 * fade tests draw a screen of their own and read canvas pixels, and the seating tests call the
 * model code directly with no program running. The menu tests begin after the splash screen, tap
 * widgets by id and then look at the current screen, the table screen and the table model. Where a
 * tap opens a question, its answer has to be set up before the tap. The intro tests end the splash
 * themselves, so that settings can be changed before the menu is first shown.
 */
#include "game/main_menu_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "engine/bot_player.h"
#include "engine/game_table.h"
#include "framework/audio/background_music.h"
#include "framework/audio/volume_fade.h"
#include "framework/ui/button.h"
#include "framework/ui/picture.h"
#include "game/message_box_dialog.h"
#include "game/options_screen.h"
#include "game/screen_base.h"
#include "game/screen_fade.h"
#include "game/settings.h"
#include "game/standalone_players.h"
#include "graphics/skin_bank.h"
#include "platform/clock.h"
#include "platform/resources.h"
#include "platform/window.h"
#include "tests/game/running_app.h"
#include "tests/game/shell_test_app.h"

namespace game_tests {
namespace {

using game::MainMenuScreen;

// One colour channel (red in the low byte).
int Red(std::uint32_t colour) { return static_cast<int>(colour & 0xFF); }

// Fades are tested on a bare screen, so the pixels depend on the background picture and the fade
// alone.
class ScreenFadeTest : public ShellScreenTest {
 protected:
  // A screen with the full background picture that was never shown.
  std::unique_ptr<game::ScreenBase> UnshownScreen() {
    // The screen covers the full 320 by 240 canvas, which lets the tests read its last pixel at
    // (319, 239).
    auto screen = std::make_unique<game::ScreenBase>(5, 0, 0, 320, 240, nullptr);
    Bitmap* background = app.GetBackgroundSkins()->GetSkinBitmap("wndBackgroundAll");
    screen->AddWidget(1, new framework::Picture(2, 0, 0, 320, 240, background, screen.get()));
    return screen;
  }
};

TEST_F(ScreenFadeTest, EndsOnTheLastOpacityOfBlackAndPausesAfterEachStep) {
  auto screen = UnshownScreen();
  ASSERT_FALSE(screen->IsShown());
  const std::uint32_t start = platform::GetTickCount();
  game::FadeForm(*screen, game::kFadeFromBlack, 10);
  // A pause of 10 ms after each step, the last one included, makes 110 ms for eleven steps. The
  // exact match needs a clock that drawing does not move on.
  EXPECT_EQ(platform::GetTickCount() - start, 110u);
  // Drawn although not shown yet, to its last column and row.
  const std::uint32_t shown = driver.CanvasPixel(160, 120);
  EXPECT_NE(shown, 0u);
  // Equality with the bitmap's own pixel shows that the last step leaves no trace of black.
  EXPECT_EQ(driver.CanvasPixel(319, 239),
            app.GetBackgroundSkins()->GetSkinBitmap("wndBackgroundAll")->GetPixel(319, 239));

  // A fade of a single step at 50, with no pause, leaves the half-dimmed picture on the canvas.
  // The tolerance of 2 allows for rounding in the colour conversion and in the halving.
  const int halves[] = {50};
  game::FadeForm(*screen, halves, 0);
  EXPECT_NEAR(Red(driver.CanvasPixel(160, 120)), Red(shown) / 2, 2);

  game::FadeForm(*screen, game::kFadeToBlack, 5);
  EXPECT_EQ(driver.CanvasPixel(0, 0), 0u);
  EXPECT_EQ(driver.CanvasPixel(319, 239), 0u);
}

TEST(StandalonePlayers, NamesAreShortAndTheTemperamentsFollowTheRows) {
  // Indexed by row, so changing the order of the computer players breaks this test even when the
  // set of players stays the same.
  const int botTypes[] = {2, 2, 3, 1, 2, 3, 1, 1, 3, 3, 1, 2};
  const auto rows = game::ComputerPlayerRows();
  ASSERT_EQ(rows.size(), std::size(botTypes));
  std::set<std::u16string_view> names;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].botType, botTypes[i]) << i;
    EXPECT_FALSE(rows[i].name.empty());
    EXPECT_LE(rows[i].name.size(), engine::kNameLength);
    names.insert(rows[i].name);
  }
  // Equal names collapse in the set, so a smaller size means that two rows share a name.
  EXPECT_EQ(names.size(), rows.size());
}

TEST(StandalonePlayers, UserAtSeatZeroAndSevenRowsDrawnUntilFree) {
  game::Settings settings;
  settings.SetChips(1234.5);
  settings.SetAvatarIndex(6);
  settings.SetStakeType(2);
  // Taken rows are drawn again, and draws wrap onto the twelve rows.
  const std::vector<int> draws = {5, 5, 17, 0, 12, 24, 11, 3, 3, 3, 9, 30, 7};
  // Traced through the draws: 5 seats row 5; 5 and 17 (17 - 12 = 5) are taken; 0 seats row 0; 12
  // and 24 wrap to 0 and are taken; 11 and 3 are seated; two more 3s are taken; 9 is seated, 30
  // wraps to 6, and 7 fills the last seat.
  const int rowOfSeat[] = {5, 0, 11, 3, 9, 6, 7};
  std::size_t next = 0;
  const auto table =
      game::MakeStandaloneTableModel(settings, nullptr, [&] { return draws.at(next++); });
  // Drawing stops as soon as seven rows are found. One draw too many would throw from at(), and
  // one too few would leave next short of the end.
  EXPECT_EQ(next, draws.size());
  EXPECT_FALSE(table->IsOnline());
  EXPECT_EQ(table->GetHandState().GetGameType(), 2);
  EXPECT_EQ(table->GetMySeat(), 0);

  const engine::Player* user = table->GetPlayer(0);
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(user->GetName(), u"You");
  EXPECT_EQ(user->GetKind(), engine::KIND_HUMAN);
  EXPECT_EQ(user->GetAvailable(), 1234.5);
  EXPECT_EQ(user->GetStatsIndex(), 0);
  EXPECT_EQ(user->GetPictureIndex(), 6);

  const auto rows = game::ComputerPlayerRows();
  for (int seat = 1; seat < game::kStandaloneSeats; ++seat) {
    SCOPED_TRACE(seat);
    const int row = rowOfSeat[seat - 1];
    // The cast gives null both for an empty seat and for a player of another class, so the assert
    // covers the two cases.
    const auto* bot = dynamic_cast<const engine::BotPlayer*>(table->GetPlayer(seat));
    ASSERT_NE(bot, nullptr);
    EXPECT_EQ(bot->GetSeat(), seat);
    EXPECT_EQ(bot->GetKind(), engine::KIND_COMPUTER);
    EXPECT_EQ(bot->GetName(), rows[static_cast<std::size_t>(row)].name);
    EXPECT_EQ(bot->GetBotType(), rows[static_cast<std::size_t>(row)].botType);
    // Index 0 belongs to the user, so the rows are shifted by one: row 5 has index 6.
    EXPECT_EQ(bot->GetStatsIndex(), row + 1);
  }
}

// Every test starts on the main menu with no game made yet. A failed assert in SetUp keeps the
// test body from running with a null menu.
class MainMenuTest : public RunningAppTest {
 protected:
  void SetUp() override {
    RunningAppTest::SetUp();
    menu = EndSplash();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(app->GetCurrentScreen(), menu);
  }

  // Resume's pixels above the button it overlaps.
  std::vector<std::uint32_t> ResumePixels() {
    std::vector<std::uint32_t> pixels;
    // Stops at row 64 because the standalone button starts at row 65 and is drawn over Resume's
    // lower edge. A change in these pixels is therefore a change in Resume itself.
    for (int y = 37; y < 65; ++y)
      for (int x = 65; x < 65 + 190; ++x) pixels.push_back(driver.CanvasPixel(x, y));
    return pixels;
  }
  framework::Button* Resume() {
    // The cast is unchecked, so this id must stay that of a Button.
    return static_cast<framework::Button*>(menu->FindWidget(MainMenuScreen::kResumeId));
  }
  // Starts a standalone game from the menu while none runs, then comes back to the menu.
  void StartGameAndReturn() {
    // A running game would bring up a question here, which is why none may exist yet. A failed
    // assert leaves only this helper, and the calling test goes on.
    TapWidget(*menu, MainMenuScreen::kStandaloneId);
    ASSERT_NE(app->GetTableScreen(), nullptr);
    app->ShowMainMenu();
    driver.RunUntilIdle();
  }

  // Kept across visits to the table: the tests go on tapping it after ShowMainMenu, so the program
  // has to show this same object again.
  MainMenuScreen* menu = nullptr;
};

TEST_F(MainMenuTest, OverlappingButtonsAreHitOnTheHigherLayer) {
  driver.SaveScreen("main_menu");
  // The first case is a shared row: Resume covers rows 37 to 68 and the standalone item starts at
  // 65, so y 66 lies in both. The item on the higher layer must win even over a disabled one.
  const struct {
    int y;
    std::int32_t id;
  } cases[] = {
      {66, MainMenuScreen::kStandaloneId},  // under the disabled Resume
      {94, MainMenuScreen::kOnlineId},
      {122, MainMenuScreen::kOnlineId},
      {150, MainMenuScreen::kHelpId},
      {178, MainMenuScreen::kHelpId},
      {200, MainMenuScreen::kExitId},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.y);
    const framework::Widget* hit = menu->HitTest({160, c.y});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetId(), c.id);
  }
}

// Each item shows a button body under its words, in every state; the words never take on the
// transparent colour (a dimmed caption blended with it turned pink).
TEST_F(MainMenuTest, ItemsReadAsButtonsNormalPressedAndDisabled) {
  constexpr int kLeft = 65;
  // The mean brightness of columns 22-39 of an item, over rows first to last - 1.
  const auto brightness = [&](int top, int first, int last) {
    int sum = 0;
    for (int y = top + first; y < top + last; ++y) {
      for (int x = kLeft + 22; x < kLeft + 40; ++x) {
        const std::uint32_t c = driver.CanvasPixel(x, y);
        // A pixel counts as the mean of its three channels, from 0 for black to 255 for white.
        sum += static_cast<int>((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF)) / 3;
      }
    }
    // The 18 is the number of columns summed, 22 to 39, and must change together with the loop's
    // bounds.
    return sum / ((last - first) * 18);
  };
  // Beside the words, on the body, against the clear rows above it.
  const auto bodyStandsOut = [&](int top) {
    // Compares rows 18 to 27 with rows 5 to 11 of the same item. The margin of 15 keeps small
    // shifts in the background from passing as a body.
    return brightness(top, 18, 28) > brightness(top, 5, 12) + 15;
  };
  // A pixel counts as tinted when red and blue both exceed green by more than 16: (200, 100, 200)
  // does, (60, 50, 60) does not. One such pixel is enough.
  const auto keyTinted = [&](int top) {
    for (int y = top; y < top + 32; ++y) {
      for (int x = kLeft; x < kLeft + 190; ++x) {
        const std::uint32_t c = driver.CanvasPixel(x, y);
        const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
        if (r > g + 16 && b > g + 16) return true;
      }
    }
    return false;
  };
  ASSERT_TRUE(Resume()->IsDisabled());
  EXPECT_TRUE(bodyStandsOut(37)) << "disabled";
  EXPECT_FALSE(keyTinted(37)) << "disabled";
  // Reads from row 80 on, clear of Resume, which reaches down to row 68.
  const auto standalone = [&] {
    std::vector<std::uint32_t> pixels;
    for (int y = 65 + 15; y < 65 + 32; ++y)
      for (int x = kLeft; x < kLeft + 190; ++x) pixels.push_back(driver.CanvasPixel(x, y));
    return pixels;
  };
  EXPECT_TRUE(bodyStandsOut(65)) << "normal";
  // Taken before the pen goes down, as the picture that the pressed state must differ from.
  const std::vector<std::uint32_t> normal = standalone();

  driver.PenDown(160, 65 + 24);
  driver.RunUntilIdle();
  EXPECT_TRUE(bodyStandsOut(65)) << "pressed";
  EXPECT_FALSE(keyTinted(65)) << "pressed";
  EXPECT_NE(standalone(), normal);
  // The pen moves off the item before it is lifted, so the press ends without starting a game,
  // which would replace the menu.
  driver.PenMove(5, 230);
  driver.PenUp(5, 230);  // let go outside: no click
  driver.RunUntilIdle();
  EXPECT_EQ(app->GetCurrentScreen(), menu);
}

TEST_F(MainMenuTest, ResumeIsDimmedAndDisabledUntilAGameExists) {
  EXPECT_TRUE(Resume()->IsDisabled());
  // Kept for comparison with the enabled look, since the disabled flag alone would not show that
  // the button is drawn differently.
  const std::vector<std::uint32_t> dimmed = ResumePixels();
  TapWidget(*menu, MainMenuScreen::kResumeId);
  EXPECT_EQ(app->GetCurrentScreen(), menu);

  StartGameAndReturn();
  EXPECT_FALSE(Resume()->IsDisabled());
  EXPECT_NE(ResumePixels(), dimmed);
  TapWidget(*menu, MainMenuScreen::kResumeId);
  EXPECT_EQ(app->GetCurrentScreen(), app->GetTableScreen());
}

TEST_F(MainMenuTest, StandaloneSeatsTheUserAndSevenDifferentComputerPlayers) {
  app->GetSettings().SetChips(2500.0);
  TapWidget(*menu, MainMenuScreen::kStandaloneId);
  // One tap makes exactly one table; no question comes up because no game is running.
  EXPECT_EQ(tablesMade, 1);
  ASSERT_NE(app->GetTableScreen(), nullptr);
  EXPECT_EQ(app->GetCurrentScreen(), app->GetTableScreen());

  const engine::GameTable* table = app->GetTableModel();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->GetMyPlayer(), table->GetPlayer(0));
  EXPECT_EQ(table->GetPlayer(0)->GetName(), u"You");
  EXPECT_EQ(table->GetPlayer(0)->GetAvailable(), 2500.0);
  // Names stand in for the players here: seven different names in the set mean that no row was
  // seated twice.
  std::set<std::u16string> names;
  for (int seat = 1; seat < game::kStandaloneSeats; ++seat) {
    ASSERT_NE(table->GetPlayer(seat), nullptr);
    EXPECT_EQ(table->GetPlayer(seat)->GetKind(), engine::KIND_COMPUTER);
    names.insert(table->GetPlayer(seat)->GetName());
  }
  EXPECT_EQ(names.size(), 7u);
}

TEST_F(MainMenuTest, NewGameOverARunningOneIsAskedFirst) {
  StartGameAndReturn();
  // Kept as plain addresses to show that answering NO leaves the same objects in place.
  const engine::GameTable* model = app->GetTableModel();
  const framework::Form* screen = app->GetTableScreen();

  AnswerNextQuestion(*menu, game::IDNO);
  TapWidget(*menu, MainMenuScreen::kStandaloneId);
  EXPECT_EQ(question, platform::LoadString(16));
  EXPECT_EQ(app->GetTableModel(), model);
  EXPECT_EQ(app->GetTableScreen(), screen);
  EXPECT_EQ(app->GetCurrentScreen(), menu);
  EXPECT_EQ(tablesMade, 1);

  AnswerNextQuestion(*menu, game::IDYES);
  TapWidget(*menu, MainMenuScreen::kStandaloneId);
  // The count proves that a new game was made. Comparing pointers would not, as a new model may be
  // placed at the old one's address.
  EXPECT_EQ(tablesMade, 2);
  EXPECT_NE(app->GetTableScreen(), nullptr);
  EXPECT_EQ(app->GetCurrentScreen(), app->GetTableScreen());
}

TEST_F(MainMenuTest, OptionsAndHelpLeaveARunningGameAloneAndOnlineAsksFirst) {
  StartGameAndReturn();
  const engine::GameTable* model = app->GetTableModel();
  const framework::Form* screen = app->GetTableScreen();
  const std::int32_t actions = menu->GetActionCount();
  AnswerNextQuestion(*menu, game::IDNO);
  // The options run over the menu until BACK.
  driver.WhenIdle([this] {
    auto* options = dynamic_cast<game::OptionsScreen*>(menu->GetActiveChild());
    ASSERT_NE(options, nullptr);
    TapWidget(*options, game::OptionsScreen::kBackId);
  });
  // Online has to come first: the prepared NO is meant for its question, and the callback needs
  // the options screen as the menu's active child when it runs.
  for (std::int32_t id : {MainMenuScreen::kOnlineId, MainMenuScreen::kOptionsId,
                          MainMenuScreen::kHelpId}) {
    TapWidget(*menu, id);
    driver.RunUntilIdle();
  }
  EXPECT_EQ(question, platform::LoadString(16));
  // The count rises by three, so the online tap counts as an action although it was answered NO.
  EXPECT_EQ(menu->GetActionCount(), actions + 3);
  EXPECT_EQ(app->GetTableModel(), model);
  EXPECT_EQ(app->GetTableScreen(), screen);
  EXPECT_EQ(app->GetCurrentScreen(), menu);

  // Going online ends the game (the login screen is not made in this program).
  AnswerNextQuestion(*menu, game::IDYES);
  TapWidget(*menu, MainMenuScreen::kOnlineId);
  EXPECT_EQ(app->GetTableModel(), nullptr);
  EXPECT_EQ(app->GetTableScreen(), nullptr);
}

TEST_F(MainMenuTest, ExitAnsweredNoKeepsTheMenuAndEndsTheIntro) {
  // Without this the later null check would prove nothing, as there might have been no intro to
  // end.
  ASSERT_NE(app->GetIntroMusic(), nullptr);
  AnswerNextQuestion(*menu, game::IDNO);
  TapWidget(*menu, MainMenuScreen::kExitId);
  EXPECT_EQ(question, platform::LoadString(18));
  EXPECT_EQ(app->GetIntroMusic(), nullptr);
  EXPECT_EQ(app->GetCurrentScreen(), menu);
  EXPECT_TRUE(platform::IsWindow(framework::GetMainWindow()));

  StartGameAndReturn();
  AnswerNextQuestion(*menu, game::IDNO);
  TapWidget(*menu, MainMenuScreen::kExitId);
  // A running game changes the wording: string 19 is asked instead of 18.
  EXPECT_EQ(question, platform::LoadString(19));
  EXPECT_EQ(app->GetCurrentScreen(), menu);
}

TEST_F(MainMenuTest, ExitAnsweredYesFadesOutAndClosesTheProgram) {
  AnswerNextQuestion(*menu, game::IDYES);
  TapWidget(*menu, MainMenuScreen::kExitId);
  EXPECT_EQ(app->GetCurrentScreen(), nullptr);
  EXPECT_FALSE(platform::IsWindow(framework::GetMainWindow()));
  // The canvas can still be read after the window is gone, and its middle is black from the fade.
  EXPECT_EQ(driver.CanvasPixel(160, 120), 0u);
}

// The intro depends on the first showing of the run only.
class IntroMusicTest : public RunningAppTest {};

TEST_F(IntroMusicTest, PlaysAtTheFirstShowingAndNeverAgain) {
  // The test relies on sound being on by default; with it off there would be no intro to wait for.
  ASSERT_TRUE(app->GetSettings().IsSoundOn());
  game::MainMenuScreen* menu = EndSplash();
  ASSERT_NE(menu, nullptr);
  framework::BackgroundMusic* music = app->GetIntroMusic();
  ASSERT_NE(music, nullptr);
  TapWidget(*menu, MainMenuScreen::kHelpId);
  // From here on the music pointer must not be followed, as the program no longer holds the
  // object.
  EXPECT_EQ(app->GetIntroMusic(), nullptr);
  app->ShowMainMenu();
  driver.RunUntilIdle();
  EXPECT_EQ(app->GetIntroMusic(), nullptr);
}

// The first tap of a run ends the intro: its fade must not hold the tap's screen back.
TEST_F(IntroMusicTest, TheFirstActionGoesOnWhileTheIntroFadesOut) {
  game::MainMenuScreen* menu = EndSplash();
  ASSERT_NE(menu, nullptr);
  framework::BackgroundMusic* music = app->GetIntroMusic();
  ASSERT_NE(music, nullptr);
  // The music object exists even when it cannot play. With nothing to fade, the timing below would
  // pass without testing anything.
  if (music->IsStopped()) GTEST_SKIP() << "no sound output here";
  const std::uint32_t start = platform::GetTickCount();
  TapWidget(*menu, MainMenuScreen::kHelpId);
  EXPECT_EQ(app->GetIntroMusic(), nullptr);
  // Not one step of the fade held the tap up.
  EXPECT_LT(platform::GetTickCount() - start, framework::kFadeStepMs);
}

TEST_F(IntroMusicTest, SoundOffAtTheFirstShowingKeepsTheRunSilent) {
  // Has to come before EndSplash, which shows the menu for the first time and so decides on the
  // intro.
  app->GetSettings().SetSoundOn(false);
  game::MainMenuScreen* menu = EndSplash();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(app->GetIntroMusic(), nullptr);
  // Turning the sound on and showing the menu again does not make up for the missed intro.
  app->GetSettings().SetSoundOn(true);
  app->ShowMainMenu();
  driver.RunUntilIdle();
  EXPECT_EQ(app->GetIntroMusic(), nullptr);
}

}  // namespace
}  // namespace game_tests
