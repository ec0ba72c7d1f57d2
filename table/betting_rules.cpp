/*
 * Carries out betting moves on the table and decides which move a computer player makes.
 * ChooseComputerMove asks the bot for a total, and FitComputerWish turns that into a fold, a call
 * or a raise without changing the seat's chips. The Apply functions then move the chips, set the
 * status, write the log line and return what to display. They expect an occupied seat, while the
 * query functions accept an empty one. Amounts to call are derived from the hand's current bet and
 * the seat's round bet, so both must be up to date before each move.
 */
#include "table/betting_rules.h"

#include <algorithm>

#include "engine/bot_player.h"
#include "engine/history_text.h"

namespace table {
namespace {

constexpr double kFixedSmallBet = 5.0;
constexpr double kFixedBigBet = 10.0;

// Chips and round bet change together, so their sum stays the same.
void PutIn(engine::Player& player, double amount) {
  player.SetRoundBet(player.GetRoundBet() + amount);
  player.SetChips(player.GetChips() - amount);
}

void AddLine(engine::GameTable& table, std::u16string line) {
  table.GetHandState().CurrentHandLog().AddLogLine(line);
}

// The least and most a computer player may raise by, within what it has.
struct RaiseBounds {
  double least = 0;
  double most = 0;
};

// Expects a call smaller than the player's chips, which FitComputerWish checks first. In no-limit
// with a bet of 10, a call of 6 and 30 chips, the bounds are 10 and 24. With 14 chips both become
// 8, so a short stack can still raise with all it has.
RaiseBounds ComputeRaiseBounds(const engine::GameTable& table, engine::Player& player,
                               double toCall) {
  const engine::HandState& hand = table.GetHandState();
  RaiseBounds bounds;
  switch (hand.GetGameType()) {
    case engine::GAME_NO_LIMIT:
      bounds = {hand.GetCurrentBet(), player.GetChips()};
      break;
    case engine::GAME_POT_LIMIT:
      bounds = {hand.GetCurrentBet(), PotLimitRaise(table, toCall)};
      break;
    default:
      bounds.least = bounds.most = FixedLimitBet(hand.GetStreet());
      break;
  }
  if (bounds.most + toCall > player.GetChips()) bounds.most = player.GetChips() - toCall;
  bounds.least = std::min(bounds.least, bounds.most);
  return bounds;
}

}  // namespace

double FixedLimitBet(int street) {
  return street == engine::STREET_TURN || street == engine::STREET_RIVER ? kFixedBigBet
                                                                         : kFixedSmallBet;
}

// The call counts once on its own, on top of the bets already made. With 20 in the pots, one round
// bet of 10 and 10 to call, the limit is 10 + 20 + 10 = 40.
double PotLimitRaise(const engine::GameTable& table, double toCall) {
  const engine::HandState& hand = table.GetHandState();
  double limit = toCall;
  for (int pot = 0; pot < hand.GetPotCount(); ++pot) limit += hand.GetPot(pot).amount;
  for (int seat = 0; seat < engine::kSeatCount; ++seat) {
    if (const engine::Player* player = table.GetPlayer(seat)) limit += player->GetRoundBet();
  }
  return limit;
}

double AmountToCall(const engine::GameTable& table, int seat) {
  const engine::Player* player = table.GetPlayer(seat);
  return player != nullptr ? table.GetHandState().GetCurrentBet() - player->GetRoundBet() : 0.0;
}

bool CanBetOrRaise(const engine::GameTable& table, int seat) {
  engine::Player* player = table.GetPlayer(seat);
  if (player == nullptr) return false;
  const bool capped = table.GetHandState().GetGameType() == engine::GAME_FIXED_LIMIT &&
                      player->GetRaiseCount() >= kFixedLimitRaiseCap;
  // The comparison is strict because a player whose chips just cover the call has nothing left to
  // raise with.
  return AmountToCall(table, seat) < player->GetChips() && !capped;
}

SeatAction ApplyFold(engine::GameTable& table, int seat) {
  engine::Player& player = *table.GetPlayer(seat);
  engine::HandState& hand = table.GetHandState();
  player.SetStatus(engine::PLAYER_FOLDED);
  AddLine(table, engine::HistoryLineFromTable(engine::kTextFolded, player.GetShortName()));
  // A folded seat must give up its claim to each pot, side pots included.
  for (int pot = 0; pot < hand.GetPotCount(); ++pot) hand.SetPotEligible(pot, seat, false);
  return {kActionFold, 0};
}

SeatAction ApplyCheckOrCall(engine::GameTable& table, int seat) {
  engine::Player& player = *table.GetPlayer(seat);
  const double toCall = AmountToCall(table, seat);
  // This comes before the test for a check, so covering the call exactly also counts as all-in.
  // With 6 to call and 4 chips, 4 go in and the hand's current bet stays as it was.
  if (toCall >= player.GetChips()) {
    // Read before PutIn, which brings the chips down to zero.
    const double allIn = player.GetChips();
    PutIn(player, allIn);
    player.SetStatus(engine::PLAYER_ALL_IN);
    AddLine(table, engine::HistoryLineFromTable(engine::kTextAllIn, player.GetShortName(), allIn));
    return {kActionAllIn, allIn};
  }
  if (toCall == 0) {
    AddLine(table, engine::HistoryLineFromTable(engine::kTextChecked, player.GetShortName()));
    return {kActionCheck, 0};
  }
  PutIn(player, toCall);
  AddLine(table, engine::HistoryLineFromTable(engine::kTextCalled, player.GetShortName(), toCall));
  return {kActionCall, toCall};
}

SeatAction ApplyBetOrRaise(engine::GameTable& table, int seat, double raise) {
  engine::Player& player = *table.GetPlayer(seat);
  engine::HandState& hand = table.GetHandState();
  // Must be taken before PutIn, which raises the round bet and would shrink the result.
  const double toCall = AmountToCall(table, seat);
  const double put = std::min(toCall + raise, player.GetChips());
  PutIn(player, put);
  // An all-in that falls short of the call must not lower the bet for the others. With 4 already
  // in, 6 to call and a raise of 14, 20 go in and the current bet becomes 24.
  hand.SetCurrentBet(std::max(hand.GetCurrentBet(), player.GetRoundBet()));
  player.SetRaiseCount(player.GetRaiseCount() + 1);
  if (player.GetChips() == 0) {
    player.SetStatus(engine::PLAYER_ALL_IN);
    AddLine(table, engine::HistoryLineFromTable(engine::kTextAllIn, player.GetShortName(), put));
    return {kActionAllIn, put};
  }
  if (toCall != 0) {
    // Only the part above the call is reported as the raise, whereas an all-in reports everything
    // put in.
    AddLine(table, engine::HistoryLineFromTable(engine::kTextRaised, player.GetShortName(), put - toCall));
    return {kActionRaise, put - toCall};
  }
  AddLine(table, engine::HistoryLineFromTable(engine::kTextBet, player.GetShortName(), put));
  return {kActionBet, put};
}

BettingMove FitComputerWish(const engine::GameTable& table, int seat, double wanted) {
  engine::Player* player = table.GetPlayer(seat);
  if (player == nullptr) return {};
  const engine::HandState& hand = table.GetHandState();
  const double toCall = AmountToCall(table, seat);
  // A wish of zero folds only when there is something to call; otherwise it equals the call and
  // becomes a check below.
  if (wanted == 0 && toCall != 0) return {BettingMove::kFold, 0};
  const bool capped = hand.GetGameType() == engine::GAME_FIXED_LIMIT &&
                      player->GetRaiseCount() >= kFixedLimitRaiseCap;
  if (wanted == toCall || toCall >= player->GetChips() || capped) return {};
  const RaiseBounds bounds = ComputeRaiseBounds(table, *player, toCall);
  const double wish = wanted - toCall;
  const double raise = std::min(wish, bounds.most);
  // A wish under the least raise falls back to a call, and one over the most is cut down. With 6
  // to call and bounds of 10 and 24, a total of 12 calls, 20 raises by 14 and 50 raises by 24.
  if (wish < bounds.least || raise <= 0) return {};
  return {BettingMove::kBetOrRaise, raise};
}

BettingMove ChooseComputerMove(engine::GameTable& table, int seat) {
  auto* bot = dynamic_cast<engine::BotPlayer*>(table.GetPlayer(seat));
  // An empty seat or a player that is not a bot gets the default move, check or call.
  if (bot == nullptr) return {};
  engine::HandState& hand = table.GetHandState();
  return FitComputerWish(table, seat,
                         bot->DecideBet(hand.GetStreet(), AmountToCall(table, seat), hand));
}

}  // namespace table
