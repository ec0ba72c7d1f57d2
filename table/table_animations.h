#pragma once
// The short effects the table draws straight onto the display: a board card turning over, a
// seat's hole cards turning face up and the winner banner. Each blocks the GUI thread for its
// frames; afterwards the caller repaints what the effect covered.
#include <cstdint>
#include <functional>

#include "graphics/canvas.h"

namespace framework {
class Form;
}

namespace table {

class TableContext;

// Waits the time of one step of an effect, or not at all while a tap waits to be taken: the
// effect then draws its remaining frames at once and the tap is answered without delay.
void WaitEffectStep(std::uint32_t ms);

// Draws one frame into the display clipped to the rectangle, waits, then ends the batch, so
// the frame appears once its wait is over.
void PlayEffectFrame(const CanvasRect& rect, std::uint32_t waitMs,
                     const std::function<void(Canvas&)>& draw);

class TableAnimations {
 public:
  // Effects play only while the table is showing and the animation option is on.
  TableAnimations(TableContext& context, bool tableShowing);

  // Each returns false when it did not play; the card effects still sound the card then.
  // Dealt cards rise into the seat's slot; a value 0 deals a card face down.
  bool PlayDeal(int seat, int firstValue, int firstSuit, int secondValue, int secondSuit);
  bool PlayBoardCard(int boardIndex);
  bool PlayShowCards(int seat);
  bool PlayWinner();
  // Slides every seat's bet label and chips into the pot, then puts them back at their
  // places for the caller to clear; false (and no sound) when no bet is on the table.
  bool MoveChipsToPot(framework::Form& screen);

 private:
  bool Enabled() const;
  bool AnyBetOnTable() const;

  TableContext& context_;
  bool tableShowing_;
};

}  // namespace table
