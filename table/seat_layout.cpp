/*
 * Holds the fixed screen positions of the seats' controls and works out those of bets, pots and
 * board cards from them or from a constant step.
 */
#include "table/seat_layout.h"

#include <array>

namespace table {

namespace {

// The row number is the seat, and the points in a row follow the field order of SeatLayout;
// reordering either one misplaces the controls without a compile error.
constexpr std::array<SeatLayout, kSeatCount> kSeats{{
    {{2, 81}, {2, 68}, {20, 68}, {47, 104}, {0, 79}, {8, 95}},
    {{56, 3}, {56, 55}, {72, 57}, {57, 25}, {54, 1}, {92, 17}},
    {{130, 3}, {130, 55}, {146, 57}, {131, 25}, {128, 1}, {166, 17}},
    {{204, 3}, {204, 55}, {220, 57}, {205, 25}, {202, 1}, {240, 17}},
    {{256, 81}, {256, 133}, {272, 135}, {257, 103}, {254, 79}, {292, 95}},
    {{204, 157}, {204, 144}, {222, 144}, {205, 179}, {202, 155}, {240, 171}},
    {{130, 157}, {130, 144}, {148, 144}, {131, 179}, {128, 155}, {166, 171}},
    {{56, 157}, {56, 144}, {74, 144}, {57, 179}, {54, 155}, {92, 171}},
}};

}  // namespace

const SeatLayout& LayoutOfSeat(int seat) {
  if (seat < 0 || seat >= kSeatCount) return kSeats[0];
  return kSeats[static_cast<std::size_t>(seat)];
}

SeatPoint BetLabelPosition(int seat) {
  const SeatPoint origin = LayoutOfSeat(seat).betLabel;
  // Seat 1's stored (56, 55) gives (56, 57).
  return {origin.x, origin.y + 2};
}

SeatPoint BetChipsPosition(int seat) {
  const SeatPoint origin = LayoutOfSeat(seat).betChips;
  // Seat 1's stored (72, 57) gives (56, 55).
  return {origin.x - 16, origin.y - 2};
}

// Pot 3 lies at (169, 102); the index is not checked.
SeatPoint PotLabelPosition(int pot) { return {169, 78 + 8 * pot}; }

// Cards are 10 apart, so card 4 lies at (137, 85).
SeatPoint BoardCardPosition(int card) { return {97 + 10 * card, 85}; }

}  // namespace table
