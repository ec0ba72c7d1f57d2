#pragma once
// Every way of spreading cards over the thirteen values, at most four of each, and a hand of
// real cards for each: for the tests and benchmarks that must reach every entry of the
// evaluator's tables.
#include <algorithm>
#include <array>
#include <cstddef>

#include "engine/card.h"

namespace engine::testing {

using ValueCounts = std::array<int, kAceValue + 1>;  // by value 2..14

// Calls visit(counts) for every spread of `cards` cards, in lexicographic order of the
// counts from the 2s up.
template <typename Visit>
void ForEachValueMultiset(int cards, Visit visit) {
  ValueCounts counts{};
  const auto spread = [&](const auto& self, int value, int left) -> void {
    if (value > kAceValue) {
      if (left == 0) visit(counts);
      return;
    }
    for (int n = 0; n <= std::min(4, left); ++n) {
      counts[value] = n;
      self(self, value + 1, left - n);
    }
    counts[value] = 0;
  };
  spread(spread, kLowestCardValue, cards);
}

// N cards with those counts, the suits dealt in turn so that no five share a suit.
template <std::size_t N>
std::array<Card, N> HandOfValues(const ValueCounts& counts) {
  std::array<Card, N> hand{};
  std::size_t next = 0;
  for (int value = kLowestCardValue; value <= kAceValue; ++value) {
    for (int n = 0; n < counts[value]; ++n, ++next) {
      hand[next] = Card{value, static_cast<int>(next % 4) + SUIT_SPADES};
    }
  }
  return hand;
}

}  // namespace engine::testing
