/*
 * Settles the pots at the end of a hand. AwardPots finds the winners of each pot by comparing
 * hands and lets Split divide the money, while AwardPotsTo needs no comparison. Both return one
 * award per pot, in the order of the pots.
 */
#include "server/showdown.h"

namespace club {
namespace {

// Seats from the one after the dealer round to the dealer.
std::array<int, engine::kSeatCount> SeatsAfter(int dealer) {
  std::array<int, engine::kSeatCount> order{};
  // An invalid dealer is replaced by the last seat, so there is still a starting point for the
  // order.
  int seat = engine::IsValidSeat(dealer) ? dealer : engine::kSeatCount - 1;
  for (int& next : order) next = seat = engine::SeatAfter(seat);
  return order;
}

// The order of winners matters, as the first ones get the odd cents: 100 cents among three give
// 34, 33 and 33. With no winners the award is empty, which also avoids a division by zero.
PotAward Split(Cents amount, const std::vector<int>& winners) {
  PotAward award;
  if (winners.empty()) return award;
  const Cents count = static_cast<Cents>(winners.size());
  const Cents share = amount / count;
  Cents odd = amount % count;
  for (int seat : winners) {
    award.push_back({seat, share + (odd > 0 ? 1 : 0)});
    if (odd > 0) --odd;
  }
  return award;
}

}  // namespace

std::vector<PotAward> AwardPots(const std::vector<ClubPot>& pots, const SeatHands& hands,
                                int dealer) {
  const auto order = SeatsAfter(dealer);
  std::vector<PotAward> awards;
  for (const ClubPot& pot : pots) {
    std::vector<int> winners;
    const engine::HandResult* best = nullptr;
    // A pot nobody still in is open to (it cannot arise from play) goes to the best hand.
    bool anyEligible = false;
    for (int seat : order) anyEligible |= pot.eligible[seat] && hands[seat].has_value();
    for (int seat : order) {
      const auto& hand = hands[static_cast<std::size_t>(seat)];
      if (!hand || (anyEligible && !pot.eligible[static_cast<std::size_t>(seat)])) continue;
      // With no best hand yet, the first one counts as better and starts the list. A better hand
      // then replaces the list and an equal one joins it, so tied winners stay in order after the
      // dealer.
      const int compared = best ? engine::CompareHands(*best, *hand) : engine::HAND_SECOND_BETTER;
      if (compared == engine::HAND_SECOND_BETTER) {
        winners.assign(1, seat);
        best = &*hand;
      } else if (compared == engine::HAND_EQUAL) {
        winners.push_back(seat);
      }
    }
    awards.push_back(Split(pot.amount, winners));
  }
  return awards;
}

std::vector<PotAward> AwardPotsTo(const std::vector<ClubPot>& pots, int seat) {
  std::vector<PotAward> awards;
  for (const ClubPot& pot : pots) awards.push_back(PotAward{{seat, pot.amount}});
  return awards;
}

}  // namespace club
