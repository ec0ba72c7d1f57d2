// The standalone table's betting rules on a small table: what each action puts in and writes,
// and how a computer player's wish becomes a legal move.
#include "table/betting_rules.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/game_table.h"
#include "engine/player.h"

namespace {

using table::BettingMove;

// Two players in a betting round: seat 0 to act, facing seat 1's bet.
class BettingRulesTest : public ::testing::Test {
 protected:
  // Builds a new table on each call, so a test can seat a fresh position per case in a loop;
  // pointers and references into the earlier table dangle after that. Seat 1 has 500 chips, so the
  // actor's stack is the short one in these tests. The amount to call is otherBet less actorBet.
  void Seat(int gameType, int street, double actorChips, double actorBet, double otherBet) {
    table_ = std::make_unique<engine::GameTable>(8, gameType, false);
    for (int seat : {0, 1}) {
      auto player = std::make_unique<engine::Player>();
      player->SetName(seat == 0 ? u"You" : u"Ann");
      player->SetSeat(seat);
      player->SetStatus(engine::PLAYER_ACTIVE);
      player->SetChips(seat == 0 ? actorChips : 500.0);
      player->SetRoundBet(seat == 0 ? actorBet : otherBet);
      // The table takes ownership here, so later code reaches the player through Actor() instead
      // of the moved pointer.
      table_->SitPlayer(seat, std::move(player));
    }
    engine::HandState& hand = table_->GetHandState();
    hand.SetStreet(street);
    // The bet to match has to agree with seat 1's round bet, as the rules read it from the hand
    // and not from the test's arguments.
    hand.SetCurrentBet(otherBet);
    hand.SetSeatToAct(0);
  }

  // The reference is good until the next Seat() call, which destroys the table and its players.
  engine::Player& Actor() { return *table_->GetPlayer(0); }
  // Reads the newest line of the hand's log. An action must have been written first: with an empty
  // log the index would be -1.
  std::u16string LastLine() {
    engine::TextLog& log = table_->GetHandState().CurrentHandLog();
    return log.GetLine(log.GetLineCount() - 1)->text;
  }

