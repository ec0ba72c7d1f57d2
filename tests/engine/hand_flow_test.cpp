/*
 * Plays hands through a real GameTable without a user interface, to pin down blinds, dealing, turn
 * order and the end of a betting round. The helpers in HandFlow stand in for the game loop:
 * StartAndPost brings a hand to the first decision, then Call, Raise and ActedWithoutBet edit
 * chips and bets directly. Each of them leaves the turn on the seat that acted, because
 * IsBettingRoundComplete is asked after an action and before NextPlayer moves on. What the table
 * tells the screen is recorded in hooks_ and compared afterwards.
 */
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "tests/engine/table_fixture.h"

namespace engine {
namespace {

using testing::ParseCards;
using testing::TableFixture;

class HandFlow : public TableFixture {
 protected:
  // A hand started with the dealer at `dealer`, blinds posted, the turn after the big blind.
  void StartAndPost(int dealer) {
    // StartHand comes first, so that the dealer seat and blinds set below belong to the new hand.
    // DealBoard runs before the street becomes preflop: at this point it deals the hole cards,
    // while the same call at preflop deals the flop.
    table_.StartHand();
    Hand().SetDealerSeat(dealer);
    table_.PostBlinds();
    Hand().SetSeatToAct(Hand().GetBigBlindSeat());
    table_.NextPlayer();
    table_.DealBoard();
    Hand().SetStreet(STREET_PREFLOP);
  }

  // The actor puts in what is needed to match the current bet.
  void Call(int seat) {
    // Chips already posted count towards the call: a small blind with 2.50 in front facing a bet
    // of 5 pays 2.50 more.
    Player& player = At(seat);
    const double toCall = Hand().GetCurrentBet() - player.GetRoundBet();
    player.SetChips(player.GetChips() - toCall);
    player.SetRoundBet(Hand().GetCurrentBet());
    Hand().SetSeatToAct(seat);
  }

  // The amount `to` is the player's total for the round, not the increment, so a big blind of 5
  // raising to 12 would pay 7.
  void Raise(int seat, double to) {
    Player& player = At(seat);
    player.SetChips(player.GetChips() - (to - player.GetRoundBet()));
    player.SetRoundBet(to);
    Hand().SetCurrentBet(to);
    Hand().SetSeatToAct(seat);
  }

