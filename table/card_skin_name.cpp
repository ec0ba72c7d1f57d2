/*
 * Maps a card's value and suit to the name of its skin entry.
 */
#include "table/card_skin_name.h"

#include <array>

namespace table {

std::string CardSkinName(int value, int suit) {
  static constexpr std::array<const char*, 4> kSuits = {"spades", "hearts", "diamonds", "clubs"};
  static constexpr std::array<const char*, 13> kRanks = {"two",   "three", "four", "five", "six",
                                                         "seven", "eight", "nine", "ten",  "jack",
                                                         "queen", "king",  "ace"};
  // Keeps both table indexes in range; anything else, such as value 0, shows the back.
  if (value < 2 || value > 14 || suit < 1 || suit > 4) return "cardsskin1";
  // Value 11 and suit 4 pick entries 9 and 3, giving "clubsjack".
  return std::string(kSuits[static_cast<std::size_t>(suit - 1)]) +
         kRanks[static_cast<std::size_t>(value - 2)];
}

}  // namespace table
