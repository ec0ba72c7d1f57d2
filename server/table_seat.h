#pragma once
// Who holds a seat at a club table: a person (a member of the table) or one of the house's
// computer players, with the chips in play and the record of them in the store.
#include <cstdint>
#include <string>

#include "server/club_store.h"

namespace club {

// A connection at a table, watching or seated.
using MemberId = std::uint64_t;

struct SeatOccupant {
  MemberId member = 0;  // 0 for a computer player
  AccountId account = 0;
  std::string name;
  int botType = 0;  // a computer player's temperament; 0 for a person
  Cents stack = 0;
  Cents pending = 0;  // bought during a hand it plays: added at the next hand
  bool dealtOut = false;
  bool showsHand = false;
  ChipsRowId row = 0;

  bool IsHouse() const { return botType != 0; }
};

}  // namespace club
