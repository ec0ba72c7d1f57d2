#include "tests/engine/reference_hand_evaluator.h"

#include <bit>
#include <cstdint>

namespace engine::testing {
namespace {

constexpr std::uint32_t ValueBit(int value) { return 1u << value; }

constexpr std::uint32_t kWheelMask =
    ValueBit(14) | ValueBit(2) | ValueBit(3) | ValueBit(4) | ValueBit(5);

// Category and kickers of five real cards, without building a ReferenceHand.
struct Rank {
  int category;
  int kickers[5];
};

Rank RankFive(const int values[5], const int suits[5]) {
  int counts[kAceValue + 1] = {};
  std::uint32_t mask = 0;
  for (int i = 0; i < 5; ++i) {
    ++counts[values[i]];
    mask |= ValueBit(values[i]);
  }

  // Sorting by (count, value) puts grouped cards first and each group by value, which is
  // the comparison order of every category; without groups it is plain descending order.
  int keys[5];
  for (int i = 0; i < 5; ++i) {
    const int key = counts[values[i]] << 4 | values[i];
    int j = i;
    for (; j > 0 && keys[j - 1] < key; --j) keys[j] = keys[j - 1];
    keys[j] = key;
  }
  Rank rank{};
  for (int i = 0; i < 5; ++i) rank.kickers[i] = keys[i] & 0xF;

  const bool flush = suits[0] == suits[1] && suits[0] == suits[2] && suits[0] == suits[3] &&
                     suits[0] == suits[4];
  const bool distinct = std::popcount(mask) == 5;
  const bool wheel = mask == kWheelMask;
  const bool run = distinct && rank.kickers[0] - rank.kickers[4] == 4;

  if (wheel) {
    static constexpr int kWheelKickers[5] = {5, 4, 3, 2, 14};
    for (int i = 0; i < 5; ++i) rank.kickers[i] = kWheelKickers[i];
    rank.category = flush ? HAND_STRAIGHT_FLUSH : HAND_STRAIGHT;
    return rank;
  }
  if (flush) {
    if (run) {
      rank.category = rank.kickers[4] == 10 ? HAND_ROYAL_FLUSH : HAND_STRAIGHT_FLUSH;
    } else {
      rank.category = HAND_FLUSH;
    }
    return rank;
  }
  if (run) {
    rank.category = HAND_STRAIGHT;
    return rank;
  }

  const int topCount = keys[0] >> 4;
  const int secondCount = keys[topCount] >> 4;
  if (topCount == 4) {
    rank.category = HAND_FOUR_OF_A_KIND;
  } else if (topCount == 3) {
    rank.category = secondCount == 2 ? HAND_FULL_HOUSE : HAND_THREE_OF_A_KIND;
  } else if (topCount == 2) {
    rank.category = secondCount == 2 ? HAND_TWO_PAIR : HAND_ONE_PAIR;
  } else {
    rank.category = HAND_HIGH_CARD;
  }
  return rank;
}

ReferenceHand MakeResult(const Rank& rank, const Card* const cards[5]) {
  ReferenceHand result;
  for (int i = 0; i < 5; ++i) {
    result.cards[i] = *cards[i];
    result.kickers[i] = rank.kickers[i];
  }
  result.category = rank.category;
  return result;
}


// How many cards of each value a set holds, four bits per value.
constexpr std::uint64_t ValueCode(int value) { return std::uint64_t{1} << (4 * value); }

int HighestValue(std::uint32_t mask) { return 31 - std::countl_zero(mask); }

// The top card of the highest five-value run in the mask (the ace also counts low), or 0.
int HighestRun(std::uint32_t mask) {
  const std::uint32_t withLowAce = mask | ((mask >> kAceValue) & 1u) << 1;
  const std::uint32_t runs = withLowAce & (withLowAce >> 1) & (withLowAce >> 2) &
                             (withLowAce >> 3) & (withLowAce >> 4);
  return runs ? HighestValue(runs) + 4 : 0;
}

void SetRunKickers(int top, int kickers[5]) {
  for (int i = 0; i < 5; ++i) kickers[i] = top - i;
  if (top == 5) kickers[4] = kAceValue;
}

// Fills kickers[from..4] with the highest values of the mask.
void SetHighKickers(std::uint32_t mask, int from, int kickers[5]) {
  for (int i = from; i < 5; ++i) {
    kickers[i] = HighestValue(mask);
    mask &= ~ValueBit(kickers[i]);
  }
}

struct SevenCardRank {
  Rank rank;
  int flushSuit;  // the suit of a flush or straight flush, else 0
};

// The best category and kickers among seven real cards, worked out directly.
SevenCardRank RankSeven(const std::array<Card, 7>& cards) {
  std::uint32_t suitMasks[5] = {};
  int suitCounts[5] = {};
  std::uint32_t values = 0;
  std::uint64_t counts = 0;
  for (const Card& card : cards) {
    suitMasks[card.suit] |= ValueBit(card.value);
    ++suitCounts[card.suit];
    values |= ValueBit(card.value);
    counts += ValueCode(card.value);
  }

  SevenCardRank best{};
  Rank& rank = best.rank;
  // Five of a suit among seven leave too few cards for four of a kind or a full house.
  for (int suit = SUIT_SPADES; suit <= SUIT_CLUBS; ++suit) {
    if (suitCounts[suit] < 5) continue;
    best.flushSuit = suit;
    if (const int top = HighestRun(suitMasks[suit])) {
      rank.category = top == kAceValue ? HAND_ROYAL_FLUSH : HAND_STRAIGHT_FLUSH;
      SetRunKickers(top, rank.kickers);
    } else {
      rank.category = HAND_FLUSH;
      SetHighKickers(suitMasks[suit], 0, rank.kickers);
    }
    return best;
  }

  std::uint32_t byCount[5] = {};  // value masks by how often the value occurs
  for (int value = kLowestCardValue; value <= kAceValue; ++value) {
    byCount[(counts >> (4 * value)) & 0xF] |= ValueBit(value);
  }
  const auto fill = [&](int value, int from, int n) {
    for (int i = from; i < from + n; ++i) rank.kickers[i] = value;
  };
  if (byCount[4]) {
    const int quad = HighestValue(byCount[4]);
    rank.category = HAND_FOUR_OF_A_KIND;
    fill(quad, 0, 4);
    SetHighKickers(values & ~ValueBit(quad), 4, rank.kickers);
    return best;
  }
  if (byCount[3]) {
    const int triple = HighestValue(byCount[3]);
    const std::uint32_t pairs = (byCount[3] & ~ValueBit(triple)) | byCount[2];
    fill(triple, 0, 3);
    if (pairs) {
      rank.category = HAND_FULL_HOUSE;
      fill(HighestValue(pairs), 3, 2);
      return best;
    }
  }
  if (const int top = HighestRun(values)) {
    rank.category = HAND_STRAIGHT;
    SetRunKickers(top, rank.kickers);
    return best;
  }
  if (byCount[3]) {
    rank.category = HAND_THREE_OF_A_KIND;
    SetHighKickers(values & ~ValueBit(rank.kickers[0]), 3, rank.kickers);
    return best;
  }
  if (std::popcount(byCount[2]) >= 2) {
    const int high = HighestValue(byCount[2]);
    const int low = HighestValue(byCount[2] & ~ValueBit(high));
    rank.category = HAND_TWO_PAIR;
    fill(high, 0, 2);
    fill(low, 2, 2);
    SetHighKickers(values & ~ValueBit(high) & ~ValueBit(low), 4, rank.kickers);
    return best;
  }
  if (byCount[2]) {
    const int pair = HighestValue(byCount[2]);
    rank.category = HAND_ONE_PAIR;
    fill(pair, 0, 2);
    SetHighKickers(values & ~ValueBit(pair), 2, rank.kickers);
    return best;
  }
  rank.category = HAND_HIGH_CARD;
  SetHighKickers(values, 0, rank.kickers);
  return best;
}

}  // namespace

ReferenceHand ReferenceEvaluateFive(const std::array<Card, 5>& cards) {
  int values[5];
  int suits[5];
  const Card* given[5];
  for (int i = 0; i < 5; ++i) {
    if (!IsRealCard(cards[i])) {
      ReferenceHand refused;
      refused.cards = cards;
      return refused;
    }
    values[i] = cards[i].value;
    suits[i] = cards[i].suit;
    given[i] = &cards[i];
  }
  return MakeResult(RankFive(values, suits), given);
}

ReferenceHand ReferenceBestOfSeven(const std::array<Card, 7>& cards) {
  for (const Card& card : cards) {
    if (!IsRealCard(card)) {
      ReferenceHand empty;
      empty.cards.fill(kNoCard);
      return empty;
    }
  }
  const SevenCardRank best = RankSeven(cards);

  // The first subset, in the fixed order, that holds the best hand's five values (all of
  // the flush suit for a flush) is the one a subset-by-subset search would keep.
  std::uint64_t codes[7];
  for (int i = 0; i < 7; ++i) codes[i] = ValueCode(cards[i].value);
  std::uint64_t wanted = 0;
  for (int kicker : best.rank.kickers) wanted += ValueCode(kicker);
  for (const auto& subset : kSubsetsInTieOrder) {
    std::uint64_t held = 0;
    bool suited = true;
    for (int i = 0; i < 5; ++i) {
      held += codes[subset[i]];
      suited = suited && (best.flushSuit == 0 || cards[subset[i]].suit == best.flushSuit);
    }
    if (held != wanted || !suited) continue;
    const Card* chosen[5];
    for (int i = 0; i < 5; ++i) chosen[i] = &cards[subset[i]];
    return MakeResult(best.rank, chosen);
  }
  return ReferenceHand{};  // not reached: the best hand is always one of the subsets
}

}  // namespace engine::testing
