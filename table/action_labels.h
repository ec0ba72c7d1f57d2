#pragma once
// The last action of a player written over the seat: full strength for half a second, then
// fading out. The seat's next repaint removes what is left.
#include <string>

namespace table {

class TableContext;

// The codes shown over a seat for an action.
enum SeatActionCode : int {
  kActionFold = 1,
  kActionCheck = 2,
  kActionCall = 3,
  kActionBet = 4,
  kActionRaise = 5,
  kActionAllIn = 6,
  kActionPostSmallBlind = 7,
  kActionPostBigBlind = 8,
};

// The word of an action code 1-8 ("FOLD" ... "PBB"); empty for any other code.
std::u16string ActionWord(int code);
// Whether the code shows an amount under its word (call, bet, raise and all in).
bool ActionShowsAmount(int code);

// Plays the label over the seat; false when the table is not showing or animations are off.
bool ShowSeatAction(TableContext& context, bool tableShowing, int seat, int code,
                    double amount);

}  // namespace table
