#pragma once
// The house's computer players: the engine's three temperaments decide how much to put in,
// and that wish is fitted into the table's betting rules as at the standalone table.
#include <array>

#include "engine/card.h"
#include "server/betting_rules.h"
#include "server/stakes.h"

namespace club {

struct HouseMove {
  enum Kind { Fold, CheckOrCall, Raise };
  Kind kind = CheckOrCall;
  Cents raise = 0;  // on top of the call
};

// The spot as a computer player sees it.
struct HouseView {
  int botType = engine::BOT_NORMAL;
  engine::Card card1, card2;
  std::array<engine::Card, 5> board{};
  Cents roundBet = 0;
  Cents handBet = 0;
  BettingSpot spot;
};

HouseMove DecideHouseMove(const Stakes& stakes, const HouseView& view);

// A name and temperament for the n-th computer player at a table.
struct HousePersona {
  const char* name;
  int botType;
};
HousePersona HousePersonaFor(int n);

}  // namespace club
