#pragma once
// A rank-only evaluator of the perfect-hash kind, to measure the engine's evaluator against.
// It takes the engine's cards and works with them as numbers 0..51 (four per value, 2s
// first), as it would inside this program. The value counts of a hand are turned
// into their place in the lexicographic order of all count vectors with as many cards (a
// perfect hash with no gaps), which indexes a table of hand strengths; a flush is looked up
// by the values of its suit instead. It answers only how strong a hand is, not which cards
// make it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/card.h"

namespace bench {

class PerfectHashEvaluator {
 public:
  PerfectHashEvaluator();

  // Higher is stronger; equal hands get equal strengths. Real, different cards only. Called
  // out of line, like the engine's evaluator.
  std::uint16_t Strength(const std::array<engine::Card, 7>& cards) const;
  std::uint16_t Strength(const std::array<engine::Card, 5>& cards) const;

 private:
  static constexpr int kValues = 13;

  static unsigned CardNumber(engine::Card card) {
    return static_cast<unsigned>((card.value - engine::kLowestCardValue) * 4 + card.suit - 1);
  }

  template <std::size_t N>
  std::uint16_t StrengthOf(const std::array<engine::Card, N>& cards) const;

  void FillOffsets();
  void FillStrengths();

  static const std::array<std::uint64_t, 52> kCountCode;
  static const std::array<std::uint32_t, 52> kSuitCode;
  static const std::array<std::uint64_t, 52> kSuitValueBit;

  // offsets_[v][left][c]: how many count vectors with `left` cards from value v on come
  // before those that hold value v c times.
  std::uint32_t offsets_[kValues][8][5] = {};
  std::vector<std::uint16_t> seven_;
  std::vector<std::uint16_t> five_;
  std::vector<std::uint16_t> flush_;
};

}  // namespace bench