  // Serves for a check: no chips move, but the round check needs to know who acted last.
  void ActedWithoutBet(int seat) { Hand().SetSeatToAct(seat); }
};

TEST_F(HandFlow, StartHandPreparesPlayersAndWritesTheHeader) {
  // The local time is UTC plus the 60 minutes passed to the clock, so 08:07 becomes 09:07 in the
  // header.
  const platform::SystemTime utc{2006, 3, 0, 5, 8, 7, 0, 0};
  platform::UseVirtualClock(5000, utc, 60);  // local 09:07
  GameTable table(8, GAME_NO_LIMIT, false, &hooks_);
  auto bot = std::make_unique<BotPlayer>(BOT_NORMAL);
  bot->SetStartingChips(480);
  bot->SetStatsIndex(4);
  table.SitPlayer(1, std::move(bot));
  auto buyer = std::make_unique<Player>();
  buyer->SetChips(1900);
  buyer->SetAvailable(1000);
  // 1900 plus the pending 300 would make 2200. The stack stops at 2000, so 100 leaves the
  // available 1000 and the rest of the request is dropped.
  buyer->SetPendingBuyIn(300);
  table.SitPlayer(2, std::move(buyer));

  table.StartHand();
  // The real clock returns before the checks, since a failed ASSERT leaves the test at once and
  // would keep the virtual clock for later tests.
  platform::UseRealClock();

  EXPECT_EQ(table.GetState(), TABLE_IN_HAND);
  EXPECT_EQ(table.GetPlayer(1)->GetChips(), 480);  // an empty computer player is refilled
  EXPECT_EQ(table.GetPlayer(1)->GetStatus(), PLAYER_ACTIVE);
  EXPECT_EQ(table.GetPlayer(2)->GetChips(), 2000);  // never above the maximum buy-in
  EXPECT_EQ(table.GetPlayer(2)->GetAvailable(), 900);
  EXPECT_EQ(table.GetPlayer(2)->GetPendingBuyIn(), 0);
  ASSERT_EQ(hooks_.statistics.size(), 2u);
  EXPECT_EQ(hooks_.statistics[0].record, 4);
  EXPECT_EQ(hooks_.statistics[0].handsPlayed, 1);
  EXPECT_EQ(hooks_.statistics[0].handsWon, 0);
  TextLog& log = table.GetHandState().CurrentHandLog();
  ASSERT_EQ(log.GetLineCount(), 1);
  EXPECT_EQ(log.GetLine(0)->text, u"NL/25 Texas Hold'em - 05\\03\\2006 09:07");
}

// The last constructor argument makes this an online table: the pending 20 stays out of the stack,
// and seat 0 gets no statistics call although it plays the hand.
TEST_F(HandFlow, StartHandOnlineCountsOnlyTheUserAndNamesTheTable) {
  GameTable table(8, GAME_FIXED_LIMIT, true, &hooks_);
  table.GetHandState().SetTableId(17);
  for (int seat : {0, 3}) {
    auto player = std::make_unique<Player>();
    player->SetChips(50);
    player->SetStatsIndex(seat);
    player->SetPendingBuyIn(20);
    player->SetStatus(PLAYER_WAITING);
    table.SitPlayer(seat, std::move(player));
  }
  table.SetMySeat(3);
  table.StartHand();
  ASSERT_EQ(hooks_.statistics.size(), 1u);
  EXPECT_EQ(hooks_.statistics[0].record, 3);
  EXPECT_EQ(table.GetPlayer(0)->GetChips(), 50);  // buy-ins are the server's business
  EXPECT_EQ(table.GetPlayer(0)->GetStatus(), PLAYER_ACTIVE);
  TextLog& log = table.GetHandState().CurrentHandLog();
  ASSERT_EQ(log.GetLineCount(), 2);
  EXPECT_EQ(log.GetLine(1)->text, u"Table ID 17");
}

TEST_F(HandFlow, BlindsFollowTheDealerAndSkipPlayersOutOfTheHand) {
  SeatAll(100);
  // The stack must be emptied before StartHand, which decides who takes part. With seat 7 out, the
  // blinds after dealer 5 are seats 6 and 0, and the turn wraps on to seat 1.
  At(7).SetChips(0);  // out at the next hand
  StartAndPost(5);
  EXPECT_EQ(At(6).GetRoundBet(), 2.5);
  EXPECT_EQ(At(6).GetChips(), 97.5);
  EXPECT_EQ(At(0).GetRoundBet(), 5);
  EXPECT_EQ(Hand().GetBigBlindSeat(), 0);
  EXPECT_EQ(Hand().GetCurrentBet(), 5);
  EXPECT_EQ(Hand().GetSeatToAct(), 1);
  EXPECT_TRUE(LogHas(u"P6 posted small blind $2.50"));
  EXPECT_TRUE(LogHas(u"P0 posted big blind $5.00"));
}

TEST_F(HandFlow, AShortBigBlindGoesAllInAndStillGetsCards) {
  SeatAll(100);
  // Less than the big blind of 5: seat 7 puts in all 3.00, but the others still have 5 to match.
  At(7).SetChips(3.0);
  StartAndPost(5);
  EXPECT_EQ(At(7).GetRoundBet(), 3.0);
  EXPECT_EQ(At(7).GetStatus(), PLAYER_ALL_IN);
  EXPECT_EQ(Hand().GetCurrentBet(), 5.0);
  EXPECT_TRUE(LogHas(u"P7 posted big blind $3.00"));
  EXPECT_TRUE(IsRealCard(At(7).GetCard1()));
  EXPECT_TRUE(IsRealCard(At(7).GetCard2()));
  // Eight players with two cards each use deck positions 0 to 15, so with a full table seat n
  // holds cards 2n and 2n + 1.
  EXPECT_EQ(Hand().GetDeckPosition(), 16);
  // Cards go out two at a time in seat order.
  EXPECT_EQ(At(0).GetCard1(), Hand().GetDeckCard(0));
  EXPECT_EQ(At(0).GetCard2(), Hand().GetDeckCard(1));
  EXPECT_EQ(At(7).GetCard2(), Hand().GetDeckCard(15));
}

TEST_F(HandFlow, DealsTheBoardStreetByStreetWithItsLines) {
  SeatAll(100);
  StartAndPost(0);
  const auto board = ParseCards<5>("Qh 10c 2s Ad 7h");
  // The hole cards have used positions 0 to 15, so the board is planted at 16 to 20. No card is
  // burned between streets, which is why the deck ends at 21.
  for (int i = 0; i < 5; ++i) Hand().SetDeckCard(16 + i, board[i]);
  table_.DealBoard();
  Hand().SetStreet(STREET_FLOP);
  table_.DealBoard();
  Hand().SetStreet(STREET_TURN);
  table_.DealBoard();
  Hand().SetStreet(STREET_RIVER);
  table_.DealBoard();  // nothing more to deal
  EXPECT_EQ(Hand().BoardCards(), board);
  EXPECT_EQ(hooks_.boardEffects, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(Hand().GetDeckPosition(), 21);
  EXPECT_TRUE(LogHas(u"Dealing Flop [Qh,10c,2s]"));
  EXPECT_TRUE(LogHas(u"Dealing Turn [Ad]"));
  EXPECT_TRUE(LogHas(u"Dealing River [7h]"));
}

// The recorded lists are compared whole, so this test avoids StartAndPost, whose own NextPlayer
// call would add entries. From seat 6 the walk passes a folded and an all-in player and wraps to
// seat 1.
TEST_F(HandFlow, NextPlayerMovesTheTurnAndTellsTheScreen) {
  SeatAll(100);
  table_.StartHand();
  Hand().SetDealerSeat(2);
  Hand().SetSeatToAct(6);
  At(7).SetStatus(PLAYER_FOLDED);
  At(0).SetStatus(PLAYER_ALL_IN);
  EXPECT_EQ(table_.NextPlayer(), 1);
  EXPECT_EQ(Hand().GetSeatToAct(), 1);
  EXPECT_EQ(hooks_.repainted, std::vector<int>{6});
  EXPECT_EQ(hooks_.dealerButton, std::vector<int>{2});
  EXPECT_EQ(hooks_.turnMarker, std::vector<int>{1});
}

// The walk covers the full circle, including the seat it started from, before it gives up.
TEST_F(HandFlow, NextPlayerComesBackToTheOnlyActivePlayer) {
  SeatAll(100);
  table_.StartHand();
  for (int seat : {0, 1, 2, 4, 5, 6, 7}) At(seat).SetStatus(PLAYER_FOLDED);
  Hand().SetSeatToAct(3);
  EXPECT_EQ(table_.NextPlayer(), 3);
}

TEST_F(HandFlow, SeatWalksStopWhenNoSeatQualifies) {
  SeatAll(100);
  table_.StartHand();
  Hand().SetDealerSeat(4);
  Hand().SetSeatToAct(2);
  for (int seat = 0; seat < kSeatCount; ++seat) At(seat).SetStatus(PLAYER_ALL_IN);
  // A failed walk returns -1 and leaves the turn at seat 2, yet the old seat has already been
  // repainted.
  EXPECT_EQ(table_.NextPlayer(), -1);
  EXPECT_EQ(Hand().GetSeatToAct(), 2);
  EXPECT_TRUE(hooks_.turnMarker.empty());
  EXPECT_EQ(hooks_.repainted, std::vector<int>{2});

  for (int seat = 0; seat < kSeatCount; ++seat) At(seat).SetStatus(PLAYER_OUT);
  EXPECT_EQ(table_.AdvanceDealer(), -1);
  EXPECT_EQ(Hand().GetDealerSeat(), 4);
  EXPECT_FALSE(table_.PostBlinds());
  for (int seat = 0; seat < kSeatCount; ++seat) EXPECT_EQ(At(seat).GetRoundBet(), 0);

  // One player alone posts the small blind and nobody the big blind.
  At(6).SetStatus(PLAYER_ACTIVE);
  // False does not mean that nothing changed: the small blind of 2.50 has been taken when the
  // search for a big blind fails.
  EXPECT_FALSE(table_.PostBlinds());
  EXPECT_EQ(At(6).GetRoundBet(), 2.5);
  EXPECT_EQ(Hand().GetBigBlindSeat(), -1);
}

// A folded player can still receive the button, unlike the turn, which passes folded players by.
// The button goes from 2 past seats 3, 4 and 5 to 6.
TEST_F(HandFlow, AdvanceDealerSkipsOutAndWaitingPlayers) {
  SeatAll(100);
  table_.RemovePlayer(4);
  table_.StartHand();
  Hand().SetDealerSeat(2);
  At(3).SetStatus(PLAYER_OUT);
  At(5).SetStatus(PLAYER_WAITING);
  At(6).SetStatus(PLAYER_FOLDED);
  EXPECT_EQ(table_.AdvanceDealer(), 6);
  EXPECT_EQ(hooks_.repainted, std::vector<int>{2});
  EXPECT_EQ(hooks_.dealerButton, std::vector<int>{6});
}

// Equal bets alone do not end the round before the flop: after the small blind completes, everyone
// has 5 in, but the big blind has only posted and not yet acted.
TEST_F(HandFlow, TheBigBlindKeepsItsOptionWhenEverybodyLimps) {
  SeatAll(100);
  StartAndPost(0);  // small blind 1, big blind 2, first to act 3
  for (int seat : {3, 4, 5, 6, 7, 0}) {
    Call(seat);
    EXPECT_FALSE(table_.IsBettingRoundComplete());
  }
  Call(1);  // the small blind completes: the big blind still acts
  EXPECT_FALSE(table_.IsBettingRoundComplete());
  EXPECT_EQ(table_.NextPlayer(), 2);
  ActedWithoutBet(2);  // checks
  EXPECT_TRUE(table_.IsBettingRoundComplete());
}

// A raise above the big blind removes that option, so the round ends at seat 2, the last to match
// before the turn would return to the raiser in seat 3.
TEST_F(HandFlow, ARaiseEndsTheRoundOnceEveryoneHasMatchedIt) {
  SeatAll(100);
  StartAndPost(0);
  Raise(3, 10);
  for (int seat : {4, 5, 6, 7, 0, 1}) {
    Call(seat);
    EXPECT_FALSE(table_.IsBettingRoundComplete());
  }
  Call(2);  // the big blind calls the raise
  EXPECT_TRUE(table_.IsBettingRoundComplete());
}

TEST_F(HandFlow, WithoutABetTheRoundEndsWithTheDealer) {
  SeatAll(100);
  StartAndPost(5);
  Hand().SetStreet(STREET_FLOP);
  // Clearing the bets by hand gives the flop a fresh round without going through CollectBets.
  Hand().SetCurrentBet(0);
  for (int seat = 0; seat < kSeatCount; ++seat) At(seat).SetRoundBet(0);
  // The turn stays on seat 3 while 4 and 5 change status. The round is open as long as one of them
  // can act, and closes without the turn having to reach the dealer.
  ActedWithoutBet(3);
  EXPECT_FALSE(table_.IsBettingRoundComplete());
  At(4).SetStatus(PLAYER_FOLDED);
  At(5).SetStatus(PLAYER_ALL_IN);
  EXPECT_TRUE(table_.IsBettingRoundComplete());  // nobody left to act before the dealer
  ActedWithoutBet(5);
  EXPECT_TRUE(table_.IsBettingRoundComplete());  // the dealer's turn
}

TEST_F(HandFlow, AnAllInBigBlindHasNoOptionToWaitFor) {
  SeatAll(100);
  At(1).SetChips(4.0);
  StartAndPost(7);  // small blind 0, big blind 1 all in for 4.0
  for (int seat = 2; seat < kSeatCount; ++seat) Fold(seat);
  // The bet to match is still 5, not the 4.00 the big blind could afford, so the small blind adds
  // 2.50. One active player against one all in leaves no more betting, but two are still in the
  // hand.
  Call(0);
  EXPECT_TRUE(table_.IsBettingRoundComplete());
  EXPECT_TRUE(table_.IsAllInRunout());
  EXPECT_EQ(table_.GetLastPlayerStanding(), -1);
}

TEST_F(HandFlow, CountsWhoIsStillInTheHand) {
  SeatAll(100);
  table_.StartHand();
  for (int seat = 0; seat < kSeatCount; ++seat) At(seat).SetStatus(PLAYER_FOLDED);
  // The result is -1 both when nobody is left and when several are, so it cannot tell these cases
  // apart. An all-in player counts as standing.
  EXPECT_EQ(table_.GetLastPlayerStanding(), -1);
  At(3).SetStatus(PLAYER_ALL_IN);
  EXPECT_EQ(table_.GetLastPlayerStanding(), 3);
  At(6).SetStatus(PLAYER_ALL_IN);
  EXPECT_EQ(table_.GetLastPlayerStanding(), -1);
  // No bet and the turn on the dealer make a finished round, which the all-in check needs; moving
  // to the river then makes the hand complete.
  Hand().SetCurrentBet(0);
  Hand().SetDealerSeat(2);
  Hand().SetSeatToAct(2);
  EXPECT_TRUE(table_.IsAllInRunout());
  Hand().SetStreet(STREET_RIVER);
  EXPECT_TRUE(table_.IsHandComplete());
}

}  // namespace
}  // namespace engine
