/*
 * Feeds raw battery and radio readings through two display functions and checks the results on
 * both sides of the steps where they change.
 */
#include "table/status_levels.h"

#include <gtest/gtest.h>

namespace {

TEST(StatusLevels, BatteryFillAndValueByPercent) {
  struct Case {
    bool reading;
    int percent;
    bool shown;
    bool red;
    int value;
  };
  // 24 and 25 percent share the value 34 and differ only in red; 100 is the last percent shown,
  // and 101 hides the battery even with a reading.
  const Case cases[] = {
      {true, 0, true, true, 34},    {true, 24, true, true, 34},    {true, 25, true, false, 34},
      {true, 49, true, false, 34},  {true, 50, true, false, 67},   {true, 74, true, false, 67},
      {true, 75, true, false, 100}, {true, 100, true, false, 100}, {true, 101, false, false, 0},
      {true, 255, false, false, 0}, {false, 80, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    const table::BatteryDisplay shown = table::BatteryDisplayFor(c.reading, c.percent);
    EXPECT_EQ(shown.shown, c.shown);
    // For a hidden battery, red and value go unchecked, so those rows demand nothing of them.
    if (!c.shown) continue;
    EXPECT_EQ(shown.red, c.red);
    EXPECT_EQ(shown.value, c.value);
  }
}

TEST(StatusLevels, RadioBarByThirdsOfTheSignal) {
  struct Case {
    std::uint32_t level;
    bool off;
    int value;
  };
  // A third of 65535 is 21845, so 21844 still gives 33 and 21845 gives 66.
  const Case cases[] = {{0, true, 0},       {1, false, 33},     {21844, false, 33},
                        {21845, false, 66}, {43689, false, 66}, {43690, false, 100},
                        {65535, false, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    const table::RadioDisplay shown = table::RadioDisplayFor(c.level);
    EXPECT_EQ(shown.off, c.off);
    // Checked for level 0 too: off must come with value 0.
    EXPECT_EQ(shown.value, c.value);
  }
}

}  // namespace
