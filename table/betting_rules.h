#pragma once
// The standalone table's betting rules, one set for the user and the computer players: bet
// sizes per stake type, what a bet, call or fold does to the table, its history line, and how a
// computer player's wish becomes a legal move.
#include "engine/game_table.h"
#include "table/action_labels.h"

namespace table {

struct SeatAction {
  int code = 0;
  double amount = 0;  // what the action line and label show
};

// In fixed limit a player bets or raises at most this often in one betting round.
inline constexpr int kFixedLimitRaiseCap = 4;

// The fixed-limit bet: the small one before the turn, the big one from the turn on.
double FixedLimitBet(int street);
// What a pot-limit raise may reach: every pot, every seat's bet in this round and the call.
double PotLimitRaise(const engine::GameTable& table, double toCall);
double AmountToCall(const engine::GameTable& table, int seat);
// Whether the seat may still bet or raise: it has more than the call, and in fixed limit it
// has not yet used up its raises.
bool CanBetOrRaise(const engine::GameTable& table, int seat);

// Each changes the seat's bet, chips and status and writes the hand's history line.
SeatAction ApplyFold(engine::GameTable& table, int seat);
SeatAction ApplyCheckOrCall(engine::GameTable& table, int seat);
// raise is what goes in on top of the call; never more than the player has.
SeatAction ApplyBetOrRaise(engine::GameTable& table, int seat, double raise);

// What a player does on its turn; raise is what goes in on top of the call.
struct BettingMove {
  enum Kind { kFold, kCheckOrCall, kBetOrRaise } kind = kCheckOrCall;
  double raise = 0;
};

// Fits what a computer player wants to put in (BotPlayer::DecideBet's total: 0 facing a bet
// folds, the call checks or calls, more raises) into the rules.
BettingMove FitComputerWish(const engine::GameTable& table, int seat, double wanted);
// Asks the computer player at the seat what it wants and fits that into the rules.
BettingMove ChooseComputerMove(engine::GameTable& table, int seat);

}  // namespace table
