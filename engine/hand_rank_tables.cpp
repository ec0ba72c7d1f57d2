#include "engine/hand_rank_tables.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "engine/hand_evaluator.h"

namespace engine {
namespace {

constexpr int kMaxCards = 7;
constexpr int kMaxOfAValue = 4;

// The values 3..6, 7..10 and 11..14 form three groups, which use the same keys: any two ways
// of spreading up to seven cards over a group's four values give different sums.
constexpr int kGroupSize = 4;
constexpr int kGroupFirstValues[3] = {3, 7, 11};
constexpr int kGroupKeyShifts[3] = {code_layout::kFirstGroupKey, code_layout::kSecondGroupKey,
                                    code_layout::kThirdGroupKey};
constexpr std::uint32_t kGroupKeys[kGroupSize] = {1, 5, 24, 112};

constexpr std::uint32_t ValueBit(int value) { return 1u << value; }

// The 21 five-card subsets of seven cards, in the order in which ties are settled: among
// equally good subsets the first one in this list is the best hand.
constexpr std::uint8_t kSevenCardSubsets[21][5] = {
    {0, 1, 2, 3, 4}, {0, 1, 2, 3, 5}, {0, 1, 2, 3, 6}, {0, 1, 2, 4, 5}, {0, 1, 2, 4, 6},
    {0, 1, 2, 5, 6}, {0, 1, 4, 5, 6}, {0, 1, 3, 5, 6}, {0, 1, 3, 4, 6}, {0, 1, 3, 4, 5},
    {0, 2, 3, 4, 5}, {0, 2, 3, 4, 6}, {0, 2, 3, 5, 6}, {0, 2, 4, 5, 6}, {0, 3, 4, 5, 6},
    {1, 2, 3, 4, 5}, {1, 2, 3, 4, 6}, {1, 2, 3, 5, 6}, {1, 2, 4, 5, 6}, {1, 3, 4, 5, 6},
    {2, 3, 4, 5, 6}};

// How often each value 2..14 occurs.
using ValueCounts = std::array<int, kAceValue + 1>;

// How up to seven cards fall on the four values of a group.
struct GroupPart {
  std::array<int, kGroupSize> counts{};
  int cards = 0;
  std::uint32_t keySum = 0;
};

// Every group part, ordered by card count.
std::vector<GroupPart> AllGroupParts() {
  std::vector<GroupPart> parts;
  int combinations = 1;
  for (int i = 0; i < kGroupSize; ++i) combinations *= kMaxOfAValue + 1;
  for (int code = 0; code < combinations; ++code) {
    GroupPart part;
    for (int i = 0, rest = code; i < kGroupSize; ++i, rest /= kMaxOfAValue + 1) {
      part.counts[i] = rest % (kMaxOfAValue + 1);
      part.cards += part.counts[i];
      part.keySum += kGroupKeys[i] * static_cast<std::uint32_t>(part.counts[i]);
    }
    if (part.cards <= kMaxCards) parts.push_back(part);
  }
  std::stable_sort(parts.begin(), parts.end(),
                   [](const GroupPart& a, const GroupPart& b) { return a.cards < b.cards; });
  return parts;
}

PackedRank WithCategory(PackedRank rank, int category) {
  constexpr int kShift = hand_strength::kCategoryShift;
  return (rank & ~(PackedRank{0xF} << kShift)) | static_cast<PackedRank>(category) << kShift;
}

int HighestValue(std::uint32_t mask) { return std::bit_width(mask) - 1; }

// The top card of the highest five-value run in the mask (the ace also counts low), or 0.
int HighestRun(std::uint32_t mask) {
  const std::uint32_t withLowAce = mask | ((mask >> kAceValue) & 1u) << 1;
  const std::uint32_t runs = withLowAce & (withLowAce >> 1) & (withLowAce >> 2) &
                             (withLowAce >> 3) & (withLowAce >> 4);
  return runs ? HighestValue(runs) + 4 : 0;
}

// The best five of a multiset of values, as if no five shared a suit.
PackedRank BestFiveOfValues(const ValueCounts& counts) {
  std::uint32_t atLeast[kMaxOfAValue + 1] = {};  // values that occur n times or more
  for (int value = kLowestCardValue; value <= kAceValue; ++value) {
    for (int n = 1; n <= counts[value]; ++n) atLeast[n] |= ValueBit(value);
  }
  std::array<int, 5> kickers{};
  int filled = 0;
  const auto take = [&](int value, int times) {
    for (int i = 0; i < times; ++i) kickers[filled++] = value;
  };
  const auto takeHighest = [&](std::uint32_t mask) {
    while (filled < 5) {
      const int value = HighestValue(mask);
      take(value, 1);
      mask &= ~ValueBit(value);
    }
  };

  const std::uint32_t held = atLeast[1];
  if (atLeast[4]) {
    const int quad = HighestValue(atLeast[4]);
    take(quad, 4);
    takeHighest(held & ~ValueBit(quad));
    return hand_strength::Make(HAND_FOUR_OF_A_KIND, kickers);
  }
  const int triple = atLeast[3] ? HighestValue(atLeast[3]) : 0;
  if (triple) {
    if (const std::uint32_t pairs = atLeast[2] & ~ValueBit(triple)) {
      take(triple, 3);
      take(HighestValue(pairs), 2);
      return hand_strength::Make(HAND_FULL_HOUSE, kickers);
    }
  }
  if (const int top = HighestRun(held)) {
    for (int i = 0; i < 5; ++i) kickers[i] = top - i;
    if (top == 5) kickers[4] = kAceValue;
    return hand_strength::Make(HAND_STRAIGHT, kickers);
  }
  if (triple) {
    take(triple, 3);
    takeHighest(held & ~ValueBit(triple));
    return hand_strength::Make(HAND_THREE_OF_A_KIND, kickers);
  }
  if (std::popcount(atLeast[2]) >= 2) {
    const int high = HighestValue(atLeast[2]);
    const int low = HighestValue(atLeast[2] & ~ValueBit(high));
    take(high, 2);
    take(low, 2);
    takeHighest(held & ~ValueBit(high) & ~ValueBit(low));
    return hand_strength::Make(HAND_TWO_PAIR, kickers);
  }
  if (atLeast[2]) {
    const int pair = HighestValue(atLeast[2]);
    take(pair, 2);
    takeHighest(held & ~ValueBit(pair));
    return hand_strength::Make(HAND_ONE_PAIR, kickers);
  }
  takeHighest(held);
  return hand_strength::Make(HAND_HIGH_CARD, kickers);
}

// The best five of seven values with the two values they leave out.
PackedRank BestFiveOfSevenValues(const ValueCounts& seven) {
  const PackedRank best = BestFiveOfValues(seven);
  ValueCounts counts = seven;
  for (int i = 0; i < 5; ++i) --counts[hand_strength::Kicker(best, i)];
  PackedRank leftOut = 0;
  int shift = 24;
  for (int value = kLowestCardValue; value <= kAceValue; ++value) {
    for (int n = 0; n < counts[value]; ++n, shift += 4) {
      leftOut |= static_cast<PackedRank>(value) << shift;
    }
  }
  return best | leftOut;
}

}  // namespace

HandRankTables::HandRankTables() {
  FillCardCodes();
  FillMultisetTables();
  FillFlushTable();
  FillKeptPlaces();
}

void HandRankTables::FillCardCodes() {
  using namespace code_layout;
  int bit = 0;
  for (int value = kLowestCardValue; value <= kAceValue; ++value) {
    std::uint64_t key = 0;
    for (int group = 0; group < 3; ++group) {
      const int place = value - kGroupFirstValues[group];
      if (place < 0 || place >= kGroupSize) continue;
      key = std::uint64_t{kGroupKeys[place]} << kGroupKeyShifts[group];
      if (group == 0) key |= std::uint64_t{1} << kFirstGroupCount;
    }
    for (int suit = SUIT_SPADES; suit <= SUIT_CLUBS; ++suit) {
      const unsigned index = CardCodeIndex(Card{value, suit});
      cardCodes_[index] = key | std::uint64_t{1} << (kSuitCounts + 4 * (suit - 1));
      cardBits_[index] = std::uint64_t{1} << bit++;
    }
  }
}

// The entries of one card count are laid out by the part of the first group, then of the
// second, then of the third. The third parts that fit the first two (those that leave 0 to 4
// cards for the 2s) are neighbours in the order of parts by card count, and how many there
// are depends only on how many cards the first two parts hold, so each part's offset can be
// looked up on its own.
void HandRankTables::FillMultisetTables() {
  const std::vector<GroupPart> parts = AllGroupParts();
  int firstOfCount[kMaxCards + 2] = {};
  for (std::size_t rank = parts.size(); rank-- > 0;) {
    thirdRank_[parts[rank].keySum] = static_cast<std::uint16_t>(rank);
    firstOfCount[parts[rank].cards] = static_cast<int>(rank);
  }
  firstOfCount[kMaxCards + 1] = static_cast<int>(parts.size());

  const auto fill = [&](int cardCount, MultisetOffsets& offsets, PackedRank* entries,
                        PackedRank (*rank)(const ValueCounts&)) {
    int next = 0;
    for (const GroupPart& first : parts) {
      if (first.cards > cardCount) continue;
      offsets.byFirst[first.keySum] = static_cast<std::uint16_t>(next);
      int withinFirst = 0;
      for (const GroupPart& second : parts) {
        const int cardsOfTwo = first.cards + second.cards;
        if (cardsOfTwo > cardCount) continue;
        const int begin = firstOfCount[std::max(0, cardCount - cardsOfTwo - kMaxOfAValue)];
        const int end = firstOfCount[cardCount - cardsOfTwo + 1];
        offsets.bySecond[static_cast<std::size_t>(first.cards) << code_layout::kKeyBits |
                         second.keySum] = static_cast<std::uint16_t>(withinFirst - begin);
        for (int r = begin; r < end; ++r) {
          const GroupPart& third = parts[static_cast<std::size_t>(r)];
          ValueCounts counts{};
          counts[kLowestCardValue] = cardCount - cardsOfTwo - third.cards;
          for (int i = 0; i < kGroupSize; ++i) {
            counts[kGroupFirstValues[0] + i] = first.counts[i];
            counts[kGroupFirstValues[1] + i] = second.counts[i];
            counts[kGroupFirstValues[2] + i] = third.counts[i];
          }
          entries[next + withinFirst + (r - begin)] = rank(counts);
        }
        withinFirst += end - begin;
      }
      next += withinFirst;
    }
  };
  fill(kMaxCards, sevenCardOffsets_, seven_.data(), BestFiveOfSevenValues);
  fill(5, fiveCardOffsets_, five_.data(), BestFiveOfValues);
}

void HandRankTables::FillFlushTable() {
  for (std::uint32_t index = 0; index < flush_.size(); ++index) {
    const std::uint32_t mask = index << kLowestCardValue;
    if (std::popcount(mask) < 5) continue;  // no flush
    ValueCounts counts{};
    for (int value = kLowestCardValue; value <= kAceValue; ++value) {
      counts[value] = (mask >> value) & 1;
    }
    const PackedRank best = BestFiveOfValues(counts);
    int category = HAND_FLUSH;
    if (hand_strength::Category(best) == HAND_STRAIGHT) {
      const bool royal = hand_strength::Kicker(best, 0) == kAceValue;
      category = royal ? HAND_ROYAL_FLUSH : HAND_STRAIGHT_FLUSH;
    }
    flush_[index] = WithCategory(best, category);
  }
}

void HandRankTables::FillKeptPlaces() {
  unsigned leftOut[21][2];
  for (int s = 0; s < 21; ++s) {
    unsigned kept = 0;
    for (const std::uint8_t position : kSevenCardSubsets[s]) kept |= 1u << position;
    int n = 0;
    for (unsigned position = 0; position < 7; ++position) {
      if (!(kept & (1u << position))) leftOut[s][n++] = position;
    }
  }
  for (unsigned index = 0; index < keptPlaces_.size(); ++index) {
    const unsigned first = index & 0x7F;
    const unsigned second = index >> 7;
    const auto in = [](unsigned mask, unsigned position) { return (mask >> position) & 1u; };
    for (int s = 0; s < 21; ++s) {
      const unsigned p = leftOut[s][0];
      const unsigned q = leftOut[s][1];
      if ((in(first, p) && in(second, q)) || (in(first, q) && in(second, p))) {
        unsigned places = 0;
        for (const std::uint8_t position : kSevenCardSubsets[s]) places |= 1u << position;
        keptPlaces_[index] = static_cast<std::uint8_t>(places);
        break;
      }
    }
  }
}

}  // namespace engine
