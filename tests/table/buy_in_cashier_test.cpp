/*
 * Checks the money arithmetic behind the buy-in and deposit sliders and the transfer from a
 * player's bank to the chips in play. A range is computed first, and the slider's start is then
 * derived from it, with dollars for amounts and cents for slider limits.
 */
#include <gtest/gtest.h>

#include "engine/player.h"
#include "table/buy_in_limits.h"

namespace table {
namespace {

struct BuyInCase {
  double bank, inPlay, minBuyIn, maxBuyIn;
  double ceiling;
  bool enabled;
  double start;
};

// The ceiling is the smaller of the bank and the room under the table limit: with 1900 in play and
// a limit of 2000 it is 100. A bank below the minimum disables the range and leaves the ceiling at
// the table's limit.
TEST(BuyInRangeTest, CeilingAndStartFollowBankAndTableLimit) {
  const BuyInCase cases[] = {
      {1000, 300, 0, 2000, 1000, true, 200},   // default fits
      {150, 0, 0, 2000, 150, true, 150},       // default above the bank
      {1000, 1900, 0, 2000, 100, true, 100},   // table limit nearly reached
      {10, 0, 20, 2000, 2000, false, 200},     // bank below the minimum
      {1000, 0, 250, 2000, 1000, true, 250},   // default below the minimum
  };
  for (const BuyInCase& c : cases) {
    SCOPED_TRACE(c.bank);
    BuyInRange range = ComputeBuyInRange(c.bank, c.inPlay, c.minBuyIn, c.maxBuyIn);
    EXPECT_DOUBLE_EQ(range.ceiling, c.ceiling);
    EXPECT_EQ(range.enabled, c.enabled);
    EXPECT_EQ(range.maxCents, static_cast<std::int32_t>(c.ceiling * 100));
    EXPECT_DOUBLE_EQ(ComputeBuyInStart(range, c.minBuyIn, 0.0, true), c.start);
  }
}

TEST(BuyInRangeTest, MovedSliderKeepsItsAmountWithinRange) {
  BuyInRange range = ComputeBuyInRange(1000, 0, 0, 2000);
  EXPECT_DOUBLE_EQ(ComputeBuyInStart(range, 0, 450.0, false), 450.0);
  range = ComputeBuyInRange(300, 0, 0, 2000);
  EXPECT_DOUBLE_EQ(ComputeBuyInStart(range, 0, 450.0, false), 300.0);
}

// The bank is full at 5000. From 4950 the offer is the remaining 50, or 5000 cents; from 4800 it
// starts at 100 although 200 would fit.
TEST(DepositRangeTest, OffersRoomUpToTheFullBank) {
  DepositRange nearlyFull = ComputeDepositRange(4950);
  EXPECT_TRUE(nearlyFull.open);
  EXPECT_EQ(nearlyFull.maxCents, 5000);
  EXPECT_EQ(nearlyFull.valueCents, 5000);
  EXPECT_EQ(ComputeDepositRange(4800).valueCents, 10000);
  EXPECT_FALSE(ComputeDepositRange(5000).open);
}

TEST(StandaloneBuyInTest, DuringAHandWaitsOtherwiseMovesAtOnce) {
  engine::Player player;
  player.SetAvailable(1000);
  player.SetChips(100);
  ApplyStandaloneBuyIn(player, 200, true);
  EXPECT_DOUBLE_EQ(player.GetAvailable(), 1000);
  EXPECT_DOUBLE_EQ(player.GetChips(), 100);
  EXPECT_DOUBLE_EQ(player.GetPendingBuyIn(), 200);

  // The waiting buy-in took nothing from the bank, so this one still starts from 1000 and 100.
  ApplyStandaloneBuyIn(player, 200, false);
  EXPECT_DOUBLE_EQ(player.GetAvailable(), 800);
  EXPECT_DOUBLE_EQ(player.GetChips(), 300);
}

}  // namespace
}  // namespace table
