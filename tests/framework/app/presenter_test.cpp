/*
 * Draws on the application's canvas, lets the message loop run until idle, then compares the
 * window surface with the driver's screen or looks at the count of presented frames. A draw may
 * only leave a frame pending: it reaches the window with a later draw once 16 ms have passed, or
 * when the message queue is about to wait. The counting tests therefore start from an idle queue,
 * so that no earlier frame is still due, and run on virtual time.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "framework/app/application.h"
#include "graphics/canvas.h"
#include "platform/clock.h"
#include "platform/linux/panel_enlarge.h"
#include "platform/linux/presenter.h"
#include "platform/window.h"
#include "tests/support/probe_screen_test.h"
#include "tests/support/window_surface_check.h"

namespace {

// A headless window is not enlarged unless asked; these tests ask, as the enlargement is what
// they check.
class Presenting : public test_support::ProbeScreenTest {
 protected:
  void SetUp() override {
    // Set before the base SetUp, so that whatever that creates already sees the scale. The last
    // argument replaces a value already in the environment.
    setenv("POKER_SCALE", "3", 1);
    ProbeScreenTest::SetUp();
  }
  // Left set, the variable would make the Unasked test skip itself when it runs later in the same
  // process.
  void TearDown() override { unsetenv("POKER_SCALE"); }
};

using test_support::Picture;
using test_support::WindowPixelsUnlike;

TEST_F(Presenting, TheWindowShowsThePictureEnlargedAfterEveryPartialFrame) {
  // At scale 1 the comparisons below would say nothing about the enlargement, so the test ends
  // here if the setting did not take.
  ASSERT_EQ(platform::WindowScale(), 3);
  Canvas* canvas = app.GetDisplayCanvas();
  canvas->FillRect(0, 0, 319, 239, 0x336699, 0x336699, 100);
  driver.RunUntilIdle();
  EXPECT_EQ(WindowPixelsUnlike(driver.Screen()), 0);

  // Small changes in the corners and the middle, each shown on its own.
  struct Spot {
    int x, y, w, h;
    Colour colour;
  };
  for (const Spot& spot : {Spot{0, 0, 4, 4, 0xFF0000}, Spot{315, 235, 4, 4, 0x00FF00},
                           Spot{100, 80, 51, 23, 0x0000FF}, Spot{0, 230, 319, 9, 0xFFFFFF}}) {
    // Running idle after each fill gives each spot a frame of its own, and the whole window is
    // compared, so damage outside the spot shows as well.
    canvas->FillRect(spot.x, spot.y, spot.w, spot.h, spot.colour, spot.colour, 50);
    driver.RunUntilIdle();
    EXPECT_EQ(WindowPixelsUnlike(driver.Screen()), 0) << spot.x << ", " << spot.y;
  }
}

using Unasked = test_support::ProbeScreenTest;

TEST_F(Unasked, AHeadlessWindowShowsThePictureAtItsOwnSize) {
  if (std::getenv("POKER_SCALE") != nullptr) GTEST_SKIP() << "POKER_SCALE is set";
  app.GetDisplayCanvas()->FillRect(30, 40, 200, 100, 0xC08040, 0xC08040, 100);
  driver.RunUntilIdle();
  SDL_Surface* window = platform::detail::WindowSurface();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->w, Picture::kWidth);
  EXPECT_EQ(WindowPixelsUnlike(driver.Screen()), 0);
}

// Also while the game is paused and draws nothing: a paused window that stays on screen (no
// window manager to minimise it) would otherwise keep what covered it.
TEST_F(Presenting, AnUncoveredWindowGetsTheWholePictureAgain) {
  for (const bool paused : {false, true}) {
    // The colour differs between the rounds so that the second draw changes the picture too.
    app.GetDisplayCanvas()->FillRect(10, 10, 100, 100, paused ? 0x00FF00 : 0xFFFFFF, 0, 100);
    driver.RunUntilIdle();
    app.SuspendResume(paused);
    SDL_Surface* window = platform::detail::WindowSurface();
    ASSERT_NE(window, nullptr);
    // What the desktop lost while something covered the window.
    std::memset(window->pixels, 0x5A, static_cast<std::size_t>(window->pitch) * window->h);
    // The canvas has not changed since the last frame, so showing only changed parts would leave
    // the 0x5A bytes in place. This event alone has to bring the whole picture back.
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&exposed);
    driver.RunUntilIdle();
    EXPECT_EQ(WindowPixelsUnlike(driver.Screen()), 0) << paused;
  }
}

TEST_F(Presenting, DrawingShowsAFrameAtMostEvery16Milliseconds) {
  Canvas* canvas = app.GetDisplayCanvas();
  driver.RunUntilIdle();
  const std::uint32_t shown = platform::PresentedFrameCount();
  canvas->FillRect(0, 0, 10, 10, 0xFF, 0xFF, 100);
  canvas->FillRect(20, 0, 10, 10, 0xFF, 0xFF, 100);
  EXPECT_EQ(platform::PresentedFrameCount(), shown);
  // The two fills above fell within 16 ms of the last frame and stay pending. After this step the
  // fill at x 40 shows one frame, and the fill at x 60 is too early again.
  platform::AdvanceVirtualTime(16);
  canvas->FillRect(40, 0, 10, 10, 0xFF, 0xFF, 100);
  EXPECT_EQ(platform::PresentedFrameCount(), shown + 1);
  canvas->FillRect(60, 0, 10, 10, 0xFF, 0xFF, 100);
  EXPECT_EQ(platform::PresentedFrameCount(), shown + 1);
}

TEST_F(Presenting, PendingFrameIsShownBeforeTheQueueWaits) {
  Canvas* canvas = app.GetDisplayCanvas();
  driver.RunUntilIdle();
  canvas->FillRect(0, 0, 10, 10, 0xFF, 0xFF, 100);
  const std::uint32_t shown = platform::PresentedFrameCount();
  platform::SetTimer(framework::GetMainWindow(), 1, 500, &framework::Application::TimerProc);
  const std::uint32_t start = platform::GetTickCount();
  platform::Message message;
  ASSERT_EQ(platform::GetMessage(&message, nullptr, 0, 0), 1);  // waits for the tick
  EXPECT_EQ(message.message, platform::WM_TIMER);
  EXPECT_EQ(platform::GetTickCount() - start, 500u);  // virtual time jumped to it
  EXPECT_EQ(platform::PresentedFrameCount(), shown + 1);
  platform::KillTimer(framework::GetMainWindow(), 1);
}

TEST_F(Presenting, NothingIsShownWithoutAChange) {
  driver.RunUntilIdle();
  const std::uint32_t shown = platform::PresentedFrameCount();
  // Far more than the 16 ms between frames, so only the lack of a change can hold a frame back.
  platform::AdvanceVirtualTime(100);
  driver.RunUntilIdle();
  EXPECT_EQ(platform::PresentedFrameCount(), shown);
}

}  // namespace
