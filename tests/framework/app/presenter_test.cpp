#include <gtest/gtest.h>

#include "framework/app/application.h"
#include "graphics/canvas.h"
#include "platform/clock.h"
#include "tests/support/probe_screen_test.h"

namespace {

using Presenting = test_support::ProbeScreenTest;

TEST_F(Presenting, DrawingShowsAFrameAtMostEvery16Milliseconds) {
  Canvas* canvas = app.GetDisplayCanvas();
  driver.RunUntilIdle();
  const std::uint32_t shown = platform::PresentedFrameCount();
  canvas->FillRect(0, 0, 10, 10, 0xFF, 0xFF, 100);
  canvas->FillRect(20, 0, 10, 10, 0xFF, 0xFF, 100);
  EXPECT_EQ(platform::PresentedFrameCount(), shown);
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
  platform::AdvanceVirtualTime(100);
  driver.RunUntilIdle();
  EXPECT_EQ(platform::PresentedFrameCount(), shown);
}

}  // namespace
