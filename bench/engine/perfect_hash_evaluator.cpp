/*
 * Gives a hand's strength by table lookup. The constructor first fills the offsets that number
 * every possible vector of value counts, then has the engine's own evaluator rate one sample hand
 * for each vector and each flush mask. A lookup adds up per-card codes, tests for a flush and
 * otherwise turns the counts into an index. The order of the samples and the index arithmetic must
 * agree, or hands would read each other's strengths.
 */
#include "bench/engine/perfect_hash_evaluator.h"

#include <algorithm>
#include <bit>

#include "engine/hand_evaluator.h"
#include "tests/engine/value_multisets.h"

namespace bench {
namespace {

// Undoes CardNumber: n / 4 is the value from 0 for a 2, and n % 4 the suit, so 51 gives value 12
// and suit 3.
template <typename T, typename F>
std::array<T, 52> ByCardNumber(F code) {
  std::array<T, 52> table{};
  for (int n = 0; n < 52; ++n) table[static_cast<std::size_t>(n)] = code(n / 4, n % 4);
  return table;
}

// A hand's category and kickers in one number that orders hands like CompareHands.
std::uint32_t OrderKey(const engine::HandResult& hand) { return hand.Strength(); }

// Seven cards holding the values of the mask in spades, filled up with other 2s.
std::array<engine::Card, 7> FlushHand(std::uint32_t mask) {
  // The mask must have at most seven bits. Five leave two places for 2s of other suits, which
  // cannot lift the hand above its flush.
  std::array<engine::Card, 7> hand{};
  std::size_t next = 0;
  for (int value = 0; value < 13; ++value) {
    if (mask >> value & 1u) {
      hand[next++] = engine::Card{value + engine::kLowestCardValue, engine::SUIT_SPADES};
    }
  }
  for (int suit = engine::SUIT_HEARTS; next < 7; ++suit) {
    hand[next++] = engine::Card{engine::kLowestCardValue, suit};
  }
  return hand;
}

}  // namespace

// A value occurs at most four times, so adding these codes never carries into the next nibble.
const std::array<std::uint64_t, 52> PerfectHashEvaluator::kCountCode =
    ByCardNumber<std::uint64_t>([](int value, int) { return std::uint64_t{1} << (4 * value); });
const std::array<std::uint32_t, 52> PerfectHashEvaluator::kSuitCode =
    ByCardNumber<std::uint32_t>([](int, int suit) { return 1u << (4 * suit); });
const std::array<std::uint64_t, 52> PerfectHashEvaluator::kSuitValueBit =
    ByCardNumber<std::uint64_t>(
        [](int value, int suit) { return std::uint64_t{1} << (16 * suit + value); });

template <std::size_t N>
std::uint16_t PerfectHashEvaluator::StrengthOf(const std::array<engine::Card, N>& cards) const {
  std::uint64_t counts = 0;      // a nibble per value
  std::uint32_t suits = 0;       // a nibble per suit
  std::uint64_t suitValues = 0;  // 16 bits per suit, a bit per value
  for (const engine::Card& card : cards) {
    const unsigned number = CardNumber(card);
    counts += kCountCode[number];
    suits += kSuitCode[number];
    suitValues |= kSuitValueBit[number];
  }
  // Adding 3 sets a nibble's top bit from a count of 5 on: 4 + 3 = 7, 5 + 3 = 8. Even 7 + 3 = 10
  // does not carry, and seven cards hold only one such suit.
  if (const std::uint32_t fives = (suits + 0x3333) & 0x8888) {
    const int suit = std::countr_zero(fives) / 4;
    // Returning here is right because five cards of one suit among seven rule out four of a kind
    // and a full house.
    return flush_[(suitValues >> (16 * suit)) & 0x1FFF];
  }
  std::uint32_t index = 0;
  int left = static_cast<int>(N);
  for (int value = 0; value < kValues; ++value) {
    const int count = static_cast<int>((counts >> (4 * value)) & 0xF);
    // Adds the number of vectors that agree on the lower values but hold fewer of this one; the
    // sum is the hand's place.
    index += offsets_[value][left][count];
    left -= count;
  }
  return N == 7 ? seven_[index] : five_[index];
}

std::uint16_t PerfectHashEvaluator::Strength(const std::array<engine::Card, 7>& cards) const {
  return StrengthOf(cards);
}

std::uint16_t PerfectHashEvaluator::Strength(const std::array<engine::Card, 5>& cards) const {
  return StrengthOf(cards);
}

PerfectHashEvaluator::PerfectHashEvaluator() {
  FillOffsets();
  FillStrengths();
}

void PerfectHashEvaluator::FillOffsets() {
  // ways[v][m]: count vectors of m cards over the values from v on.
  std::uint32_t ways[kValues + 1][8] = {};
  // With no values left there is one way to hold no cards and none to hold more.
  ways[kValues][0] = 1;
  for (int value = kValues - 1; value >= 0; --value) {
    for (int m = 0; m < 8; ++m) {
      // A value has four cards, so c stops at 4.
      for (int c = 0; c <= std::min(4, m); ++c) ways[value][m] += ways[value + 1][m - c];
    }
  }
  for (int value = 0; value < kValues; ++value) {
    for (int m = 0; m < 8; ++m) {
      std::uint32_t before = 0;
      for (int c = 0; c < 5; ++c) {
        // For five cards, the 4,356 vectors without a 2 come first, so offsets_[0][5][1] is 4356.
        offsets_[value][m][c] = before;
        if (c <= m) before += ways[value + 1][m - c];
      }
    }
  }
}

// Strengths are the places of the hands' order keys among all of them, so that the three
// tables share one scale.
void PerfectHashEvaluator::FillStrengths() {
  std::vector<std::uint32_t> sevenKeys;
  std::vector<std::uint32_t> fiveKeys;
  // Masks without five to seven bits keep key 0; no flush looks them up.
  std::vector<std::uint32_t> flushKeys(1 << kValues, 0);
  using engine::testing::ValueCounts;
  engine::testing::ForEachValueMultiset(7, [&](const ValueCounts& counts) {
    // The position in the list is the table index, so the vectors must arrive in the lexicographic
    // order that FillOffsets counts.
    sevenKeys.push_back(OrderKey(engine::BestOfSeven(engine::testing::HandOfValues<7>(counts))));
  });
  engine::testing::ForEachValueMultiset(5, [&](const ValueCounts& counts) {
    fiveKeys.push_back(OrderKey(engine::EvaluateFive(engine::testing::HandOfValues<5>(counts))));
  });
  for (std::uint32_t mask = 0; mask < flushKeys.size(); ++mask) {
    const int size = std::popcount(mask);
    if (size >= 5 && size <= 7) flushKeys[mask] = OrderKey(engine::BestOfSeven(FlushHand(mask)));
  }

  std::vector<std::uint32_t> order(sevenKeys);
  order.insert(order.end(), fiveKeys.begin(), fiveKeys.end());
  order.insert(order.end(), flushKeys.begin(), flushKeys.end());
  std::sort(order.begin(), order.end());
  // Without duplicates, equal hands share a place: keys 10, 30, 10, 20 become 0, 2, 0, 1.
  order.erase(std::unique(order.begin(), order.end()), order.end());
  const auto strengths = [&](const std::vector<std::uint32_t>& keys) {
    std::vector<std::uint16_t> out;
    out.reserve(keys.size());
    for (const std::uint32_t key : keys) {
      // At most 49,205 + 6,175 + 8,192 = 63,572 different keys exist, so a place fits in 16 bits.
      out.push_back(static_cast<std::uint16_t>(
          std::lower_bound(order.begin(), order.end(), key) - order.begin()));
    }
    return out;
  };
  seven_ = strengths(sevenKeys);
  five_ = strengths(fiveKeys);
  flush_ = strengths(flushKeys);
}

}  // namespace bench
