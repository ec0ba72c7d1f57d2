#pragma once
// A small driver that plays whole hands on a table the way the game's standalone table does:
// start, blinds, each player's decision applied within the betting rules, the end of each
// betting round, the run-out, the showdown and the payout. Computer players decide for
// themselves; the others follow a policy.
#include <functional>

#include "engine/game_table.h"

namespace engine::testing {

class HandDriver {
 public:
  // The total a player wants to put in, with the meaning of BotPlayer::DecideBet: 0 facing a
  // bet folds, the amount to call checks or calls, more bets or raises.
  using Policy = std::function<double(int seat, double toCall)>;

  explicit HandDriver(GameTable& table);

  // For players that are not computer players; by default they check or call.
  void SetPolicy(Policy policy) { policy_ = std::move(policy); }

  // Plays one hand to its payout. False when fewer than two players could post the blinds
  // or the hand did not end within a generous number of actions.
  bool PlayHand();

  // The chips in play once the hand had started, and the house cut the hand took.
  double ChipsAtStart() const { return chipsAtStart_; }
  double LastRake() const { return lastRake_; }
  double ChipsInPlay() const;

 private:
  void StartNewHand();
  void Act(int seat);
  void Fold(int seat);
  void CheckOrCall(int seat);
  void BetOrRaise(int seat, double raise);
  void AfterCheckOrCall();
  void EndBettingRound();
  void RunOutBoard();
  void EndHand();
  void AwardToLastPlayer(int seat);
  void PayOut();
  void PutIn(Player& player, double amount);
  double BetSize() const;
  double PotLimit(double toCall) const;

  GameTable& table_;
  HandState& hand_;
  Policy policy_;
  bool firstHand_ = true;
  bool handOver_ = false;
  double chipsAtStart_ = 0;
  double lastRake_ = 0;
};

}  // namespace engine::testing
