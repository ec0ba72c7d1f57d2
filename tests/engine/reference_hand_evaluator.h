#pragma once
// The engine's earlier evaluator, kept to check the table-driven one against: it works out
// the best hand from value and suit masks and then searches the 21 subsets for its cards.
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/card.h"
#include "engine/hand_evaluator.h"

namespace engine::testing {

// The 21 five-card subsets of seven cards in the order in which ties are settled: of equally
// good subsets the first is the best hand.
inline constexpr std::uint8_t kSubsetsInTieOrder[21][5] = {
    {0, 1, 2, 3, 4}, {0, 1, 2, 3, 5}, {0, 1, 2, 3, 6}, {0, 1, 2, 4, 5}, {0, 1, 2, 4, 6},
    {0, 1, 2, 5, 6}, {0, 1, 4, 5, 6}, {0, 1, 3, 5, 6}, {0, 1, 3, 4, 6}, {0, 1, 3, 4, 5},
    {0, 2, 3, 4, 5}, {0, 2, 3, 4, 6}, {0, 2, 3, 5, 6}, {0, 2, 4, 5, 6}, {0, 3, 4, 5, 6},
    {1, 2, 3, 4, 5}, {1, 2, 3, 4, 6}, {1, 2, 3, 5, 6}, {1, 2, 4, 5, 6}, {1, 3, 4, 5, 6},
    {2, 3, 4, 5, 6}};

// A hand as the earlier evaluator gave it: its five cards, category and kickers.
struct ReferenceHand {
  std::array<Card, 5> cards{};
  int category = HAND_HIGH_CARD;
  std::array<std::int32_t, 5> kickers{};
};

// EvaluateFive and BestOfSeven as they were, for distinct real cards.
ReferenceHand ReferenceEvaluateFive(const std::array<Card, 5>& cards);
ReferenceHand ReferenceBestOfSeven(const std::array<Card, 7>& cards);

// Whether a result of the evaluator of the cards given is the earlier evaluator's hand:
// category, kickers, the five cards and their order alike. Plain comparisons, as they run
// millions of times.
template <std::size_t N>
bool SameHand(const HandResult& result, const std::array<Card, N>& evaluated,
              const ReferenceHand& expected) {
  return result.Category() == expected.category && result.Kickers() == expected.kickers &&
         result.Cards(evaluated) == expected.cards;
}

}  // namespace engine::testing
