#pragma once
// The pots of a hand: at the end of each betting round the round bets are sliced by level
// into a main pot and side pots, each open to the players still in who paid that level, and
// the house cut is taken from each. Amounts are whole cents, so nothing is lost in a split.
#include <array>
#include <vector>

#include "engine/engine_codes.h"
#include "server/money.h"

namespace club {

using SeatFlags = std::array<bool, engine::kSeatCount>;
using SeatAmounts = std::array<Cents, engine::kSeatCount>;

struct ClubPot {
  Cents amount = 0;  // what remains for the winners
  Cents rake = 0;    // the house cut taken from it so far
  SeatFlags eligible{};
};

class SidePots {
 public:
  explicit SidePots(int gameType) : gameType_(gameType) {}

  // Moves every round bet into the pots (the bets become 0); `inHand` names the seats that
  // may still win. Then takes the house cut.
  void Collect(SeatAmounts& roundBets, const SeatFlags& inHand);
  // The seat gave up its claim on every pot.
  void Fold(int seat);

  const std::vector<ClubPot>& Pots() const { return pots_; }
  Cents Total() const;
  Cents HouseCut() const;

 private:
  void AddSlice(Cents amount, const SeatFlags& eligible);
  void TakeHouseCut();

  int gameType_;
  std::vector<ClubPot> pots_;
};

}  // namespace club
