#include "tests/game/shell_test_app.h"

#include "graphics/bitmap_font.h"

namespace game_tests {

namespace {

constexpr const char* kCaptionGlyphs = "ABCDEFGHIJKLMNOPQRSTUVWXYZ-0123456789./ ";
constexpr const char* kSmallAvatarGlyphs =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890!@"
    "#$%^&*()-+\\/,.<>{}[]:;\"'`? ";

void RegisterStripFont(FontRegistry& fonts, SkinBank& skins, const std::string& name,
                       const char* glyphs, Colour separator) {
  const std::string entry = "font" + name;
  Colour key = kNoColourKey;
  skins.GetSkinColourKey(entry, key);
  fonts.RegisterFont(
      name, std::make_unique<GlyphStripFont>(skins.GetSkinBitmap(entry), glyphs, separator, key));
}

}  // namespace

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

ShellTestApp::ShellTestApp() : FormApp([this] { return screen = new RecordingScreen; }) {
  uiSkins_.LoadSkinBank(102);
  backgroundSkins_.LoadSkinBank(141);
  RegisterStripFont(fonts_, uiSkins_, "SmallAvatar", kSmallAvatarGlyphs, 0x000000);
  RegisterStripFont(fonts_, uiSkins_, "ToolbarNormal", kCaptionGlyphs, 0x0000F8);
  RegisterStripFont(fonts_, uiSkins_, "ToolbarPushed", kCaptionGlyphs, 0x0000F8);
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
    driver.SaveScreen(std::string(info->test_suite_name()) + "." + info->name());
  }
}

}  // namespace game_tests
