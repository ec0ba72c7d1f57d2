/*
 * Checks players, seats, hand state, pots and the house cut by calling their public methods and
 * reading the results back. Each test builds its own objects, so none depends on another having
 * run. A new HandState has no pot, so the tests that work with pots call ResetForNewHand first,
 * which opens pot 0. Out-of-range seats and pots are passed on purpose: such calls answer with
 * false, null, an empty value or an unchanged count.
 */
#include <gtest/gtest.h>

#include "engine/bot_player.h"
#include "engine/game_table.h"
#include "engine/hand_state.h"
#include "engine/player.h"

namespace engine {
namespace {

// The limit itself counts as nothing: 0.01 becomes 0 while 0.02 is kept exactly. The last call
// also shows that a tiny amount replaces the old stack by 0 and is not merely refused.
TEST(Player, KeepsNoStackOfACentOrLess) {
  Player player;
  player.SetChips(0.005);
  EXPECT_EQ(player.GetChips(), 0);
  player.SetChips(-2.0);
  EXPECT_EQ(player.GetChips(), 0);
  player.SetChips(0.02);
  EXPECT_EQ(player.GetChips(), 0.02);
  player.SetChips(0.01);
  EXPECT_EQ(player.GetChips(), 0);
}

// A name is held to 15 characters and its short form to 5. The guest marker counts anywhere in the
// text, as xGUEST_ shows, and replaces the whole name.
TEST(Player, CutsNamesAndTurnsGuestAccountsIntoGuest) {
  struct Case {
    std::u16string_view given, name, shortName;
  };
  const Case cases[] = {
      {u"GUEST_12345", u"Guest", u"Guest"},
      {u"xGUEST_", u"Guest", u"Guest"},
      {u"Abcdefghijklmnopqrst", u"Abcdefghijklmno", u"Abcde"},
      {u"Ann", u"Ann", u"Ann"},
      {u"", u"", u""},
  };
  for (const Case& c : cases) {
    Player player;
    player.SetName(c.given);
    EXPECT_EQ(player.GetName(), c.name);
    EXPECT_EQ(player.GetShortName(), c.shortName);
  }
}

TEST(Player, StartsAsTheTableExpects) {
  Player player;
  EXPECT_EQ(player.GetSeat(), -1);
  EXPECT_TRUE(player.AreCardsShown());
  EXPECT_EQ(player.GetCard1(), kNoCard);
  EXPECT_EQ(player.GetStatus(), PLAYER_ACTIVE);
  EXPECT_EQ(player.GetKind(), KIND_HUMAN);
  player.SetSeat(3);
  EXPECT_EQ(player.GetSeatColour(), 0x808000u);  // (0, 128, 128), red in the low byte

  BotPlayer bot(BOT_AGGRESSIVE);
  EXPECT_EQ(bot.GetKind(), KIND_COMPUTER);
  EXPECT_EQ(bot.GetBotType(), BOT_AGGRESSIVE);
  EXPECT_EQ(bot.GetStrength(), 0);
}

TEST(Player, ResetForNewHandDecidesWhoTakesPart) {
  struct Case {
    int status;
    double chips;
    int expected;
  };
  // An all-in player left with 0 drops out, and a waiting one joins only with chips. Chips alone
  // bring nobody back: a player who is out stays out with 50.
  const Case cases[] = {
      {PLAYER_FOLDED, 10, PLAYER_ACTIVE},  {PLAYER_ALL_IN, 0, PLAYER_OUT},
      {PLAYER_OUT, 50, PLAYER_OUT},        {PLAYER_WAITING, 20, PLAYER_ACTIVE},
      {PLAYER_WAITING, 0, PLAYER_OUT},
  };
  for (const Case& c : cases) {
    Player player;
    player.SetStatus(c.status);
    player.SetChips(c.chips);
    // Set to other than the defaults, so that the cleared values below must come from the reset.
    player.SetRoundBet(3);
    player.SetHandBet(4);
    player.SetRaiseCount(2);
    player.SetCard1(Card{14, SUIT_SPADES});
    player.ResetForNewHand();
    EXPECT_EQ(player.GetStatus(), c.expected);
    EXPECT_EQ(player.GetRoundBet(), 0);
    EXPECT_EQ(player.GetHandBet(), 0);
    EXPECT_EQ(player.GetRaiseCount(), 0);
    EXPECT_FALSE(player.AreCardsShown());
    EXPECT_EQ(player.GetCard1(), kNoCard);
  }
}

TEST(GameTable, SeatsAndRemovesPlayers) {
  GameTable table(8, GAME_NO_LIMIT, false);
  EXPECT_EQ(table.GetState(), TABLE_WAITING);
  EXPECT_EQ(table.GetFreeSeats(), 8);
  EXPECT_EQ(table.GetMySeat(), -1);
  EXPECT_EQ(table.GetMyPlayer(), nullptr);

  EXPECT_TRUE(table.SitPlayer(2, std::make_unique<Player>()));
  EXPECT_TRUE(table.IsSeatOccupied(2));
  EXPECT_EQ(table.GetPlayer(2)->GetSeat(), 2);
  EXPECT_EQ(table.GetPlayer(2)->GetSeatColour(), 0x800000u);
  EXPECT_EQ(table.GetFreeSeats(), 7);

  // A player taking an occupied seat replaces the one there.
  EXPECT_TRUE(table.SitPlayer(2, std::make_unique<BotPlayer>(BOT_NORMAL)));
  // The count falls only when an empty seat is taken; counting down at each call would give 6
  // here.
  EXPECT_EQ(table.GetFreeSeats(), 7);
  EXPECT_EQ(table.GetPlayer(2)->GetKind(), KIND_COMPUTER);

  std::unique_ptr<Player> removed = table.RemovePlayer(2);
  ASSERT_NE(removed, nullptr);
  EXPECT_FALSE(table.IsSeatOccupied(2));
  EXPECT_EQ(table.GetFreeSeats(), 8);
  EXPECT_EQ(table.RemovePlayer(2), nullptr);
  EXPECT_EQ(table.GetFreeSeats(), 8);
}

TEST(GameTable, RefusesSeatsOutsideTheTable) {
  GameTable table(8, GAME_FIXED_LIMIT, false);
  for (int seat : {-1, 8, 100}) {
    EXPECT_FALSE(table.SitPlayer(seat, std::make_unique<Player>()));
    EXPECT_FALSE(table.IsSeatOccupied(seat));
    EXPECT_EQ(table.GetPlayer(seat), nullptr);
    EXPECT_EQ(table.RemovePlayer(seat), nullptr);
  }
  EXPECT_EQ(table.GetFreeSeats(), 8);
  table.SetMySeat(9);
  EXPECT_EQ(table.GetMyPlayer(), nullptr);
}

TEST(HandState, SetsStakesByGameType) {
  struct Case {
    int type;
    double maxBuyIn, smallBlind, bigBlind;
  };
  // Type 7 is none of the three games and gets zero stakes, not those of a default game.
  for (const Case& c : {Case{GAME_FIXED_LIMIT, 500, 2.5, 5}, Case{GAME_NO_LIMIT, 2000, 0.1, 0.25},
                        Case{GAME_POT_LIMIT, 2000, 0.1, 0.25}, Case{7, 0, 0, 0}}) {
    HandState hand(c.type);
    EXPECT_EQ(hand.GetMaxBuyIn(), c.maxBuyIn);
    EXPECT_EQ(hand.GetSmallBlind(), c.smallBlind);
    EXPECT_EQ(hand.GetBigBlind(), c.bigBlind);
    EXPECT_EQ(hand.GetSeatToAct(), -1);
    EXPECT_EQ(hand.GetDealerSeat(), -1);
    EXPECT_EQ(hand.GetPotCount(), 0);
  }
}

TEST(HandState, ResetLeavesOneEmptyPotOpenToEverySeat) {
  HandState hand(GAME_NO_LIMIT);
  // Opens pot 0, so that the side pot below lands at index 1, which the later checks read.
  hand.ResetForNewHand();
  Pot side;
  side.amount = 40;
  side.rake = 2;
  side.eligible[1] = side.eligible[4] = 1;
  side.winner[1] = 1;
  hand.AddPot(side);
  hand.SetPotAmount(0, 12);
  hand.SetBoardCard(2, Card{9, SUIT_HEARTS});
  hand.SetCurrentBet(5);
  hand.SetLeftBet(3, 1.5);
  hand.ResetForNewHand();

  EXPECT_EQ(hand.GetPotCount(), 1);
  const Pot main = hand.GetPot(0);
  EXPECT_EQ(main.amount, 0);
  EXPECT_EQ(main.rake, 0);
  EXPECT_EQ(main.EligibleCount(), 8);
  EXPECT_EQ(main.WinnerCount(), 0);
  EXPECT_EQ(hand.GetPot(1).amount, 0);  // outside the pots in use: empty
  // Brings index 1 back into use without AddPot, which would overwrite it. A reset that merely
  // lowered the count would let the old 40 and 2 show up here.
  hand.SetPotCount(2);
  EXPECT_EQ(hand.GetPot(1).amount, 0);
  EXPECT_EQ(hand.GetPot(1).rake, 0);
  EXPECT_EQ(hand.BoardCards()[2], kNoCard);
  EXPECT_EQ(hand.GetCurrentBet(), 0);
  EXPECT_EQ(hand.GetLeftBet(3), 0);
  EXPECT_EQ(hand.GetStreet(), STREET_DEAL);
  EXPECT_EQ(hand.GetDeckPosition(), 0);
}

TEST(HandState, GuardsEveryIndex) {
  HandState hand(GAME_FIXED_LIMIT);
  hand.ResetForNewHand();
  hand.SetPotAmount(5, 10);
  hand.SetPotEligible(0, 8, false);
  hand.SetPotWinner(-1, 0, true);
  EXPECT_EQ(hand.GetPot(0).EligibleCount(), 8);
  hand.SetBoardCard(5, Card{2, SUIT_SPADES});
  hand.SetDeckCard(52, Card{2, SUIT_SPADES});
  EXPECT_EQ(hand.GetDeckCard(-1), kNoCard);
  hand.SetLeftBet(8, 3);
  EXPECT_EQ(hand.GetLeftBet(8), 0);
  // A count above the limit is ignored, not cut down to it: the result is 1, not 8.
  hand.SetPotCount(9);
  EXPECT_EQ(hand.GetPotCount(), 1);
  // AddPot returns the new number of pots, so from one pot the calls give 2, 3 and so on up to 8.
  for (int i = 1; i < kMaxPots; ++i) EXPECT_EQ(hand.AddPot(Pot{}), i + 1);
  EXPECT_EQ(hand.AddPot(Pot{}), kMaxPots);  // a ninth pot does not fit
  hand.SetDeckPosition(kDeckSize);
  EXPECT_EQ(hand.DealCard(), kNoCard);
}

TEST(HandState, AveragesThePotOverHands) {
  HandState hand(GAME_NO_LIMIT);
  hand.AddToAveragePot(10);
  hand.AddToAveragePot(20);
  // The mean is weighted by hands: 10 and 20 give 15 over two hands, then (2 * 15 + 60) / 3 = 30.
  // Averaging 15 with 60 would give 37.5.
  hand.AddToAveragePot(60);
  EXPECT_DOUBLE_EQ(hand.GetAveragePot(), 30);
  EXPECT_EQ(hand.GetHandsAveraged(), 3);
}

TEST(HandState, KeepsTheLogsOfTheLastFiftyHands) {
  HandState hand(GAME_NO_LIMIT);
  EXPECT_EQ(hand.CurrentHandLog().GetId(), 0);
  // Each reset starts a log with the next id. The current log, 59, counts towards the fifty, which
  // leaves 49 stored: ids 10 to 58, the oldest at index 0.
  for (int i = 0; i < 59; ++i) hand.ResetForNewHand();
  EXPECT_EQ(hand.CurrentHandLog().GetId(), 59);
  ASSERT_EQ(hand.GetStoredHandLogCount(), 49);
  EXPECT_EQ(hand.GetStoredHandLog(0)->GetId(), 10);
  EXPECT_EQ(hand.GetStoredHandLog(48)->GetId(), 58);
  EXPECT_EQ(hand.GetStoredHandLog(49), nullptr);
  EXPECT_EQ(hand.CurrentHandLog().GetWidth(), 40);
}

TEST(HouseCut, FollowsTheTablesOfEachGame) {
  struct Case {
    int type;
    double amount;
    int eligible;
    double cut;
  };
  // The fixed-limit steps include their upper bound: 60 still pays 2.5 and 20 nothing, while 61
  // and 20.5 pay more. With one eligible player a no-limit pot of 500 pays nothing, yet a
  // fixed-limit pot of 20.5 pays 1.0.
  const Case cases[] = {
      {GAME_FIXED_LIMIT, 60.0, 3, 2.5}, {GAME_FIXED_LIMIT, 61.0, 3, 3.0},
      {GAME_FIXED_LIMIT, 20.0, 8, 0},   {GAME_FIXED_LIMIT, 20.5, 1, 1.0},
      {GAME_FIXED_LIMIT, 35.0, 2, 1.5}, {GAME_NO_LIMIT, 0.99, 3, 0},
      {GAME_NO_LIMIT, 1.5, 3, 0.1},     {GAME_NO_LIMIT, 150.0, 7, 3.0},
      {GAME_POT_LIMIT, 30.0, 4, 1.5},   {GAME_POT_LIMIT, 100.0, 5, 2.0},
      {GAME_NO_LIMIT, 500.0, 1, 0},     {GAME_NO_LIMIT, 25.9, 2, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.type << " " << c.amount << " " << c.eligible);
    EXPECT_DOUBLE_EQ(HouseCut(c.type, c.amount, c.eligible), c.cut);
  }
}

TEST(HandState, TakesOnlyTheIncreaseOfTheCut) {
  HandState hand(GAME_FIXED_LIMIT);
  hand.ResetForNewHand();
  hand.SetPotAmount(0, 60.0);
  hand.TakeRake();
  EXPECT_DOUBLE_EQ(hand.GetPot(0).amount, 57.5);
  EXPECT_DOUBLE_EQ(hand.GetPot(0).rake, 2.5);
  hand.TakeRake();
  EXPECT_DOUBLE_EQ(hand.GetPot(0).amount, 57.5);
  // SetPotAmount leaves the rake at 2.5. The cut is now 3.0, so only the 0.5 between them is
  // taken; taking the whole cut again would leave 58.
  hand.SetPotAmount(0, 61.0);
  hand.TakeRake();
  EXPECT_DOUBLE_EQ(hand.GetPot(0).amount, 60.5);
  EXPECT_DOUBLE_EQ(hand.GetPot(0).rake, 3.0);
}

}  // namespace
}  // namespace engine
