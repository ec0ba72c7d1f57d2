/*
 * Checks how dollar amounts held as doubles become whole cents, and which amounts are accepted at
 * all. WholeCents gives a wide count and SliderCents one held within 32 bits, so they agree up to
 * 21,474,836.47 and part above it.
 */
#include "engine/money.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(WholeCents, CutButKeepAmountsStoredJustBelowThem) {
  const struct {
    double amount;
    std::int64_t cents;
  } cases[] = {
      {0.0, 0},
      {0.57, 57},                          // 56.99999... cents as stored
      {4950.0 + 0.1 + 0.2, 495030},        // sums of tenths land a hair off
      {351.9 - 5e-9, 35190},               // a hair below its cent
      {12.349, 1234},                      // cut, not rounded
      {507.7675, 50776},                   // a computer player's tenth of a cent
      {-0.57, -57},
      {21'474'836.47, 2'147'483'647},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::WholeCents(c.amount), c.cents) << c.amount;
    EXPECT_EQ(engine::SliderCents(c.amount), c.cents) << c.amount;
  }
}

TEST(WholeCents, AmountsBeyondEveryCountSaturateInsteadOfOverflowing) {
  // 3e7 dollars is 3e9 cents, too many for 32 bits but not for 64. 1e308 already overflows to
  // infinity when multiplied by 100, so the limit must hold for that too.
  const double huge[] = {3e7, 1e300, 1e308, std::numeric_limits<double>::infinity()};
  for (double amount : huge) {
    EXPECT_GT(engine::WholeCents(amount), 2'147'483'647) << amount;
    EXPECT_EQ(engine::SliderCents(amount), 2'147'483'647) << amount;
    EXPECT_EQ(engine::SliderCents(-amount), -2'147'483'647 - 1) << amount;
  }
  // This ceiling is 2 to the 53rd, up to which a double holds every whole number exactly.
  EXPECT_EQ(engine::WholeCents(1e300), 9'007'199'254'740'992);
  EXPECT_EQ(engine::WholeCents(std::nan("")), 0);
}

TEST(AcceptedAmount, IsFiniteNotNegativeAndCountable) {
  EXPECT_TRUE(engine::IsAcceptedAmount(0.0));
  EXPECT_TRUE(engine::IsAcceptedAmount(5000.0));
  // The limit itself is accepted; 21,474,836.48 below is one cent beyond a signed 32-bit count.
  EXPECT_TRUE(engine::IsAcceptedAmount(engine::kMaxAmount));
  for (double refused : {-0.01, 21'474'836.48, 3e7, 1e300, std::nan(""),
                         std::numeric_limits<double>::infinity()}) {
    EXPECT_FALSE(engine::IsAcceptedAmount(refused)) << refused;
  }
}

}  // namespace
