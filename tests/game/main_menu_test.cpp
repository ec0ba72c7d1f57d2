#include <gtest/gtest.h>

#include <memory>

#include "framework/ui/picture.h"
#include "game/screen_base.h"
#include "game/screen_fade.h"
#include "graphics/skin_bank.h"
#include "platform/clock.h"
#include "tests/game/shell_test_app.h"

namespace {

using game_tests::ShellScreenTest;

// One colour channel (red in the low byte).
int Red(std::uint32_t colour) { return static_cast<int>(colour & 0xFF); }

class ScreenFadeTest : public ShellScreenTest {
 protected:
  // A screen with the full background picture that was never shown.
  std::unique_ptr<game::ScreenBase> UnshownScreen() {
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
  EXPECT_EQ(platform::GetTickCount() - start, 110u);
  // Drawn although not shown yet, to its last column and row.
  const std::uint32_t shown = driver.CanvasPixel(160, 120);
  EXPECT_NE(shown, 0u);
  EXPECT_EQ(driver.CanvasPixel(319, 239),
            app.GetBackgroundSkins()->GetSkinBitmap("wndBackgroundAll")->GetPixel(319, 239));

  const int halves[] = {50};
  game::FadeForm(*screen, halves, 0);
  EXPECT_NEAR(Red(driver.CanvasPixel(160, 120)), Red(shown) / 2, 2);

  game::FadeForm(*screen, game::kFadeToBlack, 5);
  EXPECT_EQ(driver.CanvasPixel(0, 0), 0u);
  EXPECT_EQ(driver.CanvasPixel(319, 239), 0u);
}

}  // namespace
