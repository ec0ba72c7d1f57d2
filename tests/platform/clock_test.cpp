/*
 * Checks the platform clock in two modes: a virtual one, where Sleep moves the tick count and the
 * calendar together, and the real one. The virtual clock is process-wide state, so the fixture
 * switches back after its tests.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

namespace {

class VirtualClockTest : public testing::Test {
 protected:
  void TearDown() override { platform::UseRealClock(); }
};

TEST_F(VirtualClockTest, SleepAdvancesTicksAndWallClock) {
  const platform::SystemTime utc{2006, 12, 0, 31, 23, 59, 59, 500};
  platform::UseVirtualClock(0xFFFFFF00u, utc, 90);
  EXPECT_EQ(platform::GetTickCount(), 0xFFFFFF00u);
  // 0xFFFFFF00 + 0x200 passes 2^32 and leaves 0x100, while the wall clock still moves forward by
  // 512 ms into the new year.
  platform::Sleep(0x200);  // the tick count wraps
  EXPECT_EQ(platform::GetTickCount(), 0x100u);

  const platform::SystemTime now = platform::GetSystemTime();
  EXPECT_EQ(now.year, 2007);
  EXPECT_EQ(now.month, 1);
  EXPECT_EQ(now.day, 1);
  EXPECT_EQ(now.hour, 0);
  EXPECT_EQ(now.second, 0);
  EXPECT_EQ(now.milliseconds, 12);  // 500 + 512 - 1000
  EXPECT_EQ(now.dayOfWeek, 1);      // a Monday

  // The offset is in minutes: 00:00 UTC plus 90 gives 01:30.
  const platform::SystemTime local = platform::GetLocalTime();
  EXPECT_EQ(local.hour, 1);
  EXPECT_EQ(local.minute, 30);
}

TEST_F(VirtualClockTest, LeapDaysAndNegativeOffsets) {
  // The weekday passed in is 0, yet Thursday comes back, so it is derived from the date.
  platform::UseVirtualClock(0, {2024, 2, 0, 29, 0, 10, 0, 0}, -60);
  EXPECT_EQ(platform::GetSystemTime().dayOfWeek, 4);  // Thursday
  const platform::SystemTime local = platform::GetLocalTime();
  EXPECT_EQ(local.month, 2);
  EXPECT_EQ(local.day, 28);
  EXPECT_EQ(local.hour, 23);
  EXPECT_EQ(local.minute, 10);
}

TEST(RealClock, GivesPlausibleTimes) {
  const platform::SystemTime now = platform::GetSystemTime();
  EXPECT_GE(now.year, 2024);
  EXPECT_GE(now.month, 1);
  EXPECT_LE(now.month, 12);
  const std::uint32_t before = platform::GetTickCount();
  platform::Sleep(5);
  EXPECT_GE(platform::GetTickCount() - before, 5u);
}

}  // namespace
