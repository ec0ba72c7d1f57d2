#pragma once
// The engine's earlier evaluator, kept to check the table-driven one against: it works out
// the best hand from value and suit masks and then searches the 21 subsets for its cards.
#include <array>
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

// EvaluateFive and BestOfSeven as they were, for distinct real cards.
HandResult ReferenceEvaluateFive(const std::array<Card, 5>& cards);
HandResult ReferenceBestOfSeven(const std::array<Card, 7>& cards);

}  // namespace engine::testing
