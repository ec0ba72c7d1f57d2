/*
 * Checks how a screen deals with the messages that reach it: keys, volume, rotation, painting,
 * focus, network events and quitting. Messages come in two ways, through the driver as real input
 * or posted messages, or through Send, which calls the screen's handler directly and shows what
 * became of the handled flag. The effects are read from the test app and its screen, from the
 * canvas, or from the platform's volume and registry.
 */
#include "game/screen_base.h"

#include <gtest/gtest.h>

#include "framework/app/application.h"
#include "framework/audio/key_click.h"
#include "framework/ui/messages.h"
#include "platform/audio.h"
#include "platform/registry.h"
#include "platform/window.h"
#include "tests/game/shell_test_app.h"
#include "tests/support/probes.h"

namespace game_tests {
namespace {

using framework::MSG_NET_EVENT;
using framework::MSG_ROTATION;
using framework::MSG_SHOW;

class ScreenBaseTest : public ShellScreenTest {
 protected:
  test_support::MessageLog log;
  // The flag goes in with a value the test chooses and comes back as the handler left it, so a
  // message that was ignored can be told from one that was answered.
  std::int32_t Send(std::uint32_t message, framework::WPARAM wParam, std::int32_t handled = 0) {
    app.screen->OnScreenEvent(App(), message, wParam, 0, &handled);
    return handled;
  }
};

TEST_F(ScreenBaseTest, EachHardwareKeyReachesItsOperationOnPressAndRelease) {
  const struct {
    SDL_Keycode key;
    const char* operation;
  } cases[] = {
      {SDLK_RIGHT, "OnKeyRight"}, {SDLK_LEFT, "OnKeyLeft"},     {SDLK_UP, "OnKeyUp"},
      {SDLK_DOWN, "OnKeyDown"},   {SDLK_RETURN, "OnKeyEnter"},  {SDLK_F1, "OnSoftKey1"},
      {SDLK_F2, "OnSoftKey2"},    {SDLK_ESCAPE, "OnKeyEscape"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation);
    // The calls add up on the screen, so they are cleared to leave just the press, 1, and the
    // release, 0, of this key.
    app.screen->calls.clear();
    driver.PressKey(c.key);
    EXPECT_EQ(app.screen->calls, (std::vector<KeyCall>{{c.operation, 1}, {c.operation, 0}}));
  }
  EXPECT_FALSE(app.IsSuspended());
}

TEST_F(ScreenBaseTest, KeysOutsideTheTableLeaveTheHandledFlagAsItCame) {
  for (const framework::WPARAM key : {framework::WPARAM{'A'}, framework::WPARAM{platform::VK_SPACE},
                                      framework::WPARAM{platform::VK_BACK}}) {
    // The 7 is neither 0 nor 1, so it comes back only if the handler did not write the flag at
    // all.
    EXPECT_EQ(Send(platform::WM_KEYDOWN, key, 7), 7);
    EXPECT_EQ(Send(platform::WM_KEYUP, key, 7), 7);
  }
  EXPECT_TRUE(app.screen->calls.empty());
}

TEST_F(ScreenBaseTest, TalkEndAndF18MinimiseOnPressAndOnRelease) {
  for (const std::uint32_t key : {platform::VK_F3, platform::VK_F4, platform::VK_F18}) {
    SCOPED_TRACE(key);
    for (const std::uint32_t message : {platform::WM_KEYDOWN, platform::WM_KEYUP}) {
      EXPECT_EQ(Send(message, key), 1);
      EXPECT_TRUE(app.IsSuspended());
      // Resuming after each message makes sure the next check sees a suspension of its own and not
      // the last one.
      app.SuspendResume(false);
    }
  }
  EXPECT_TRUE(app.screen->calls.empty());
}

TEST_F(ScreenBaseTest, TheWindowsKeyIsTakenOnPressAndMinimisesOnRelease) {
  EXPECT_EQ(Send(platform::WM_KEYDOWN, platform::VK_LWIN), 1);
  EXPECT_FALSE(app.IsSuspended());
  EXPECT_EQ(Send(platform::WM_KEYUP, platform::VK_LWIN), 1);
  EXPECT_TRUE(app.IsSuspended());
}

TEST_F(ScreenBaseTest, VolumeKeysStepTheVolumeOnPressAndLeaveTheReleaseUnhandled) {
  std::uint32_t before = 0;
  platform::GetWaveVolume(nullptr, &before);
  EXPECT_EQ(Send(platform::WM_KEYDOWN, platform::VK_F7), 1);
  std::uint32_t lowered = 0;
  platform::GetWaveVolume(nullptr, &lowered);
  // Only the low 16 bits, one channel, are compared. A step is 10922, a sixth of the full range:
  // 65535 goes down to 54613, and anything up to 10922 stops at 0. The step up is capped at 0xFFFF
  // in the same way.
  EXPECT_EQ(lowered & 0xFFFF, (before & 0xFFFF) > 10922 ? (before & 0xFFFF) - 10922 : 0);
  EXPECT_EQ(Send(platform::WM_KEYUP, platform::VK_F7), 0);

  EXPECT_EQ(Send(platform::WM_KEYDOWN, platform::VK_F6), 1);
  std::uint32_t raised = 0;
  platform::GetWaveVolume(nullptr, &raised);
  EXPECT_EQ(raised & 0xFFFF, std::min<std::uint32_t>((lowered & 0xFFFF) + 10922, 0xFFFF));
  EXPECT_EQ(Send(platform::WM_KEYUP, platform::VK_F6), 0);
}

TEST_F(ScreenBaseTest, RotationZeroMeansTheLandscapeOrientation) {
  Send(MSG_ROTATION, 0);
  EXPECT_EQ(app.GetOrientation(), 1);
}

TEST_F(ScreenBaseTest, ShowReportsTheScreensOwnResult) {
  app.screen->showResult = 1;
  EXPECT_EQ(Send(MSG_SHOW, 0), 1);
  app.screen->showResult = 0;
  // The flag goes in as 1, so the 0 shows that the screen's result is written even when it is
  // zero.
  EXPECT_EQ(Send(MSG_SHOW, 0, 1), 0);
}

TEST_F(ScreenBaseTest, EachNetworkEventMessagePumpsOneEvent) {
  // Two posted messages must pump two events and not be merged into one; the direct send then
  // makes it three.
  framework::PostAppMessage(MSG_NET_EVENT, 0, 0);
  framework::PostAppMessage(MSG_NET_EVENT, 0, 0);
  driver.RunUntilIdle();
  EXPECT_EQ(app.netEventsPumped, 2);
  EXPECT_EQ(Send(MSG_NET_EVENT, 0), 1);
  EXPECT_EQ(app.netEventsPumped, 3);
}

TEST_F(ScreenBaseTest, PaintAndEraseDrawTheScreensWidgets) {
  constexpr std::uint32_t kGold = 0x30B0E0;  // exact in RGB565
  int x = 20;
  for (const std::uint32_t message : {platform::WM_PAINT, platform::WM_ERASEBKGND}) {
    SCOPED_TRACE(message);
    // Each pass adds a new widget at a place of its own, x 20 and then 120, so the second message
    // cannot pass on pixels the first one drew. The point tested is the middle of the 40 by 30
    // widget.
    app.screen->AddWidget(10, new test_support::ProbeWidget(50 + x, x, 80, 40, 30, &log, kGold));
    EXPECT_NE(driver.CanvasPixel(x + 20, 95), kGold);
    EXPECT_EQ(Send(message, 0), 1);
    EXPECT_EQ(driver.CanvasPixel(x + 20, 95), kGold);
    x += 100;
  }
}

TEST_F(ScreenBaseTest, TheKeyClickIsOnWhileTheScreenHasTheFocus) {
  platform::RegKey key = 0;
  ASSERT_EQ(platform::RegCreateKeyEx(platform::HKEY_CURRENT_USER,
                                     u"\\ControlPanel\\Sounds\\Keypress", &key),
            platform::ERROR_SUCCESS);
  // Starting from 0 makes the switch to on visible, and the 99 in mode keeps a failed read from
  // looking like a result.
  platform::RegSetDword(key, u"BeepMode", 0);
  std::uint32_t mode = 99;
  Send(framework::MSG_FOCUS_IN, 0);
  platform::RegQueryDword(key, u"BeepMode", &mode);
  EXPECT_EQ(mode, framework::kKeyClickOn);
  Send(framework::MSG_FOCUS_OUT, 0);
  platform::RegQueryDword(key, u"BeepMode", &mode);
  EXPECT_EQ(mode, 0u);
  platform::RegCloseKey(key);
}

TEST_F(ScreenBaseTest, ThePrivateQuitMessageEndsTheProgram) {
  Send(game::MSG_REQUEST_QUIT, 0);
  // The window is gone only after the message loop has run.
  driver.RunUntilIdle();
  EXPECT_FALSE(platform::IsWindow(framework::GetMainWindow()));
}

TEST_F(ScreenBaseTest, AnIntroMusicThatHasStoppedIsLeftInPlace) {
  // This music was never loaded or started, so it counts as stopped and Escape must not delete it.
  app.introMusic = std::make_unique<framework::BackgroundMusic>();
  driver.PressKey(SDLK_ESCAPE);
  EXPECT_NE(app.introMusic, nullptr);
}

TEST_F(ScreenBaseTest, EscapeStopsAndDeletesAPlayingIntroMusic) {
  app.introMusic = std::make_unique<framework::BackgroundMusic>();
  // Escape deletes only music that is really playing, so the test is skipped where loading or
  // starting the sound fails.
  if (!app.introMusic->LoadResource(143, "SOUND", 2) || !app.introMusic->AppendSegment(0, 2000) ||
      !app.introMusic->StartMusic()) {
    GTEST_SKIP() << "no sound output here";
  }
  driver.PressKey(SDLK_ESCAPE);
  EXPECT_EQ(app.introMusic, nullptr);
}

}  // namespace
}  // namespace game_tests
