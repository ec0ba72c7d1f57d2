/*
 * Follows the chips from the bets in front of the players into pots and back to the winners.
 * CollectBets splits the round bets into pots and takes the rake, Showdown marks winners in each
 * pot, and DistributePots pays whoever is marked, so the calls must come in that order. The tests
 * set bets, cards and sometimes winners directly, which lets each stage be checked without playing
 * a whole hand. Chat, effects and statistics are read back from hooks_.
 */
#include <gtest/gtest.h>

#include "tests/engine/table_fixture.h"

namespace engine {
namespace {

using testing::ParseCards;
using testing::TableFixture;

class Payout : public TableFixture {
 protected:
  // The default argument lets the test framework create the fixture without arguments, while
  // FixedLimitPayout passes its own game type through.
  explicit Payout(int gameType = GAME_NO_LIMIT) : TableFixture(gameType) {}

  // Sets the round bet instead of adding to it, so a second call for a seat before CollectBets
  // would lose the first amount from the pots.
  void Bet(int seat, double amount) {
    At(seat).SetRoundBet(amount);
    At(seat).SetChips(At(seat).GetChips() - amount);
  }

  // Replaces the hole cards in place without touching the deck, so the caller must avoid cards
  // used elsewhere in the hand.
  void Deal(int seat, const char* cards) {
    const auto hole = ParseCards<2>(cards);
    At(seat).SetCard1(hole[0]);
    At(seat).SetCard2(hole[1]);
  }

  void SetBoard(const char* cards) {
    const auto board = ParseCards<5>(cards);
    for (int i = 0; i < 5; ++i) Hand().SetBoardCard(i, board[i]);
  }

  // Three players all in for 10, 30 and 50, two callers of 50, three folded without betting.
  void CollectAllInLevels() {
    // The levels are 10, 30 and 50: five players put in 10 each for 50, four add 20 each for 80,
    // and three add another 20 each for 60.
    SeatAll(100);
    table_.StartHand();
    for (int seat : {5, 6, 7}) Fold(seat);
    Bet(0, 10);
    Bet(1, 30);
    Bet(2, 50);
    Bet(3, 50);
    Bet(4, 50);
    for (int seat : {0, 1, 2}) At(seat).SetStatus(PLAYER_ALL_IN);
    table_.CollectBets();
  }

