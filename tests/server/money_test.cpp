/*
 * Pins the conversion between whole cents and decimal text in both directions, with a null
 * optional as the answer to text that is refused.
 */
#include "server/money.h"

#include <gtest/gtest.h>

namespace club {
namespace {

TEST(Money, FormatsTwoDecimals) {
  EXPECT_EQ(FormatCents(0), "0.00");
  EXPECT_EQ(FormatCents(5), "0.05");
  EXPECT_EQ(FormatCents(20000), "200.00");
  EXPECT_EQ(FormatCents(-1234), "-12.34");
}

// Exactly half a cent goes up, so 0.005 gives 1, while 0.0049999 is 0.49999 of a cent and gives 0.
TEST(Money, ReadsDecimalTextToTheNearestCent) {
  const struct {
    const char* text;
    std::optional<Cents> cents;
  } cases[] = {
      {"200.0000000000", 20000}, {"0.10", 10}, {"2.5", 250}, {"7", 700}, {".25", 25},
      {"0.005", 1},  // rounds half up
      {"0.0049999", 0},
      {"", std::nullopt}, {".", std::nullopt}, {"-1.00", std::nullopt},
      {"1e3", std::nullopt}, {"12,50", std::nullopt}, {" 5", std::nullopt},
      {"nan", std::nullopt}, {"99999999999999999999", std::nullopt},
      {"10000000.01", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseCents(c.text), c.cents) << c.text;
}

}  // namespace
}  // namespace club
