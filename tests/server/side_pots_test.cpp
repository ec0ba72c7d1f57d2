/*
 * Follows chips from the bets of a round to the seats that win them. SidePots::Collect takes the
 * bets with the flags of the seats still in, splits them into pots by all-in level and takes the
 * house cut. AwardPots then shares such pots out by hand strength and dealer seat. The last test
 * checks the raise ranges separately, as a table of spots. Amounts are in cents.
 */
#include "server/side_pots.h"

#include <gtest/gtest.h>

#include "server/betting_rules.h"
#include "server/showdown.h"

namespace club {
namespace {

using engine::GAME_FIXED_LIMIT;
using engine::GAME_NO_LIMIT;

// Seats count from 0, and one that isn't listed stays false, so the result can be compared whole
// with a pot's eligible seats.
SeatFlags Seats(std::initializer_list<int> seats) {
  SeatFlags flags{};
  for (int seat : seats) flags[static_cast<std::size_t>(seat)] = true;
  return flags;
}

TEST(SidePots, AllInLevelsOpenPotsInOrder) {
  SidePots pots(GAME_FIXED_LIMIT);
  SeatAmounts bets{1'000, 3'000, 5'000, 5'000, 5'000};
  pots.Collect(bets, Seats({0, 1, 2, 3, 4}));
  ASSERT_EQ(pots.Pots().size(), 3u);
  // Levels 10.00, 30.00 and 50.00 give 5 x 10.00, 4 x 20.00 and 3 x 20.00. Adding the rake back
  // keeps these sums independent of the cut.
  EXPECT_EQ(pots.Pots()[0].amount + pots.Pots()[0].rake, 5'000);
  EXPECT_EQ(pots.Pots()[1].amount + pots.Pots()[1].rake, 8'000);
  EXPECT_EQ(pots.Pots()[2].amount + pots.Pots()[2].rake, 6'000);
  EXPECT_EQ(pots.Pots()[1].eligible, Seats({1, 2, 3, 4}));
  // Collect empties the bets it was given, which is why later tests fill them again before the
  // next round.
  EXPECT_EQ(bets, SeatAmounts{});
  EXPECT_EQ(pots.Total() + pots.HouseCut(), 19'000);
}

TEST(SidePots, AFoldedBetStaysInThePotOfItsLevel) {
  SidePots pots(GAME_NO_LIMIT);
  SeatAmounts bets{2'000, 5'000, 5'000};
  pots.Collect(bets, Seats({1, 2}));
  // Seat 0's 20.00 opens no level of its own, because its flag isn't set; 20.00 + 50.00 + 50.00
  // make one pot.
  ASSERT_EQ(pots.Pots().size(), 1u);
  EXPECT_EQ(pots.Pots()[0].amount + pots.HouseCut(), 12'000);
}

TEST(SidePots, ChipsNobodyStillInMatchedGoWithTheTopPot) {
  // Seat 0 raised to 20.00 and left; seats 1 and 2 are all in for 5.00 and 8.00.
  SidePots pots(GAME_NO_LIMIT);
  SeatAmounts bets{2'000, 500, 800};
  pots.Collect(bets, Seats({1, 2}));
  // The first pot takes 3 x 5.00. The second takes 2 x 3.00 plus the 12.00 that seat 0 bet above
  // the highest level, 18.00 in all.
  ASSERT_EQ(pots.Pots().size(), 2u);
  EXPECT_EQ(pots.Pots()[1].eligible, Seats({2}));
  EXPECT_EQ(pots.Total() + pots.HouseCut(), 3'300);
}

TEST(SidePots, HouseCutFollowsTheStakesAndTakesOnlyTheIncrease) {
  SidePots fixed(GAME_FIXED_LIMIT);
  SeatAmounts bets{3'000, 3'000};
  fixed.Collect(bets, Seats({0, 1}));
  EXPECT_EQ(fixed.HouseCut(), 250);  // 60.00 is not above 60
  bets = {175, 175};
  // The first cut left 57.50, and 3.50 more makes the 61.00. Taking 0.50 from that leaves 60.50 in
  // the pot and 3.00 cut in total.
  fixed.Collect(bets, Seats({0, 1}));
  EXPECT_EQ(fixed.Total(), 6'050);  // 61.00: another 0.50 is cut
  EXPECT_EQ(fixed.HouseCut(), 300);

  SidePots small(GAME_NO_LIMIT);
  bets = {50, 50, 50};
  small.Collect(bets, Seats({0, 1, 2}));
  EXPECT_EQ(small.HouseCut(), 10);  // 1.50 with three in: a dime

  SidePots capped(GAME_NO_LIMIT);
  bets = {2'500, 2'500, 2'500, 2'500, 2'500, 2'500};
  capped.Collect(bets, Seats({0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(capped.HouseCut(), 300);  // 7.50 capped at 3.00 with six in

  // A pot with a single seat in it pays no cut, whatever its size.
  SidePots alone(GAME_NO_LIMIT);
  bets = {10'000};
  alone.Collect(bets, Seats({0}));
  EXPECT_EQ(alone.HouseCut(), 0);
}

TEST(Showdown, EqualHandsSplitAndTheOddCentGoesFirstAfterTheDealer) {
  const engine::HandResult pair(
      engine::hand_strength::Make(engine::HAND_ONE_PAIR, {10, 10, 9, 8, 7}), 0);
  SeatHands hands;
  hands[2] = pair;
  hands[5] = pair;
  std::vector<ClubPot> pots{{1'001, 0, Seats({2, 5})}};
  // Seats are visited upwards from the one after the dealer and wrap round, so 5 comes before 2
  // and gets the cent left over from 2 x 5.00.
  const auto awards = AwardPots(pots, hands, 3);
  ASSERT_EQ(awards.size(), 1u);
  ASSERT_EQ(awards[0].size(), 2u);
  EXPECT_EQ(awards[0][0].seat, 5);  // first after the dealer at seat 3
  EXPECT_EQ(awards[0][0].amount, 501);
  EXPECT_EQ(awards[0][1].amount, 500);
}

TEST(Showdown, EachPotGoesToTheBestHandOpenToIt) {
  const engine::HandResult best(engine::hand_strength::Make(engine::HAND_FLUSH, {}), 0);
  const engine::HandResult second(engine::hand_strength::Make(engine::HAND_STRAIGHT, {}), 0);
  SeatHands hands;
  hands[0] = best;  // all in for the main pot only
  hands[1] = second;
  // Seat 1 takes the second pot with the weaker hand, since the flush in seat 0 isn't eligible
  // there.
  std::vector<ClubPot> pots{{3'000, 0, Seats({0, 1})}, {2'000, 0, Seats({1})}};
  const auto awards = AwardPots(pots, hands, 0);
  EXPECT_EQ(awards[0][0].seat, 0);
  EXPECT_EQ(awards[1][0].seat, 1);
}

TEST(BettingRules, RaisesByStake) {
  const Stakes fixed = StakesFor(GAME_FIXED_LIMIT);
  const Stakes noLimit = StakesFor(GAME_NO_LIMIT);
  const Stakes potLimit = StakesFor(engine::GAME_POT_LIMIT);
  const struct {
    // Held by reference, so the named stakes above must outlive the table of cases.
    const Stakes& stakes;
    BettingSpot spot;
    RaiseRange range;
  } cases[] = {
      {fixed, {engine::STREET_FLOP, 500, 500, 10'000, 0, 1'000}, {true, 500, 500}},
      {fixed, {engine::STREET_TURN, 0, 0, 10'000, 0, 1'000}, {true, 1'000, 1'000}},
      {fixed, {engine::STREET_TURN, 1'000, 1'000, 10'000, 4, 1'000}, {false, 0, 0}},
      {fixed, {engine::STREET_TURN, 1'000, 500, 700, 1, 1'000}, {true, 200, 200}},
      {noLimit, {engine::STREET_PREFLOP, 200, 150, 1'000, 0, 300}, {true, 200, 850}},
      {noLimit, {engine::STREET_FLOP, 0, 0, 1'000, 0, 300}, {true, 1, 1'000}},
      {noLimit, {engine::STREET_FLOP, 200, 75, 100, 0, 300}, {true, 25, 25}},
      {noLimit, {engine::STREET_FLOP, 200, 100, 100, 0, 300}, {false, 0, 0}},
      {potLimit, {engine::STREET_FLOP, 100, 50, 10'000, 0, 450}, {true, 100, 500}},
  };
  // Having 10.00 with 1.50 to call leaves 8.50 as the no-limit maximum. When less than the minimum
  // is left, both ends shrink to it: 1.00 less 0.75 gives 25. The pot-limit maximum is 4.50 +
  // 0.50. A refused raise must have both ends at 0.
  for (const auto& c : cases) {
    const RaiseRange range = RaiseRangeFor(c.stakes, c.spot);
    EXPECT_EQ(range.allowed, c.range.allowed);
    EXPECT_EQ(range.min, c.range.min);
    EXPECT_EQ(range.max, c.range.max);
  }
}

}  // namespace
}  // namespace club
