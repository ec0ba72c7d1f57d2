#pragma once
// A computer player: one decision per turn, from the strength of its cards, its temperament,
// what it has already put in, and two random draws.
#include <array>
#include <cstdint>

#include "engine/hand_state.h"
#include "engine/player.h"

namespace engine {

class BotPlayer : public Player {
 public:
  explicit BotPlayer(int botType);

  // The total the player wants to put in now, facing `toCall`: 0 to fold (or check when
  // nothing is to call), `toCall` to call or check, more to bet or raise. The board and the
  // big blind come from the hand in play.
  double DecideBet(int street, double toCall, const HandState& hand);

  // The steps of a decision; each rewrites its decision field.
  void ComputePotCommitment(double toCall);
  void SetAggressiveness();
  void ClearPenalty() { penalty_ = 0; }
  void HandStrength(int street, const std::array<Card, 5>& board);

  // Rank scores of the player's cards on each street; lower is stronger.
  int RankPreflopHand() const;
  int RankFlopHand(const std::array<Card, 5>& board) const;
  int RankTurnHand(const std::array<Card, 5>& board) const;
  int RankRiverHand(const std::array<Card, 5>& board) const;

  int GetCommitment() const { return commitment_; }
  int GetPenalty() const { return penalty_; }
  int GetAggressiveness() const { return aggressiveness_; }
  int GetStrength() const { return strength_; }

 private:
  std::int32_t commitment_ = 0;
  std::int32_t penalty_ = 0;
  std::int32_t aggressiveness_ = 0;
  std::int32_t strength_ = 0;
};

}  // namespace engine
