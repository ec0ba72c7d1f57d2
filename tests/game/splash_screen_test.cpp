/*
 * Follows the splash screen from its first paint to the main menu: the fade and progress bar, the
 * end after five seconds, and the input that does or does not end it. The fixture runs the whole
 * application on virtual time, so durations can be checked to within a few milliseconds. Bar
 * pixels on the canvas are compared with the bitmap from a separately loaded skin bank.
 */
#include "game/splash_screen.h"

#include <gtest/gtest.h>

#include "framework/app/application.h"
#include "graphics/skin_bank.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "tests/game/running_app.h"

namespace game_tests {
namespace {

using game::SplashScreen;

class SplashTest : public RunningAppTest {
 protected:
  void SetUp() override {
    // Read before the base class starts the application, because the start-up itself uses up time
    // on the fade and the bar.
    startTick_ = platform::GetTickCount();
    RunningAppTest::SetUp();
  }

  bool SplashShows() {
    return app->GetSplashScreen() != nullptr &&
           app->GetCurrentScreen() == app->GetSplashScreen();
  }
  bool MenuShows() {
    return app->GetMainMenu() != nullptr && app->GetCurrentScreen() == app->GetMainMenu();
  }
  // Virtual time since just before the start-up showed the splash.
  std::uint32_t SinceStart() const { return platform::GetTickCount() - startTick_; }

  std::uint32_t startTick_ = 0;
};

TEST_F(SplashTest, FirstPaintFadesInAndFillsTheBar) {
  ASSERT_TRUE(SplashShows());
  auto* splash = static_cast<SplashScreen*>(app->GetSplashScreen());
  EXPECT_EQ(splash->GetProgress(), 100);
  // Eleven fade steps of 10 ms and six bar steps of 55 ms ran before the rest of the start-up.
  EXPECT_GE(SinceStart(), 110u + 6u * 55u);

  SkinBank bank;
  ASSERT_EQ(bank.LoadSkinBank(SplashScreen::kSkinBank), 1);
  int x = 0;
  int y = 0;
  ASSERT_TRUE(bank.GetSkinPosition("wndSplashProgress", x, y));
  Bitmap* bar = bank.GetSkinBitmap("wndSplashProgress");
  // The last column of the bar; matching it as well as the first shows that the bar is full.
  const int right = x + bar->GetLogicalWidth() - 1;
  EXPECT_EQ(driver.CanvasPixel(x, y + 1), bar->GetPixel(0, 1));
  EXPECT_EQ(driver.CanvasPixel(right, y + 1), bar->GetPixel(bar->GetLogicalWidth() - 1, 1));
  driver.SaveScreen("splash");
}

TEST_F(SplashTest, BarShowsTheProgressFromItsLeftEdge) {
  auto* splash = static_cast<SplashScreen*>(app->GetSplashScreen());
  ASSERT_NE(splash, nullptr);
  SkinBank bank;
  bank.LoadSkinBank(SplashScreen::kSkinBank);
  int x = 0;
  int y = 0;
  bank.GetSkinPosition("wndSplashProgress", x, y);
  Bitmap* bar = bank.GetSkinBitmap("wndSplashProgress");
  const int width = bar->GetLogicalWidth();

  splash->SetProgress(0);
  splash->Draw(app->GetDisplayCanvas());
  // With no progress the bar must not cover even its first column.
  const std::uint32_t empty = driver.CanvasPixel(x, y + 1);
  EXPECT_NE(empty, bar->GetPixel(0, 1));
  splash->SetProgress(50);
  splash->Draw(app->GetDisplayCanvas());
  EXPECT_EQ(driver.CanvasPixel(x, y + 1), bar->GetPixel(0, 1));
  // At 50 the columns up to width / 2 - 1 are drawn. With a width of 200 that means 0 to 99, and
  // column 100 still shows the frame.
  EXPECT_EQ(driver.CanvasPixel(x + width / 2 - 1, y + 1), bar->GetPixel(width / 2 - 1, 1));
  EXPECT_EQ(driver.CanvasPixel(x + width / 2, y + 1), driver.CanvasPixel(x + width - 1, y + 1))
      << "the right half stays as the frame shows it";
}

TEST_F(SplashTest, EndsOnItsOwnAfterFiveSeconds) {
  // The subtraction below is unsigned and would wrap to a huge run time if the start-up had taken
  // longer.
  ASSERT_LT(SinceStart(), 4990u);
  driver.RunFor(4990 - SinceStart());
  EXPECT_TRUE(SplashShows());
  // Moves from 4990 to 5010 ms, across the end at 5000.
  driver.RunFor(20);
  EXPECT_TRUE(MenuShows());
  EXPECT_EQ(app->GetSplashScreen(), nullptr);
  EXPECT_FALSE(app->HasWidgetTimer(framework::WidgetTimerId(1, SplashScreen::kEndTimer)));
}

TEST_F(SplashTest, TapsAndVolumeKeysLeaveItWhileTheVolumeKeysStillWork) {
  std::uint32_t before = 0;
  platform::GetWaveVolume(nullptr, &before);
  driver.Tap(160, 120);
  driver.Tap(10, 230);
  driver.PressKey(SDLK_F7);
  std::uint32_t lowered = 0;
  platform::GetWaveVolume(nullptr, &lowered);
  driver.PressKey(SDLK_F6);
  std::uint32_t raised = 0;
  platform::GetWaveVolume(nullptr, &raised);
  EXPECT_TRUE(SplashShows());
  // The comparison uses the low 16 bits, which hold one channel's volume.
  EXPECT_LT(lowered & 0xFFFF, before & 0xFFFF);
  EXPECT_GT(raised & 0xFFFF, lowered & 0xFFFF);
}

// A press or a release alone ends it, whatever the key.
class SplashKeyTest : public SplashTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SplashKeyTest, AnyOtherKeyEndsItAndTheSplashGoesOnceTheLoopIsIdle) {
  const bool press = GetParam();
  // A lone press and a lone release use different keys, so neither half of a key stroke may depend
  // on the other.
  if (press) {
    driver.KeyDown(SDLK_LEFT);
  } else {
    driver.KeyUp(SDLK_ESCAPE);
  }
  driver.RunUntilIdle();
  EXPECT_TRUE(MenuShows());
  EXPECT_EQ(app->GetSplashScreen(), nullptr);
  // The ended splash is deleted at the next idle; input after it reaches only the menu.
  app->OnIdle(0);
  driver.PressKey(SDLK_RETURN);
  // Longer than the five seconds of the splash, so an end timer left running would fire within
  // this time.
  driver.RunFor(6000);
  EXPECT_TRUE(MenuShows());
}

INSTANTIATE_TEST_SUITE_P(PressOrRelease, SplashKeyTest, ::testing::Bool());

}  // namespace
}  // namespace game_tests
