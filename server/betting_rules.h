#pragma once
// How much a player may bet or raise: fixed limit 5.00 or 10.00 at most four times a round,
// no limit from the current bet to everything, pot limit from the current bet to the size
// of the pot after the call. Raises are counted on top of the call.
#include "server/money.h"
#include "server/stakes.h"

namespace club {

struct BettingSpot {
  int street = 0;
  Cents currentBet = 0;
  Cents toCall = 0;
  Cents stack = 0;
  int raiseCount = 0;
  // Every pot and every round bet at the table.
  Cents potSize = 0;
};

struct RaiseRange {
  bool allowed = false;
  Cents min = 0;
  Cents max = 0;
};

RaiseRange RaiseRangeFor(const Stakes& stakes, const BettingSpot& spot);

}  // namespace club
