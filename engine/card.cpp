/*
 * Turns value and suit codes into short fixed texts by table lookup. The range check comes first,
 * so a face-down card's 0 gives an empty text.
 */
#include "engine/card.h"

namespace engine {

std::u16string_view CardValueText(int value) {
  static constexpr std::u16string_view kTexts[] = {u"2", u"3", u"4", u"5",  u"6", u"7", u"8",
                                                   u"9", u"10", u"J", u"Q", u"K", u"A"};
  if (value < kLowestCardValue || value > kAceValue) return {};
  // The ace, 14, gives index 14 - 2 = 12, the last entry.
  return kTexts[value - kLowestCardValue];
}

std::u16string_view CardSuitText(int suit) {
  static constexpr std::u16string_view kTexts[] = {u"s", u"h", u"d", u"c"};
  if (suit < SUIT_SPADES || suit > SUIT_CLUBS) return {};
  return kTexts[suit - SUIT_SPADES];
}

}  // namespace engine
