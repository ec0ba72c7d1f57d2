/*
 * Plays whole hands through HandDriver and checks the chips, the log lines and the final table
 * state. FullHands lets computer players run many hands in each game type and looks for balance;
 * the scripted tests seat players with known stacks, give the driver a policy and follow one or
 * two hands exactly. A fresh driver puts the dealer on seat 5, so at a full table seats 6 and 7
 * post the blinds and seat 0 acts first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/bot_player.h"
#include "platform/random.h"
#include "tests/engine/hand_driver.h"
#include "tests/engine/table_fixture.h"

namespace engine {
namespace {

using testing::HandDriver;
using testing::TableFixture;

constexpr double kCent = 0.01;

class FullHands : public ::testing::TestWithParam<int> {};

// Eight computer players play many hands: every hand ends, and no chip is made or lost
// except the house cut.
TEST_P(FullHands, ComputerPlayersPlayHandsThatBalance) {
  const int gameType = GetParam();
  GameTable table(8, gameType, false);
  const int types[3] = {BOT_PASSIVE, BOT_NORMAL, BOT_AGGRESSIVE};
  const double stack = gameType == GAME_FIXED_LIMIT ? 100 : 20;
  for (int seat = 0; seat < kSeatCount; ++seat) {
    auto bot = std::make_unique<BotPlayer>(types[seat % 3]);
    bot->SetChips(stack);
    bot->SetStartingChips(stack);
    bot->SetName(u"Bot" + std::u16string(1, u'0' + seat));
    table.SitPlayer(seat, std::move(bot));
  }
  // A fixed seed repeats the same 300 hands on each run, so a failing hand number can be found
  // again.
  platform::SeedRand(99);
  HandDriver driver(table);
  int showdowns = 0;
  int sidePots = 0;
  for (int hand = 0; hand < 300; ++hand) {
    SCOPED_TRACE(hand);
    ASSERT_TRUE(driver.PlayHand());
    // The cut leaves the table, so it is taken off the start; the tolerance of 0.08 is one cent a
    // seat.
    EXPECT_NEAR(driver.ChipsInPlay(), driver.ChipsAtStart() - driver.LastRake(), 8 * kCent);
    EXPECT_GE(driver.LastRake(), 0);
    EXPECT_EQ(table.GetState(), TABLE_HAND_OVER);
    const HandState& state = table.GetHandState();
    EXPECT_EQ(state.GetPot(0).amount, 0);  // paid out and cleared
    for (int seat = 0; seat < kSeatCount; ++seat) {
      EXPECT_GE(table.GetPlayer(seat)->GetChips(), 0);
      EXPECT_EQ(table.GetPlayer(seat)->GetRoundBet(), 0);
    }
    // Both counts read what the finished hand left on the table, so they must come before the next
    // PlayHand.
    showdowns += table.IsWonWithoutShowdown() ? 0 : 1;
    sidePots += state.GetPotCount() > 1 ? 1 : 0;
  }
  // The sample reaches the paths that matter.
  EXPECT_GT(showdowns, 0);
  EXPECT_GT(sidePots, 0);
  EXPECT_GT(table.GetHandState().GetStoredHandLogCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(AllGames, FullHands,
                         ::testing::Values(GAME_FIXED_LIMIT, GAME_NO_LIMIT, GAME_POT_LIMIT));

// TableFixture is built first, so table_ exists when driver_ takes its reference to it.
class ScriptedHand : public TableFixture {
 protected:
  explicit ScriptedHand(int gameType) : TableFixture(gameType), driver_(table_) {}

  HandDriver driver_;
};

class NoLimitHand : public ScriptedHand {
 protected:
  NoLimitHand() : ScriptedHand(GAME_NO_LIMIT) {}
};

class FixedLimitHand : public ScriptedHand {
 protected:
  FixedLimitHand() : ScriptedHand(GAME_FIXED_LIMIT) {}
};

class PotLimitHand : public ScriptedHand {
 protected:
  PotLimitHand() : ScriptedHand(GAME_POT_LIMIT) {}
};

// More than any stack in these tests: the driver cuts it down to the largest bet the game type and
// the stack allow.
constexpr double kEverything = 1e9;

TEST_F(NoLimitHand, TwoPlayersAllInBeforeTheFlopSeeTheWholeBoard) {
  Seat(0, 50, u"Ann");
  Seat(1, 50, u"Bob");
  table_.SetMySeat(0);
  driver_.SetPolicy([](int, double) { return kEverything; });
  ASSERT_TRUE(driver_.PlayHand());
  EXPECT_TRUE(LogHas(u"Ann went All-In $49.90"));  // the small blind shoves
  EXPECT_TRUE(LogHas(u"Bob went All-In $49.75"));  // the big blind calls all in
  for (const Card& card : Hand().BoardCards()) EXPECT_TRUE(IsRealCard(card));
  EXPECT_TRUE(LogHas(u"Dealing River"));
  EXPECT_FALSE(table_.IsWonWithoutShowdown());
  // The empty seats keep the main pot empty; the 100 go to pot 1 less its cut of 1.
  EXPECT_DOUBLE_EQ(driver_.LastRake(), 1.0);
  EXPECT_DOUBLE_EQ(At(0).GetChips() + At(1).GetChips(), 99.0);
  EXPECT_TRUE(LogHas(u"from the Pot #1 with"));
}

TEST_F(NoLimitHand, ARaiseIsAtLeastTheCurrentBet) {
  SeatAll(100);
  // The first player to act raises a cent: too little, so it calls; then all check.
  driver_.SetPolicy([this](int seat, double toCall) {
    return seat == 0 && Hand().GetStreet() == STREET_PREFLOP ? toCall + 0.01 : toCall;
  });
  ASSERT_TRUE(driver_.PlayHand());
  EXPECT_TRUE(LogHas(u"P0 called $0.25"));
  EXPECT_FALSE(LogHas(u"raised"));
}

TEST_F(PotLimitHand, ARaiseIsCappedAtThePot) {
  SeatAll(100);
  bool raised = false;
  driver_.SetPolicy([&](int, double toCall) {
    // Only the first player asked raises; the rest call, so the raise in the log is P0's.
    if (raised) return toCall;
    raised = true;
    return kEverything;
  });
  ASSERT_TRUE(driver_.PlayHand());
  // Blinds 0.10 and 0.25 and the 0.25 to call make a pot-sized raise of 0.60.
  EXPECT_TRUE(LogHas(u"P0 raised $0.60"));
}

TEST_F(FixedLimitHand, EverybodyFoldsToTheBigBlind) {
  SeatAll(100);
  table_.SetMySeat(7);
  // Each player asked folds to a bet, and the big blind wins before being asked: 100 - 5 + 7.50 =
  // 102.50, with no cut taken.
  driver_.SetPolicy([](int, double) { return 0.0; });
  ASSERT_TRUE(driver_.PlayHand());  // first hand: dealer 5, blinds 6 and 7
  EXPECT_TRUE(table_.IsWonWithoutShowdown());
  EXPECT_DOUBLE_EQ(At(7).GetChips(), 102.5);
  EXPECT_DOUBLE_EQ(At(6).GetChips(), 97.5);
  EXPECT_TRUE(LogHas(u"P7 won 7.50 chips"));
  EXPECT_EQ(hooks_.effects, std::vector<int>{SFX_POT_WON});
}

TEST_F(FixedLimitHand, ASmallBlindCallingAnAllInBigBlindEndsTheBetting) {
  SeatAll(100);
  At(7).SetChips(3.0);
  driver_.SetPolicy([](int seat, double toCall) { return seat == 6 ? toCall : 0.0; });
  ASSERT_TRUE(driver_.PlayHand());
  EXPECT_FALSE(table_.IsWonWithoutShowdown());
  // The other seats put nothing in, so the two stacks together still hold the 100 + 3 they began
  // with.
  EXPECT_DOUBLE_EQ(At(6).GetChips() + At(7).GetChips(), 97.5 + 3.0 + 2.5);
}

TEST_F(FixedLimitHand, RaisesStopAtFourPerPlayerAndRound) {
  SeatAll(1000);
  int mostRaises = 0;
  driver_.SetPolicy([&](int seat, double) {
    mostRaises = std::max(mostRaises, At(seat).GetRaiseCount());
    return kEverything;
  });
  ASSERT_TRUE(driver_.PlayHand());
  // Eight players raising four times make 32 raises a round. One player then puts in at most 5 +
  // 160, 160, 320 and 320, or 965, so a stack of 1000 does not run out and the stop comes from the
  // raise limit.
  EXPECT_EQ(mostRaises, 4);
  EXPECT_TRUE(LogHas(u"raised $5.00"));
  EXPECT_TRUE(LogHas(u"raised $10.00"));
  EXPECT_NEAR(driver_.ChipsInPlay(), 8000 - driver_.LastRake(), 1e-9);
}

TEST_F(FixedLimitHand, ABetThatPutsTheLastActivePlayerAllInRunsOutTheBoard) {
  // Both blinds are all in from posting; the third player raises all in and nobody is
  // left to act.
  Seat(0, 2.5);
  Seat(1, 5);
  Seat(2, 8);
  driver_.SetPolicy([](int, double) { return kEverything; });
  ASSERT_TRUE(driver_.PlayHand());
  // The 5 to call leaves 3 of the 8, less than a full bet of 5, so the raise is only 3 and the
  // whole stack goes in.
  EXPECT_TRUE(LogHas(u"P2 went All-In $8.00"));
  EXPECT_FALSE(table_.IsWonWithoutShowdown());
  EXPECT_NEAR(driver_.ChipsInPlay(), 15.5 - driver_.LastRake(), 1e-9);
}

TEST_F(FixedLimitHand, TheDealerMovesOnEachHand) {
  SeatAll(100);
  driver_.SetPolicy([](int, double toCall) { return toCall; });
  ASSERT_TRUE(driver_.PlayHand());
  EXPECT_EQ(Hand().GetDealerSeat(), 5);
  ASSERT_TRUE(driver_.PlayHand());
  EXPECT_EQ(Hand().GetDealerSeat(), 6);
  // Two hands have been played but one log is stored: the hand just finished is not counted yet.
  EXPECT_EQ(Hand().GetStoredHandLogCount(), 1);
}

}  // namespace
}  // namespace engine
