/*
 * Takes the stack left after the call and caps it by game type; each early return hands back the
 * default range, which allows no raise.
 */
#include "server/betting_rules.h"

#include <algorithm>

namespace club {

RaiseRange RaiseRangeFor(const Stakes& stakes, const BettingSpot& spot) {
  RaiseRange range;
  const Cents afterCall = spot.stack - spot.toCall;
  if (afterCall <= 0) return range;
  if (stakes.gameType == engine::GAME_FIXED_LIMIT) {
    if (spot.raiseCount >= kFixedLimitRaises) return range;
    // A short stack raises with what it has.
    range.min = range.max = std::min(FixedLimitBet(spot.street), afterCall);
  } else {
    range.max = afterCall;
    if (stakes.gameType == engine::GAME_POT_LIMIT) {
      range.max = std::min(range.max, spot.potSize + spot.toCall);
    }
    // With no bet yet the minimum is 1; a maximum below the current bet lowers it too.
    range.min = std::min(std::max<Cents>(spot.currentBet, 1), range.max);
  }
  range.allowed = range.max > 0;
  return range;
}

}  // namespace club
