#pragma once
// Where each of the eight seats puts its controls. Seats run 0-7 clockwise from the left
// middle of the table.

namespace table {

inline constexpr int kSeatCount = 8;
inline constexpr int kBoardCardCount = 5;
inline constexpr int kPotLabelCount = 8;

struct SeatPoint {
  int x = 0;
  int y = 0;
};

struct SeatLayout {
  SeatPoint panel;
  SeatPoint betLabel;
  SeatPoint betChips;
  SeatPoint dealerButton;
  SeatPoint turnMarker;
  SeatPoint holeCards;
};

// The layout of seat 0-7; an out-of-range seat gets seat 0's.
const SeatLayout& LayoutOfSeat(int seat);

// Where the label and the chips of a seat's bet are drawn.
SeatPoint BetLabelPosition(int seat);
SeatPoint BetChipsPosition(int seat);

// The area a seat's action label (and sit button) covers, from the panel origin.
inline constexpr int kActionLabelOffsetX = 5;
inline constexpr int kActionLabelOffsetY = 13;
inline constexpr int kActionLabelWidth = 51;
inline constexpr int kActionLabelHeight = 23;

// Pot label p and board card b.
SeatPoint PotLabelPosition(int pot);
SeatPoint BoardCardPosition(int card);

}  // namespace table
