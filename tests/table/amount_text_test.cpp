#include "table/amount_text.h"

#include <gtest/gtest.h>

namespace {

struct AmountCase {
  double amount;
  const char16_t* seat;
  const char16_t* plain;
};

TEST(AmountText, SeatAmountsAreCutToCentsAndPlainOnesRounded) {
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

TEST(AmountText, WholeCentsCutButKeepAmountsStoredJustBelowThem) {
  EXPECT_EQ(table::WholeCents(0.57), 57);
  EXPECT_EQ(table::WholeCents(4950.0 + 0.1 + 0.2), 495030);
  EXPECT_EQ(table::WholeCents(12.349), 1234);
  EXPECT_EQ(table::WholeCents(0.0), 0);
}

}  // namespace
