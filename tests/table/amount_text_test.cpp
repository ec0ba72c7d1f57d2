/*
 * Checks the texts made from amounts of money: seat amounts are cut to whole cents, plain ones are
 * rounded, and seat amounts below zero or too large are held at a limit.
 */
#include "table/amount_text.h"

#include <gtest/gtest.h>

namespace {

struct AmountCase {
  double amount;
  const char16_t* seat;
  const char16_t* plain;
};

TEST(AmountText, SeatAmountsAreCutToCentsAndPlainOnesRounded) {
  // 12.349 tells the two rules apart: $12.34 at the seat, $12.35 plain.
  const AmountCase cases[] = {
      {0.0, u"$0.00", u"$0.00"},      {0.005, u"$0.00", u"$0.01"},
      {0.004, u"$0.00", u"$0.00"},    {12.3456, u"$12.34", u"$12.35"},
      {12.349, u"$12.34", u"$12.35"}, {12.35, u"$12.35", u"$12.35"},
      {12.5, u"$12.50", u"$12.50"},   {1000.0, u"$1000.00", u"$1000.00"},
  };
  for (const AmountCase& c : cases) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(table::SeatAmountText(c.amount), c.seat);
    EXPECT_EQ(table::PlainAmountText(c.amount), c.plain);
  }
}

TEST(AmountText, NegativeSeatAmountShowsZeroWithoutSign) {
  EXPECT_EQ(table::SeatAmountText(-3.0), u"$0.00");
}

TEST(AmountText, SeatAmountsFollowTheSlidersWholeCentsRule) {
  // The same amounts the history shows rounded show their cents at the seat too.
  EXPECT_EQ(table::SeatAmountText(351.9 - 5e-9), u"$351.90");
  // In binary, 0.57 * 100 comes out just under 57, so a bare cut would show $0.56.
  EXPECT_EQ(table::SeatAmountText(0.57), u"$0.57");
  // The cap is 2 to the power 53 cents, 9007199254740992, up to which a double holds each whole
  // number exactly.
  EXPECT_EQ(table::SeatAmountText(1e300), u"$90071992547409.92");
  EXPECT_EQ(table::CentsAmountText(2'147'483'647), u"$21474836.47");
  EXPECT_EQ(table::CentsAmountText(-5), u"$0.00");
}

}  // namespace
