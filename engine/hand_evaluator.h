#pragma once
// Ranking of five-card poker hands and the choice of the best five of seven cards.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/card.h"

namespace engine {

constexpr int HAND_HIGH_CARD = 0;
constexpr int HAND_ONE_PAIR = 1;
constexpr int HAND_TWO_PAIR = 2;
constexpr int HAND_THREE_OF_A_KIND = 3;
constexpr int HAND_STRAIGHT = 4;
constexpr int HAND_FLUSH = 5;
constexpr int HAND_FULL_HOUSE = 6;
constexpr int HAND_FOUR_OF_A_KIND = 7;
constexpr int HAND_STRAIGHT_FLUSH = 8;
constexpr int HAND_ROYAL_FLUSH = 9;

struct HandResult {
  std::array<Card, 5> cards{};            // the evaluated cards, in the order given
  std::int32_t category = HAND_HIGH_CARD;
  std::array<std::int32_t, 5> kickers{};  // card values in comparison order
};

constexpr int HAND_FIRST_BETTER = 1;
constexpr int HAND_SECOND_BETTER = 2;
constexpr int HAND_EQUAL = 3;

// Classifies exactly five cards. Cards that are not real cards, or a card given twice, give
// category 0 with all kickers 0, which any real hand beats.
HandResult EvaluateFive(const std::array<Card, 5>& cards);

// HAND_FIRST_BETTER, HAND_SECOND_BETTER or HAND_EQUAL by category, then kickers in order.
int CompareHands(const HandResult& first, const HandResult& second);

// The best five of seven cards (hole cards first, then the board). Among equally good
// subsets the first one in a fixed order is kept, which decides the cards of the result.
// Seven cards that are not all real and different cards give an empty result (no cards,
// category 0, kickers 0).
HandResult BestOfSeven(const std::array<Card, 7>& cards);

// The display name of a hand: the category's name, or for a high-card hand the name of its
// first kicker ("Ace as highest card"); empty for anything without a name.
std::u16string_view HandName(int category, int highCard);

}  // namespace engine
