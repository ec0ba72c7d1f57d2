/*
 * Starts a headless application for screen tests and logs the key operations its screen receives.
 * Input from the driver reaches RecordingScreen, which notes each key operation and then runs the
 * default; SetUp clears the logs, so a test sees just its own input.
 */
#include "tests/game/shell_test_app.h"

#include "game/bitmap_font_table.h"

namespace game_tests {

std::uint8_t RecordingScreen::Record(const char* operation, std::uint8_t press) {
  calls.push_back({operation, press});
  return 0;
}

#define RECORDED(Operation)                                                                  \
  std::uint8_t RecordingScreen::Operation(framework::Application* app, std::uint8_t press) { \
    Record(#Operation, press);                                                               \
    return ScreenBase::Operation(app, press);                                                \
  }
RECORDED(OnKeyRight)
RECORDED(OnKeyLeft)
RECORDED(OnKeyUp)
RECORDED(OnKeyDown)
RECORDED(OnKeyEnter)
RECORDED(OnSoftKey1)
RECORDED(OnSoftKey2)
RECORDED(OnKeyWindows)
RECORDED(OnKeyEscape)
RECORDED(OnVolumeUp)
RECORDED(OnVolumeDown)
#undef RECORDED

std::int32_t RecordingScreen::OnShow(framework::Application*) { return showResult; }

// The factory must run after construction: the initializer of screen sets it to null once the base
// is built, which would erase an earlier pointer.
ShellTestApp::ShellTestApp() : FormApp([this] { return screen = new RecordingScreen; }) {
  // The interface bank is loaded before the fonts are registered from it.
  uiSkins_.LoadSkinBank(102);
  backgroundSkins_.LoadSkinBank(141);
  game::RegisterBitmapFonts(fonts_, uiSkins_);
}

void ShellScreenTest::SetUp() {
  ASSERT_TRUE(driver.Start(app));
  ASSERT_NE(app.screen, nullptr);
  // The first input after a long pause repaints; take it here.
  driver.Tap(0, 0);
  driver.RunUntilIdle();
  app.screen->calls.clear();
  app.effects.clear();
}

void ShellScreenTest::TearDown() {
  if (HasFailure() && driver.Running()) {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    // Suite and test name form the picture's name, so failures do not overwrite each other.
    driver.SaveScreen(std::string(info->test_suite_name()) + "." + info->name());
  }
}

}  // namespace game_tests
