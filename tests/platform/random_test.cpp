/*
 * Pins the random generator to known values, its range and its separate state in each thread.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(Random, FollowsTheHandheldSequence) {
  platform::SeedRand(1);
  // s = s * 214013 + 2531011; value = (s >> 16) & 0x7FFF
  EXPECT_EQ(platform::Rand(), 41);
  // From seed 1 the first state is 214013 + 2531011 = 2745024, and 2745024 >> 16 gives the 41
  // above.
  EXPECT_EQ(platform::Rand(), 18467);
  EXPECT_EQ(platform::Rand(), 6334);
  platform::SeedRand(12345);
  const int first = platform::Rand();
  platform::SeedRand(12345);
  EXPECT_EQ(platform::Rand(), first);
}

TEST(Random, StaysInRangeAndKeepsOneStatePerThread) {
  platform::SeedRand(7);
  for (int k = 0; k < 10000; ++k) {
    const int v = platform::Rand();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, platform::kRandMax);
  }
  platform::SeedRand(1);
  int other = -1;
  // Were the state shared, the last line would get the third value, 6334, instead of 41.
  std::thread([&] {
    platform::SeedRand(1);
    platform::Rand();
    other = platform::Rand();
  }).join();
  EXPECT_EQ(other, 18467);
  EXPECT_EQ(platform::Rand(), 41);  // the other thread did not move this one
}

}  // namespace
