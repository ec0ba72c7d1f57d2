#pragma once
// Lookup tables from which the evaluator reads a hand's category, its kickers and which of
// seven cards make the best five, without trying subsets one by one.
//
// Every card adds a 64-bit code (code_layout): the key of its value within one of three
// groups of four values, and one count for its suit. The keys are chosen so that a group's
// key sum tells how often each of its values occurs in up to seven cards. A 2 adds no key:
// with the number of cards fixed, its count is what the others leave. Three small tables
// turn the three key sums into the place of the hand's multiset of values in a table with
// one entry for each.
#include <array>
#include <bit>
#include <cstdint>

#include "engine/card.h"
#include "engine/hand_evaluator.h"

namespace engine {

// A hand's strength in bits 0-23 (hand_strength::kMask); an entry of the seven-card table
// also holds the two values that the best five leave out, in bits 24-27 and 28-31.
using PackedRank = std::uint32_t;

constexpr int PackedLeftOut(PackedRank rank, int i) {
  return static_cast<int>((rank >> (24 + 4 * i)) & 0xF);
}

// Whether every value fits in 0..15 and every suit in 0..7, so that CardCodeIndex is an
// index of the code table; the table tells which of those are real cards.
template <std::size_t N>
constexpr bool InCodeRange(const std::array<Card, N>& cards) {
  // Both numbers of all cards at once: a card is two 32-bit numbers.
  std::uint64_t any = 0;
  for (const Card& card : cards) any |= std::bit_cast<std::uint64_t>(card);
  return (any & std::bit_cast<std::uint64_t>(Card{~15, ~7})) == 0;
}

constexpr unsigned CardCodeIndex(Card card) {
  return static_cast<unsigned>(card.value) * 8 + static_cast<unsigned>(card.suit);
}

// Where the parts of a card code lie. The count of first-group cards sits right above the
// second group's key sum, so that the two make one table index.
namespace code_layout {
inline constexpr int kKeyBits = 10;        // a group's key sum is below 1024
inline constexpr int kFirstGroupKey = 0;   // values 3..6
inline constexpr int kSecondGroupKey = 10;  // values 7..10
inline constexpr int kFirstGroupCount = 20;
inline constexpr int kThirdGroupKey = 23;  // values 11..14
inline constexpr int kSuitCounts = 33;     // a nibble per suit, spades lowest
}  // namespace code_layout

// The suit (1..4) of which a code sum counts at least five cards, or 0. Only one suit can
// have five of seven cards.
constexpr int SuitOfFive(std::uint64_t codeSum) {
  const std::uint64_t fives = ((codeSum >> code_layout::kSuitCounts) + 0x3333) & 0x8888;
  return fives ? std::countr_zero(fives) / 4 + 1 : 0;
}

class HandRankTables {
 public:
  // The tables, worked out at the first call (a few milliseconds, never at start-up) and
  // kept for the run.
  static const HandRankTables& Get() {
    static const HandRankTables tables;
    return tables;
  }

  std::uint64_t CardCode(unsigned codeIndex) const { return cardCodes_[codeIndex]; }
  // A bit of its own for each real card and none for the rest, so that N cards whose bits
  // make N bits are N different real cards.
  std::uint64_t CardBit(unsigned codeIndex) const { return cardBits_[codeIndex]; }

  // The best hand without a flush of seven or five different real cards whose codes sum to
  // codeSum.
  PackedRank SevenCardRank(std::uint64_t codeSum) const {
    return seven_[MultisetIndex(sevenCardOffsets_, codeSum)];
  }
  PackedRank FiveCardRank(std::uint64_t codeSum) const {
    return five_[MultisetIndex(fiveCardOffsets_, codeSum)];
  }

  // The best flush among five to seven cards of one suit, by the mask of their values (bit v
  // for value v).
  PackedRank FlushRank(std::uint32_t valueMask) const {
    return flush_[(valueMask >> kLowestCardValue) & 0x1FFF];
  }

  // The places of the five cards (a bit each) that leave out one card of each of two masks
  // of places (two of one mask when both are the same), the first such subset in the tie
  // order. Masks of seven places, below 128.
  unsigned KeptPlaces(unsigned firstPlaces, unsigned secondPlaces) const {
    return keptPlaces_[firstPlaces | secondPlaces << 7];
  }

  static constexpr int kSevenCardMultisets = 49205;
  static constexpr int kFiveCardMultisets = 6175;

  HandRankTables();

 private:
  static constexpr unsigned kKeyMask = (1u << code_layout::kKeyBits) - 1;

  // Where the entries of a multiset begin, in parts: by the first group's key sum, and by the
  // second group's key sum with the first group's card count. Kept modulo 2^16, which every
  // table index is below; the third group's rank adds the rest.
  struct MultisetOffsets {
    std::array<std::uint16_t, 1 << code_layout::kKeyBits> byFirst{};
    std::array<std::uint16_t, 8 << code_layout::kKeyBits> bySecond{};
  };

  std::uint32_t MultisetIndex(const MultisetOffsets& offsets, std::uint64_t codeSum) const {
    using namespace code_layout;
    const unsigned first = (codeSum >> kFirstGroupKey) & kKeyMask;
    const unsigned second = (codeSum >> kSecondGroupKey) & ((8u << kKeyBits) - 1);
    const unsigned third = (codeSum >> kThirdGroupKey) & kKeyMask;
    return (offsets.byFirst[first] + offsets.bySecond[second] + thirdRank_[third]) & 0xFFFFu;
  }

  void FillCardCodes();
  void FillMultisetTables();
  void FillFlushTable();
  void FillKeptPlaces();

  // By CardCodeIndex.
  std::array<std::uint64_t, 128> cardCodes_{};
  std::array<std::uint64_t, 128> cardBits_{};
  MultisetOffsets sevenCardOffsets_;
  MultisetOffsets fiveCardOffsets_;
  // By the third group's key sum: the rank of that part among all, ordered by card count.
  std::array<std::uint16_t, 1 << code_layout::kKeyBits> thirdRank_{};
  std::array<PackedRank, kSevenCardMultisets> seven_{};
  std::array<PackedRank, kFiveCardMultisets> five_{};
  std::array<PackedRank, 1 << 13> flush_{};
  std::array<std::uint8_t, 1 << 14> keptPlaces_{};
};

}  // namespace engine
