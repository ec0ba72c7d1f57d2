/*
 * Runs a hand as a loop of single decisions: PlayHand starts the hand and calls Act until one of
 * the endings sets handOver_. Act turns the wanted total into a fold, a call or a raise, and these
 * lead on to the next player, the next street or a payout. GameTable::NextPlayer is more than a
 * question: it moves the turn on, so a path that leaves the hand open must have called it. Bets
 * stay with the players until CollectBets gathers them into the pots.
 */
#include "tests/engine/hand_driver.h"

#include <algorithm>

#include "engine/bot_player.h"
#include "engine/history_text.h"

namespace engine::testing {
namespace {

constexpr int kFirstDealer = 5;
constexpr int kMaxRaisesPerRound = 4;
// A stop for hands that do not end; PlayHand then returns false.
constexpr int kMaxActionsPerHand = 500;

}  // namespace

HandDriver::HandDriver(GameTable& table)
    : table_(table),
      hand_(table.GetHandState()),
      policy_([](int, double toCall) { return toCall; }) {}

// Counts stacks only, so chips already bet or in a pot are missing until the payout.
double HandDriver::ChipsInPlay() const {
  double chips = 0;
  for (int seat = 0; seat < kSeatCount; ++seat) {
    if (Player* player = table_.GetPlayer(seat)) chips += player->GetChips();
  }
  return chips;
}

bool HandDriver::PlayHand() {
  handOver_ = false;
  lastRake_ = 0;
  StartNewHand();
  if (hand_.GetBigBlindSeat() < 0) return false;
  // StartNewHand may already have finished the hand, when the blinds put everybody all in; the
  // loop then does not run.
  for (int actions = 0; !handOver_; ++actions) {
    const Player* actor = table_.GetPlayer(hand_.GetSeatToAct());
    if (actions == kMaxActionsPerHand || !actor || actor->GetStatus() != PLAYER_ACTIVE) {
      return false;
    }
    Act(hand_.GetSeatToAct());
  }
  return true;
}

void HandDriver::StartNewHand() {
  // Read before StartHand, so the button goes on from the last hand's seat whatever StartHand does
  // to it.
  const int dealer = hand_.GetDealerSeat();
  table_.StartHand();
  // Taken before the blinds leave the stacks.
  chipsAtStart_ = ChipsInPlay();
  if (firstHand_) {
    hand_.SetDealerSeat(kFirstDealer);
    firstHand_ = false;
  } else {
    hand_.SetDealerSeat(dealer);
    table_.AdvanceDealer();
  }
  if (!table_.PostBlinds()) return;
  // NextPlayer searches from the seat to act, so the big blind is set first to find the player
  // after it.
  hand_.SetSeatToAct(hand_.GetBigBlindSeat());
  const int first = table_.NextPlayer();
  table_.DealBoard();
  hand_.SetStreet(STREET_PREFLOP);
  // Everybody all in from the blinds: nobody can act.
  if (first < 0) AfterCheckOrCall();
}

void HandDriver::Act(int seat) {
  Player& player = *table_.GetPlayer(seat);
  const double toCall = hand_.GetCurrentBet() - player.GetRoundBet();
  auto* bot = dynamic_cast<BotPlayer*>(&player);
  const double wanted =
      bot ? bot->DecideBet(hand_.GetStreet(), toCall, hand_) : policy_(seat, toCall);

  if (wanted == 0 && toCall != 0) return Fold(seat);
  const bool limitReached = hand_.GetGameType() == GAME_FIXED_LIMIT &&
                            player.GetRaiseCount() >= kMaxRaisesPerRound;
  // A wish that cannot become a raise is a call, also when calling takes the whole stack. With
  // nothing to call, a wish of 0 equals toCall and checks.
  if (wanted == toCall || toCall >= player.GetChips() || limitReached) return CheckOrCall(seat);

  double least = BetSize();
  double most = BetSize();
  if (hand_.GetGameType() == GAME_NO_LIMIT) {
    least = hand_.GetCurrentBet();
    most = player.GetChips();
  } else if (hand_.GetGameType() == GAME_POT_LIMIT) {
    least = hand_.GetCurrentBet();
    most = PotLimit(toCall);
  }
  // A short stack may raise by less than the usual least: with 8 chips and 5 to call, most falls
  // to 3 and least follows it.
  if (most + toCall > player.GetChips()) most = player.GetChips() - toCall;
  least = std::min(least, most);
  const double raise = std::min(wanted - toCall, most);
  // A wish below the least raise falls back to a call instead of being rounded up.
  if (wanted - toCall < least || raise == 0) return CheckOrCall(seat);
  BetOrRaise(seat, raise);
}

double HandDriver::BetSize() const {
  return hand_.GetStreet() <= STREET_FLOP ? 5.0 : 10.0;
}

// The pot as it would stand after the call: 0.25 to call and blinds of 0.10 and 0.25 give 0.60.
double HandDriver::PotLimit(double toCall) const {
  double limit = toCall;
  for (int pot = 0; pot < hand_.GetPotCount(); ++pot) limit += hand_.GetPot(pot).amount;
  for (int seat = 0; seat < kSeatCount; ++seat) {
    if (Player* player = table_.GetPlayer(seat)) limit += player->GetRoundBet();
  }
  return limit;
}

void HandDriver::PutIn(Player& player, double amount) {
  player.SetRoundBet(player.GetRoundBet() + amount);
  player.SetChips(player.GetChips() - amount);
}

void HandDriver::Fold(int seat) {
  Player& player = *table_.GetPlayer(seat);
  player.SetStatus(PLAYER_FOLDED);
  hand_.CurrentHandLog().AddLogLine(HistoryLineFromTable(kTextFolded, player.GetShortName()));
  for (int pot = 0; pot < hand_.GetPotCount(); ++pot) hand_.SetPotEligible(pot, seat, false);
  // Must come before AfterCheckOrCall, which could take a hand with one player left on to a
  // showdown.
  const int last = table_.GetLastPlayerStanding();
  if (last >= 0) return AwardToLastPlayer(last);
  AfterCheckOrCall();
}

void HandDriver::CheckOrCall(int seat) {
  Player& player = *table_.GetPlayer(seat);
  const double toCall = hand_.GetCurrentBet() - player.GetRoundBet();
  TextLog& log = hand_.CurrentHandLog();
  if (toCall >= player.GetChips()) {
    const double allIn = player.GetChips();
    PutIn(player, allIn);
    player.SetStatus(PLAYER_ALL_IN);
    log.AddLogLine(HistoryLineFromTable(kTextAllIn, player.GetShortName(), allIn));
  } else if (toCall == 0) {
    log.AddLogLine(HistoryLineFromTable(kTextChecked, player.GetShortName()));
  } else {
    PutIn(player, toCall);
    log.AddLogLine(HistoryLineFromTable(kTextCalled, player.GetShortName(), toCall));
  }
  AfterCheckOrCall();
}

void HandDriver::BetOrRaise(int seat, double raise) {
  Player& player = *table_.GetPlayer(seat);
  const double toCall = hand_.GetCurrentBet() - player.GetRoundBet();
  const double put = std::min(toCall + raise, player.GetChips());
  PutIn(player, put);
  hand_.SetCurrentBet(player.GetRoundBet());
  player.SetRaiseCount(player.GetRaiseCount() + 1);
  TextLog& log = hand_.CurrentHandLog();
  if (player.GetChips() == 0) {
    player.SetStatus(PLAYER_ALL_IN);
    log.AddLogLine(HistoryLineFromTable(kTextAllIn, player.GetShortName(), put));
  } else if (toCall != 0) {
    // Only the part above the call is logged as the raise: 0.85 put in with 0.25 to call reads
    // 0.60.
    log.AddLogLine(HistoryLineFromTable(kTextRaised, player.GetShortName(), put - toCall));
  } else {
    log.AddLogLine(HistoryLineFromTable(kTextBet, player.GetShortName(), put));
  }
  // A bet that leaves nobody able to answer it ends the betting like a call.
  if (table_.NextPlayer() < 0) AfterCheckOrCall();
}

void HandDriver::AfterCheckOrCall() {
  if (table_.IsAllInRunout()) return RunOutBoard();
  if (table_.IsHandComplete()) return EndHand();
  if (table_.IsBettingRoundComplete()) return EndBettingRound();
  if (table_.NextPlayer() < 0) RunOutBoard();
}

void HandDriver::EndBettingRound() {
  for (int seat = 0; seat < kSeatCount; ++seat) {
    Player* player = table_.GetPlayer(seat);
    if (!player) continue;
    // Added before CollectBets takes the round bets away.
    player->SetHandBet(player->GetHandBet() + player->GetRoundBet());
    player->SetRaiseCount(0);
  }
  table_.CollectBets();
  table_.DealBoard();
  hand_.SetCurrentBet(0);
  // The search for the first player of the new round starts from the dealer, so the seat after the
  // dealer comes first.
  hand_.SetSeatToAct(hand_.GetDealerSeat());
  hand_.SetStreet(hand_.GetStreet() + 1);
  if (table_.NextPlayer() < 0) RunOutBoard();
}

void HandDriver::RunOutBoard() {
  table_.CollectBets();
  while (hand_.GetStreet() < STREET_RIVER) {
    table_.DealBoard();
    hand_.SetStreet(hand_.GetStreet() + 1);
  }
  EndHand();
}

void HandDriver::EndHand() {
  table_.SetState(TABLE_HAND_OVER);
  table_.CollectBets();
  table_.Showdown();
  table_.SetWonWithoutShowdown(false);
  PayOut();
}

void HandDriver::AwardToLastPlayer(int seat) {
  table_.SetState(TABLE_HAND_OVER);
  table_.CollectBets();
  hand_.AwardEveryPotTo(seat);
  table_.SetWonWithoutShowdown(true);
  PayOut();
}

void HandDriver::PayOut() {
  // The cuts must be read before DistributePots, which empties the pots.
  for (int pot = 0; pot < hand_.GetPotCount(); ++pot) lastRake_ += hand_.GetPot(pot).rake;
  table_.DistributePots();
  handOver_ = true;
}

}  // namespace engine::testing
