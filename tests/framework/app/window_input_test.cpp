/*
 * Feeds desktop events to the application, through the driver or straight into SDL's queue, and
 * checks the window messages that come out the other end. The probe screen logs what it receives,
 * and the tests compare that log, mostly reduced to pen and key messages, after the loop has run
 * until idle. The pause test follows input that is swallowed because it wakes the game. The last
 * two tests leave the screen aside and take messages from the queue themselves, to check waiting,
 * range filters and quitting.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "framework/app/application.h"
#include "tests/support/form_app.h"
#include "tests/support/headless_driver.h"
#include "tests/support/probe_screen_test.h"

namespace {

using platform::WM_CHAR;
using platform::WM_KEYDOWN;
using platform::WM_KEYUP;
using platform::WM_LBUTTONDOWN;
using platform::WM_LBUTTONUP;
using platform::WM_MOUSEMOVE;
using test_support::MessageLog;
using test_support::ProbeForm;

constexpr std::int32_t kScreen = test_support::ProbeScreenTest::kScreen;

// What the screen's own handler receives from desktop input.
class DesktopInput : public test_support::ProbeScreenTest {
 protected:
  // Leaves out paints, activation and the like, so that a test can compare the complete list of
  // input messages. It covers everything since the log was last cleared, which is why the loops
  // below clear it for each case.
  std::vector<test_support::Received> Input() const {
    std::vector<test_support::Received> input;
    for (const auto& r : log) {
      if (platform::IsPenMessage(r.message) || platform::IsKeyMessage(r.message))
        input.push_back(r);
    }
    return input;
  }
};

TEST_F(DesktopInput, PenMovesOnlyWhileDownCarryTheButtonAndAreClamped) {
  driver.PenMove(50, 50);  // no hover without the pen down
  driver.PenDown(10, 20);
  driver.PenMove(400, -30);
  driver.PenUp(30, 40);
  driver.PenMove(60, 60);
  driver.RunUntilIdle();
  // Five pen calls give three messages: the move before the press and the one after the release
  // are dropped. The point (400, -30) is pulled to the nearest screen edge and becomes (319, 0).
  // The release carries 0, as the button is no longer down by then.
  const std::vector<test_support::Received> expected = {
      {kScreen, WM_LBUTTONDOWN, platform::MK_LBUTTON, platform::MakePointParam(10, 20)},
      {kScreen, WM_MOUSEMOVE, platform::MK_LBUTTON, platform::MakePointParam(319, 0)},
      {kScreen, WM_LBUTTONUP, 0, platform::MakePointParam(30, 40)},
  };
  EXPECT_EQ(Input(), expected);
}

TEST_F(DesktopInput, OtherButtonsAreNotThePen) {
  SDL_Event event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.button = SDL_BUTTON_RIGHT;
  SDL_PushEvent(&event);
  // Only the type changes, so the release is still one of the right button.
  event.type = SDL_MOUSEBUTTONUP;
  SDL_PushEvent(&event);
  driver.RunUntilIdle();
  EXPECT_TRUE(Input().empty());
}

TEST_F(DesktopInput, KeysBecomeVirtualKeyCodes) {
  // Letters arrive as their capital, so SDLK_a gives 65 and not 97. The volume keys share the
  // codes 117 and 118 with F6 and F7, so a screen cannot tell them apart.
  const struct {
    SDL_Keycode key;
    std::uint32_t vk;
  } cases[] = {{SDLK_LEFT, 37}, {SDLK_UP, 38},  {SDLK_RIGHT, 39},     {SDLK_DOWN, 40},
               {SDLK_F1, 112},  {SDLK_F2, 113}, {SDLK_F3, 114},       {SDLK_F4, 115},
               {SDLK_F6, 117},  {SDLK_F7, 118}, {SDLK_F18, 129},      {SDLK_LGUI, 91},
               {SDLK_a, 'A'},   {SDLK_7, '7'},  {SDLK_VOLUMEUP, 117}, {SDLK_VOLUMEDOWN, 118}};
  for (const auto& c : cases) {
    log.clear();
    driver.PressKey(c.key);
    const auto input = Input();
    ASSERT_EQ(input.size(), 2u) << c.vk;
    EXPECT_EQ(input[0].message, WM_KEYDOWN);
    EXPECT_EQ(input[0].wParam, c.vk);
    EXPECT_EQ(input[1].message, WM_KEYUP);
    EXPECT_EQ(input[1].wParam, c.vk);
  }
}

TEST_F(DesktopInput, ControlKeysAlsoTypeTheirCharacter) {
  const struct {
    SDL_Keycode key;
    std::uint32_t code;
  } cases[] = {{SDLK_RETURN, 13}, {SDLK_KP_ENTER, 13}, {SDLK_ESCAPE, 27}, {SDLK_BACKSPACE, 8}};
  for (const auto& c : cases) {
    log.clear();
    driver.PressKey(c.key);
    // The character comes between press and release. The low bits hold a repeat count of 1, and
    // the release also sets bits 30 and 31 (key was down, key is going up), which makes
    // 0xC0000001.
    const std::vector<test_support::Received> expected = {
        {kScreen, WM_KEYDOWN, c.code, 1},
        {kScreen, WM_CHAR, c.code, 1},
        {kScreen, WM_KEYUP, c.code, 1 | (framework::LPARAM{3} << 30)}};
    EXPECT_EQ(Input(), expected) << c.code;
  }
}

TEST_F(DesktopInput, TypedTextArrivesAsUtf16Characters) {
  // Seven bytes of UTF-8 become four messages. The card is U+1F0A1: less 0x10000 that leaves
  // 0xF0A1, whose upper bits 0x3C give 0xD83C and whose lower ten bits 0xA1 give 0xDCA1. The two
  // halves arrive as separate characters, high one first.
  driver.TypeText("a\xC3\xA9\xF0\x9F\x82\xA1");  // a, e acute, a playing card outside the BMP
  std::vector<platform::WPARAM> characters;
  for (const auto& r : Input()) {
    EXPECT_EQ(r.message, WM_CHAR);
    characters.push_back(r.wParam);
  }
  EXPECT_EQ(characters, (std::vector<platform::WPARAM>{u'a', 0xE9, 0xD83C, 0xDCA1}));
}

TEST_F(DesktopInput, WindowEventsBecomeActivationPaintAndClose) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_EXPOSED;
  SDL_PushEvent(&event);
  driver.RunUntilIdle();
  EXPECT_EQ(test_support::CountOf(log, kScreen, platform::WM_PAINT), 1u);

  // Both events are queued before the loop runs again, and each must still give exactly one
  // message of its own kind.
  for (const auto change : {SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_SIZE_CHANGED}) {
    event.window.event = static_cast<Uint8>(change);
    SDL_PushEvent(&event);
  }
  driver.RunUntilIdle();
  EXPECT_EQ(test_support::CountOf(log, kScreen, platform::WM_SHOWWINDOW), 1u);
  EXPECT_EQ(test_support::CountOf(log, kScreen, platform::WM_SIZE), 1u);

  event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&event);
  driver.RunUntilIdle();
  EXPECT_TRUE(app.IsSuspended());
  event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  SDL_PushEvent(&event);
  driver.RunUntilIdle();
  EXPECT_FALSE(app.IsSuspended());

  // Has to come last, as quitting destroys the main window that the earlier steps need.
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
  driver.RunUntilIdle();
  EXPECT_FALSE(platform::IsWindow(framework::GetMainWindow()));
}

// The game pauses itself by minimising (F3, F4, F18); a desktop without a window manager, or
// one that refuses, leaves the window on screen. It must not look frozen and then replay what
// the player did meanwhile.
TEST_F(DesktopInput, APausedWindowStillShownWakesAtAPressAndDropsWhatCameWhilePaused) {
  // Neither a press posted straight to the message queue nor a pen move wakes the game: it is
  // still suspended after the loop has run. Waking takes a real press from the desktop, as below.
  framework::PostAppMessage(WM_LBUTTONDOWN, platform::MK_LBUTTON, platform::MakePointParam(5, 5));
  app.SuspendResume(true);
  driver.PenMove(20, 20);
  driver.RunUntilIdle();
  ASSERT_TRUE(app.IsSuspended());

  log.clear();
  // This tap is used up by the waking. The screen sees neither its press nor its release, only one
  // paint that redraws the window.
  driver.PenDown(10, 20);
  driver.PenUp(10, 20);
  driver.RunUntilIdle();
  EXPECT_FALSE(app.IsSuspended());
  EXPECT_TRUE(Input().empty());
  EXPECT_EQ(test_support::CountOf(log, kScreen, platform::WM_PAINT), 1u);

  // A key wakes it as well, and neither its character nor its release is left over.
  app.SuspendResume(true);
  driver.KeyDown(SDLK_RETURN);
  driver.TypeText("x");
  driver.KeyUp(SDLK_RETURN);
  driver.RunUntilIdle();
  EXPECT_FALSE(app.IsSuspended());
  EXPECT_TRUE(Input().empty());

  // Input works normally again after the wake. The log was not cleared since the key, but it held
  // no input then, so the tap must be all there is.
  driver.Tap(30, 40);
  const std::vector<test_support::Received> expected = {
      {kScreen, WM_LBUTTONDOWN, platform::MK_LBUTTON, platform::MakePointParam(30, 40)},
      {kScreen, WM_LBUTTONUP, 0, platform::MakePointParam(30, 40)},
  };
  EXPECT_EQ(Input(), expected);
}

TEST_F(DesktopInput, PostsFromOtherThreadsWakeABlockedWait) {
  platform::SetIdleWaitHook(nullptr);  // a real wait, with nothing else to wake it
  std::thread poster([] {
    // The delay gives the main thread time to be blocked in GetMessage before the post comes. If
    // the post were earlier, the message would simply be found in the queue.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    framework::PostAppMessage(framework::MSG_NET_EVENT, 42, 0);
  });
  platform::Message message;
  ASSERT_EQ(platform::GetMessage(&message, nullptr, 0, 0), 1);
  poster.join();
  EXPECT_EQ(message.message, framework::MSG_NET_EVENT);
  EXPECT_EQ(message.wParam, 42u);
}

TEST_F(DesktopInput, QuitIsStickyAndPeekWithRangesTakesOnlyThoseMessages) {
  framework::PostAppMessage(framework::MSG_NET_EVENT, 1, 0);
  framework::PostAppMessage(platform::WM_PAINT, 0, 0);
  framework::PostAppMessage(framework::MSG_NET_EVENT, 2, 0);
  platform::Message message;
  // First and last of the range are the same, so the loop takes both network events and steps over
  // the paint that was posted between them. The unfiltered peek afterwards must still find that
  // paint.
  while (platform::PeekMessage(&message, nullptr, framework::MSG_NET_EVENT,
                               framework::MSG_NET_EVENT, platform::PM_REMOVE)) {
  }
  ASSERT_TRUE(platform::PeekMessage(&message, nullptr, 0, 0, platform::PM_REMOVE));
  EXPECT_EQ(message.message, platform::WM_PAINT);

  framework::PostAppMessage(platform::WM_PAINT, 0, 0);
  platform::PostQuitMessage(0);
  // The paint was posted before the quit, yet the very first call already returns 0, and so do the
  // next two. Quitting overtakes what is waiting and is not used up by being read.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(platform::GetMessage(&message, nullptr, 0, 0), 0);
  EXPECT_EQ(message.message, platform::WM_QUIT);
}

}  // namespace
