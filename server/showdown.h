#pragma once
// Who wins each pot and how much: the best hand among the seats still in and open to the
// pot takes it, equal hands share it, and the odd cents of a share go one each to the first
// winners after the dealer.
#include <array>
#include <optional>
#include <vector>

#include "engine/hand_evaluator.h"
#include "server/side_pots.h"

namespace club {

struct PotShare {
  int seat = -1;
  Cents amount = 0;
};
using PotAward = std::vector<PotShare>;

// The best hand of each seat still in; nothing for the others.
using SeatHands = std::array<std::optional<engine::HandResult>, engine::kSeatCount>;

std::vector<PotAward> AwardPots(const std::vector<ClubPot>& pots, const SeatHands& hands,
                                int dealer);

// Every pot to one seat: the last one still in.
std::vector<PotAward> AwardPotsTo(const std::vector<ClubPot>& pots, int seat);

}  // namespace club