  std::unique_ptr<engine::GameTable> table_;
};

// Calling takes 5 of the 7 chips and the fixed turn bet on top does not fit in the other 2, so the
// whole stack goes in. The action reports all 7, not the 2 above the call, and the bet to match
// rises from 5 to 7.
TEST_F(BettingRulesTest, ARaiseBeyondTheStackGoesAllIn) {
  Seat(engine::GAME_FIXED_LIMIT, engine::STREET_TURN, 7.0, 0.0, 5.0);
  const table::SeatAction action =
      table::ApplyBetOrRaise(*table_, 0, table::FixedLimitBet(engine::STREET_TURN));
  EXPECT_EQ(action.code, table::kActionAllIn);
  EXPECT_DOUBLE_EQ(action.amount, 7.0);
  EXPECT_EQ(Actor().GetStatus(), engine::PLAYER_ALL_IN);
  EXPECT_DOUBLE_EQ(Actor().GetRoundBet(), 7.0);
  EXPECT_DOUBLE_EQ(table_->GetHandState().GetCurrentBet(), 7.0);
  EXPECT_EQ(LastLine(), u"You went All-In $7.00");
}

// The reported amount and the chips put in differ for a raise: facing 2 with a raise of 6, the
// action and the log say 6 while 8 leave the stack. A call larger than the stack, 80 against 50,
// is reported as all-in for the 50 that are there.
TEST_F(BettingRulesTest, BetsRaisesCallsAndChecksPutInTheirAmounts) {
  struct Case {
    const char* what;
    double toCallBet;  // seat 1's bet; the actor has none
    bool raise;
    double raiseBy;
    int code;
    double amount;
    double putIn;
    const char16_t* line;
  };
  const Case cases[] = {
      {"check", 0.0, false, 0, table::kActionCheck, 0.0, 0.0, u"You checked"},
      {"call", 2.5, false, 0, table::kActionCall, 2.5, 2.5, u"You called $2.50"},
      {"call all in", 80.0, false, 0, table::kActionAllIn, 50.0, 50.0, u"You went All-In $50.00"},
      {"bet", 0.0, true, 4.0, table::kActionBet, 4.0, 4.0, u"You bet $4.00"},
      {"raise", 2.0, true, 6.0, table::kActionRaise, 6.0, 8.0, u"You raised $6.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Reseating resets the stack, the raise count and the log, so no case sees what the one before
    // it did.
    Seat(engine::GAME_NO_LIMIT, engine::STREET_FLOP, 50.0, 0.0, c.toCallBet);
    const table::SeatAction action = c.raise ? table::ApplyBetOrRaise(*table_, 0, c.raiseBy)
                                             : table::ApplyCheckOrCall(*table_, 0);
    EXPECT_EQ(action.code, c.code);
    EXPECT_DOUBLE_EQ(action.amount, c.amount);
    EXPECT_DOUBLE_EQ(Actor().GetRoundBet(), c.putIn);
    EXPECT_DOUBLE_EQ(Actor().GetChips(), 50.0 - c.putIn);
    EXPECT_EQ(Actor().GetRaiseCount(), c.raise ? 1 : 0);
    EXPECT_EQ(LastLine(), c.line);
  }
}

TEST_F(BettingRulesTest, AFoldLeavesEveryPot) {
  Seat(engine::GAME_NO_LIMIT, engine::STREET_RIVER, 50.0, 0.0, 5.0);
  engine::HandState& hand = table_->GetHandState();
  engine::Pot everybody;
  everybody.eligible.fill(1);
  // Starting from zero makes the two pots added next the whole list.
  hand.SetPotCount(0);
  hand.AddPot(everybody);
  hand.AddPot(everybody);
  // Without this check the loop over the pots could pass by running zero times.
  ASSERT_EQ(hand.GetPotCount(), 2);
  EXPECT_EQ(table::ApplyFold(*table_, 0).code, table::kActionFold);
  EXPECT_EQ(Actor().GetStatus(), engine::PLAYER_FOLDED);
  for (int pot = 0; pot < hand.GetPotCount(); ++pot) EXPECT_EQ(hand.GetPot(pot).eligible[0], 0);
  EXPECT_EQ(LastLine(), u"You folded");
}

// With three raises counted a fourth still goes through; with four the same wish of 15 is turned
// into a call of 5, not into a fold.
TEST_F(BettingRulesTest, FixedLimitAllowsFourBetsOrRaisesARound) {
  Seat(engine::GAME_FIXED_LIMIT, engine::STREET_FLOP, 100.0, 0.0, 5.0);
  Actor().SetRaiseCount(3);
  EXPECT_TRUE(table::CanBetOrRaise(*table_, 0));
  EXPECT_EQ(table::FitComputerWish(*table_, 0, 15.0).kind, BettingMove::kBetOrRaise);
  Actor().SetRaiseCount(4);
  EXPECT_FALSE(table::CanBetOrRaise(*table_, 0));
  EXPECT_EQ(table::FitComputerWish(*table_, 0, 15.0).kind, BettingMove::kCheckOrCall);
}

// The wish is a total that includes the call of 10, so the raise is what lies above it: 35 gives
// 25. A wish of 500 is cut to the stack, 100 - 10 = 90, or in pot limit to 10 + 10 = 20. In fixed
// limit 40 still raises by 5, the flop's fixed step.
TEST_F(BettingRulesTest, AComputerPlayersWishIsFittedIntoTheLimits) {
  struct Case {
    const char* what;
    int gameType;
    double chips;
    double wanted;  // total, with the call of 10
    BettingMove::Kind kind;
    double raise;
  };
  const Case cases[] = {
      {"nothing facing a bet folds", engine::GAME_NO_LIMIT, 100, 0, BettingMove::kFold, 0},
      {"the call calls", engine::GAME_NO_LIMIT, 100, 10, BettingMove::kCheckOrCall, 0},
      {"below the least raise calls", engine::GAME_NO_LIMIT, 100, 15, BettingMove::kCheckOrCall, 0},
      {"no limit raise", engine::GAME_NO_LIMIT, 100, 35, BettingMove::kBetOrRaise, 25},
      {"no limit above the stack", engine::GAME_NO_LIMIT, 100, 500, BettingMove::kBetOrRaise, 90},
      // Pot limit: no pot yet, bets 10 + 0 and the call 10.
      {"pot limit above the pot", engine::GAME_POT_LIMIT, 100, 500, BettingMove::kBetOrRaise, 20},
      {"fixed limit any raise is the bet", engine::GAME_FIXED_LIMIT, 100, 11, BettingMove::kCheckOrCall, 0},
      {"fixed limit raise", engine::GAME_FIXED_LIMIT, 100, 40, BettingMove::kBetOrRaise, 5},
      {"the call is the whole stack", engine::GAME_NO_LIMIT, 10, 50, BettingMove::kCheckOrCall, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Seat(c.gameType, engine::STREET_FLOP, c.chips, 0.0, 10.0);
    const BettingMove move = table::FitComputerWish(*table_, 0, c.wanted);
    EXPECT_EQ(move.kind, c.kind);
    EXPECT_DOUBLE_EQ(move.raise, c.raise);
  }
}

}  // namespace
