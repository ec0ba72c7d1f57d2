/*
 * Builds the pots of a hand from the bets of each round. Collect cuts the bets into slices,
 * AddSlice puts each slice in a pot, and TakeHouseCut then brings the cut up to date. Pots carry
 * over from round to round, and AddSlice recognises them by their exact set of eligible seats.
 */
#include "server/side_pots.h"

#include <algorithm>
#include <cmath>

#include "engine/pot.h"

namespace club {
namespace {

constexpr std::size_t kMaxPots = 8;

int CountSet(const SeatFlags& flags) {
  return static_cast<int>(std::count(flags.begin(), flags.end(), true));
}

}  // namespace

void SidePots::Collect(SeatAmounts& roundBets, const SeatFlags& inHand) {
  // Each pass takes the lowest remaining bet from every seat that still has one. Bets of 50, 100
  // and 100 give a slice of 150 from three seats, then one of 100 from two. At least one bet
  // reaches 0 per pass, so the loop ends.
  for (;;) {
    Cents level = 0;
    for (Cents bet : roundBets) {
      if (bet > 0 && (level == 0 || bet < level)) level = bet;
    }
    if (level == 0) break;
    Cents slice = 0;
    SeatFlags eligible{};
    for (std::size_t seat = 0; seat < roundBets.size(); ++seat) {
      if (roundBets[seat] <= 0) continue;
      roundBets[seat] -= level;
      slice += level;
      // The chips of a seat no longer in the hand count in the slice but give it no claim.
      eligible[seat] = inHand[seat];
    }
    AddSlice(slice, eligible);
  }
  TakeHouseCut();
}

void SidePots::AddSlice(Cents amount, const SeatFlags& eligible) {
  for (ClubPot& pot : pots_) {
    if (pot.eligible == eligible) {
      pot.amount += amount;
      return;
    }
  }
  // Chips nobody still in paid to match (a bettor who left or folded above every caller)
  // go with the top pot; so does anything past the eighth pot.
  if (!pots_.empty() && (CountSet(eligible) == 0 || pots_.size() == kMaxPots)) {
    pots_.back().amount += amount;
    return;
  }
  pots_.push_back(ClubPot{amount, 0, eligible});
}

void SidePots::TakeHouseCut() {
  for (ClubPot& pot : pots_) {
    const double cut =
        engine::HouseCut(gameType_, static_cast<double>(pot.amount) / 100.0, CountSet(pot.eligible));
    const Cents cutCents = std::llround(cut * 100.0);
    if (cutCents <= pot.rake) continue;
    // Only the increase is charged: with a rake of 100 and a new cut of 150, the amount drops by
    // 50.
    pot.amount += pot.rake - cutCents;
    pot.rake = cutCents;
  }
}

void SidePots::Fold(int seat) {
  if (!engine::IsValidSeat(seat)) return;
  // Clearing the seat also lets slices of the next round, which leave it out too, match these pots
  // in AddSlice.
  for (ClubPot& pot : pots_) pot.eligible[static_cast<std::size_t>(seat)] = false;
}

Cents SidePots::Total() const {
  Cents total = 0;
  for (const ClubPot& pot : pots_) total += pot.amount;
  return total;
}

Cents SidePots::HouseCut() const {
  Cents total = 0;
  for (const ClubPot& pot : pots_) total += pot.rake;
  return total;
}

}  // namespace club