  // Adds the rake back, so that the split into levels can be checked apart from the cut.
  double GrossPot(int pot) { return Hand().GetPot(pot).amount + Hand().GetPot(pot).rake; }
};

class FixedLimitPayout : public Payout {
 protected:
  FixedLimitPayout() : Payout(GAME_FIXED_LIMIT) {}
};

// Each level drops the player who was all in below it, so the pots have 5, 4 and 3 eligible seats.
// The cuts are 2, 2 and 1.
TEST_F(Payout, AllInLevelsOpenSidePotsInOrder) {
  CollectAllInLevels();

  ASSERT_EQ(Hand().GetPotCount(), 3);
  EXPECT_DOUBLE_EQ(GrossPot(0), 50);
  EXPECT_DOUBLE_EQ(GrossPot(1), 80);
  EXPECT_DOUBLE_EQ(GrossPot(2), 60);
  EXPECT_EQ(Hand().GetPot(0).EligibleCount(), 5);
  EXPECT_EQ(Hand().GetPot(1).EligibleCount(), 4);
  EXPECT_FALSE(Hand().GetPot(1).eligible[0]);
  EXPECT_EQ(Hand().GetPot(2).EligibleCount(), 3);
  // The cut, capped by how many share each pot.
  EXPECT_DOUBLE_EQ(Hand().GetPot(0).amount, 48);
  EXPECT_DOUBLE_EQ(Hand().GetPot(1).amount, 78);
  EXPECT_DOUBLE_EQ(Hand().GetPot(2).amount, 59);
  for (int seat = 0; seat < kSeatCount; ++seat) EXPECT_EQ(At(seat).GetRoundBet(), 0);
}

// The same pots as in the no-limit test lose 2, 3 and 2.50 here: the pot of 80 pays more than the
// pot of 50 although fewer players share it.
TEST_F(FixedLimitPayout, RakesEachPotByItsSize) {
  CollectAllInLevels();
  EXPECT_DOUBLE_EQ(Hand().GetPot(0).amount, 48);
  EXPECT_DOUBLE_EQ(Hand().GetPot(1).amount, 77);
  EXPECT_DOUBLE_EQ(Hand().GetPot(2).amount, 57.5);
}

TEST_F(Payout, AFoldedBetStaysInThePotOfItsLevel) {
  SeatAll(100);
  table_.StartHand();
  for (int seat : {3, 4, 5, 6, 7}) Fold(seat);
  Bet(0, 20);
  Bet(1, 40);
  Bet(2, 40);
  // Seat 0 folds after betting, so its 20 stays in but opens no level of its own: 20 + 40 + 40
  // makes one pot of 100 for the two seats left.
  Fold(0);
  table_.CollectBets();
  ASSERT_EQ(Hand().GetPotCount(), 1);
  EXPECT_DOUBLE_EQ(GrossPot(0), 100);
  EXPECT_FALSE(Hand().GetPot(0).eligible[0]);
  EXPECT_EQ(Hand().GetPot(0).EligibleCount(), 2);
}

// Unlike a folded short bet, the 10 of a player still in the hand does split the pot: 20 can be
// won by both, and the other 40 by seat 1 alone.
TEST_F(Payout, AnUncalledBetFormsAPotOfItsOwnThatIsNeverRaked) {
  SeatAll(100);
  table_.StartHand();
  for (int seat : {2, 3, 4, 5, 6, 7}) Fold(seat);
  Bet(0, 10);
  Bet(1, 50);
  table_.CollectBets();
  ASSERT_EQ(Hand().GetPotCount(), 2);
  EXPECT_DOUBLE_EQ(Hand().GetPot(0).amount, 19);  // 20 less the heads-up cap of 1
  EXPECT_DOUBLE_EQ(Hand().GetPot(1).amount, 40);
  EXPECT_EQ(Hand().GetPot(1).EligibleCount(), 1);
}

TEST_F(Payout, EmptySeatsKeepTheMainPotEmpty) {
  Seat(2, 100, u"Ann");
  Seat(5, 100, u"Bob");
  table_.SetMySeat(5);
  hooks_.dealerInfo = true;
  table_.StartHand();
  Hand().SetDealerSeat(2);
  Bet(2, 30);
  Bet(5, 30);
  table_.CollectBets();
  // Pot 0 stays at zero but still counts as a pot. It gets a winner and a chat line of its own,
  // hence three messages below with the congratulation.
  ASSERT_EQ(Hand().GetPotCount(), 2);
  EXPECT_EQ(Hand().GetPot(0).amount, 0);
  EXPECT_DOUBLE_EQ(Hand().GetPot(1).amount, 59);

  Deal(2, "2c 7d");
  Deal(5, "Ah Kh");
  SetBoard("As 9s 5d 4c Jh");
  table_.Showdown();
  table_.DistributePots();
  EXPECT_TRUE(LogHas(u"Bob won 0.00 chips from the Main pot with One Pair"));
  EXPECT_TRUE(LogHas(u"Bob won 59.00 chips from the Pot #1 with One Pair"));
  // 100 less the bet of 30 plus the 59 won; the missing 1 is the rake.
  EXPECT_DOUBLE_EQ(At(5).GetChips(), 129);
  EXPECT_EQ(At(2).GetChips(), 70);
  // The user won: congratulation, sound and effect.
  ASSERT_EQ(hooks_.chat.size(), 3u);
  EXPECT_EQ(hooks_.chat[2].text, u"Congratulations. You won 59.00 chips.");
  EXPECT_EQ(hooks_.chat[2].colour, 240u);
  EXPECT_EQ(hooks_.chat[0].colour, 0u);
  EXPECT_EQ(hooks_.effects, std::vector<int>{SFX_POT_WON});
  EXPECT_EQ(hooks_.winnerEffects, 1);
  EXPECT_EQ(Hand().GetPot(1).amount, 0);
  EXPECT_DOUBLE_EQ(Hand().GetAveragePot(), 59);
}

TEST_F(Payout, ShowdownFindsTheBestHandAndSplitsTies) {
  SeatAll(100);
  table_.StartHand();
  Hand().SetDealerSeat(6);
  for (int seat : {4, 5, 6, 7}) Fold(seat);
  for (int seat : {0, 1, 2, 3}) Bet(seat, 10);
  table_.CollectBets();
  // Overrides the raked amount with a round figure. The three winners get 10 / 3 each, and the
  // share is not cut to whole cents.
  Hand().SetPotAmount(0, 10.0);
  Deal(0, "Ac 2d");
  Deal(1, "Ad 3c");
  Deal(2, "Ah 4s");
  Deal(3, "Kc Qd");
  SetBoard("As Jd 8h 7c 5s");  // three pairs of aces with the same kickers
  table_.Showdown();
  const Pot pot = Hand().GetPot(0);
  EXPECT_EQ(pot.winner, (std::array<std::uint8_t, 8>{1, 1, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(At(3).GetHandCategory(), HAND_HIGH_CARD);
  // The ace comes from the board: the high card is that of the best five cards, not of the
  // player's own two.
  EXPECT_EQ(At(3).GetHighCard(), 14);
  EXPECT_EQ(At(0).GetHandCategory(), HAND_ONE_PAIR);
  table_.DistributePots();
  for (int seat : {0, 1, 2}) EXPECT_DOUBLE_EQ(At(seat).GetChips(), 90 + 10.0 / 3);
  EXPECT_DOUBLE_EQ(At(3).GetChips(), 90);
  EXPECT_TRUE(hooks_.chat.empty());  // dealer info is off
  EXPECT_TRUE(hooks_.effects.empty());  // the user (no seat) won nothing
}

TEST_F(Payout, ABetterHandLaterInTheWalkTakesThePot) {
  SeatAll(100);
  table_.StartHand();
  // The walk starts after the dealer, in the order 1, 2, 0. The queens lead until the kings are
  // seen, and then seat 1's mark must be cleared again.
  Hand().SetDealerSeat(0);
  for (int seat : {3, 4, 5, 6, 7}) Fold(seat);
  for (int seat : {0, 1, 2}) Bet(seat, 10);
  table_.CollectBets();
  Deal(0, "Kc Kd");  // the dealer, last in the walk, holds the best hand
  Deal(1, "Qc Qd");
  Deal(2, "2c 3d");
  SetBoard("As Jd 8h 7c 5s");
  table_.Showdown();
  EXPECT_EQ(Hand().GetPot(0).winner, (std::array<std::uint8_t, 8>{1, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(Payout, ShowdownCountsEachExaminedPlayerOnce) {
  SeatAll(100);
  table_.StartHand();
  Hand().SetDealerSeat(7);
  for (int seat : {3, 4, 5, 6, 7}) Fold(seat);
  // Seats 1 and 2 compete in both pots, 30 and 40 before the rake, but each gets one statistics
  // call. The aces take the first pot, and the kings win the second, where seat 0 is not eligible.
  Bet(0, 10);
  Bet(1, 30);
  Bet(2, 30);
  At(0).SetStatus(PLAYER_ALL_IN);
  table_.CollectBets();
  ASSERT_EQ(Hand().GetPotCount(), 2);
  Deal(0, "Ac Ad");
  Deal(1, "Kc Kd");
  Deal(2, "2c 7d");
  SetBoard("As Jd 8h 3c 5s");
  // StartHand has already reported a hand played for each player, so those calls are dropped
  // before the showdown is counted.
  hooks_.statistics.clear();
  table_.Showdown();
  EXPECT_EQ(Hand().GetPot(0).winner[0], 1);
  EXPECT_EQ(Hand().GetPot(1).winner[1], 1);
  ASSERT_EQ(hooks_.statistics.size(), 3u);
  for (const auto& call : hooks_.statistics) {
    EXPECT_EQ(call.notFolded, 100.0);
    EXPECT_EQ(call.handsPlayed, 0);
  }
}

TEST_F(Payout, APotWithOneEligibleSeatGoesToItWithoutEvaluation) {
  SeatAll(100);
  table_.StartHand();
  for (int seat = 1; seat < kSeatCount; ++seat) Fold(seat);
  // A planted category that the cards need not match: it would be overwritten if Showdown
  // evaluated the hand.
  At(0).SetHandCategory(HAND_FLUSH);
  hooks_.statistics.clear();
  table_.Showdown();
  EXPECT_EQ(Hand().GetPot(0).winner[0], 1);
  EXPECT_EQ(At(0).GetHandCategory(), HAND_FLUSH);
  EXPECT_TRUE(hooks_.statistics.empty());
}

TEST_F(Payout, AHandWonWithoutShowdownNamesNoHand) {
  SeatAll(100);
  table_.SetMySeat(0);
  hooks_.dealerInfo = true;
  table_.StartHand();
  for (int seat = 1; seat < kSeatCount; ++seat) Fold(seat);
  Bet(0, 5);
  Bet(1, 2.5);
  table_.CollectBets();
  // Takes the place of Showdown: every pot needs its winner marked, or DistributePots would pay
  // nobody for it.
  for (int pot = 0; pot < Hand().GetPotCount(); ++pot) {
    Hand().ClearPotWinners(pot);
    Hand().SetPotWinner(pot, 0, true);
  }
  // Must be set before DistributePots, which leaves the name of the hand out of the message
  // because of it.
  table_.SetWonWithoutShowdown(true);
  hooks_.statistics.clear();
  table_.DistributePots();
  // A pot only one player can win is not raked.
  EXPECT_TRUE(LogHas(u"P0 won 7.50 chips"));
  EXPECT_FALSE(LogHas(u"with"));
  EXPECT_DOUBLE_EQ(At(0).GetChips(), 102.5);
  // The hand is counted won once, for the first winner only.
  ASSERT_EQ(hooks_.statistics.size(), 1u);
  EXPECT_EQ(hooks_.statistics[0].handsWon, 1);
  EXPECT_EQ(hooks_.statistics[0].record, 0);
  EXPECT_EQ(hooks_.chat.back().text, u"Congratulations. You won 7.50 chips.");
}

TEST_F(Payout, AWinnerlessPotPaysNobody) {
  SeatAll(100);
  table_.StartHand();
  Hand().SetPotAmount(0, 30);
  // No stack changes when no winner is marked, but the 30 still enters the average pot.
  table_.DistributePots();
  for (int seat = 0; seat < kSeatCount; ++seat) EXPECT_EQ(At(seat).GetChips(), 100);
  EXPECT_DOUBLE_EQ(Hand().GetAveragePot(), 30);
}

TEST_F(Payout, MoreLevelsThanPotsGoIntoTheLastPot) {
  SeatAll(100);
  table_.StartHand();
  for (int seat : {2, 3, 4, 5, 6, 7}) Fold(seat);
  // Seven more pots, each for one other seat, fill the table's eight.
  for (int seat : {2, 3, 4, 5, 6, 7, 0}) {
    Pot pot;
    pot.eligible[seat] = 1;
    Hand().AddPot(pot);
  }
  Bet(0, 0.5);
  Bet(1, 1.0);  // the level above seat 0's bet fits no pot
  table_.CollectBets();
  EXPECT_EQ(Hand().GetPotCount(), kMaxPots);
  EXPECT_DOUBLE_EQ(GrossPot(0), 1.0);
  // The extra 0.50 goes into pot 7 although seat 1 cannot win it, so the pots still add up to the
  // 1.50 that was bet.
  EXPECT_DOUBLE_EQ(GrossPot(kMaxPots - 1), 0.5);
}

}  // namespace
}  // namespace engine
