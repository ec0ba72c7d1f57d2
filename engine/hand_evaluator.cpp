#include "engine/hand_evaluator.h"

#include <bit>
#include <cstdint>

namespace engine {
namespace {

constexpr std::uint32_t ValueBit(int value) { return 1u << value; }

constexpr std::uint32_t kWheelMask =
    ValueBit(14) | ValueBit(2) | ValueBit(3) | ValueBit(4) | ValueBit(5);

// Category and kickers of five real cards, without building a HandResult.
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

// Category and kickers in one number that orders exactly as CompareHands does.
std::uint32_t Score(const Rank& rank) {
  std::uint32_t score = static_cast<std::uint32_t>(rank.category);
  for (int kicker : rank.kickers) score = score << 4 | static_cast<std::uint32_t>(kicker);
  return score;
}

HandResult MakeResult(const Rank& rank, const Card* const cards[5]) {
  HandResult result;
  for (int i = 0; i < 5; ++i) {
    result.cards[i] = *cards[i];
    result.kickers[i] = rank.kickers[i];
  }
  result.category = rank.category;
  return result;
}

// The 21 five-card subsets in the order in which ties are settled.
constexpr std::uint8_t kSubsets[21][5] = {
    {0, 1, 2, 3, 4}, {0, 1, 2, 3, 5}, {0, 1, 2, 3, 6}, {0, 1, 2, 4, 5}, {0, 1, 2, 4, 6},
    {0, 1, 2, 5, 6}, {0, 1, 4, 5, 6}, {0, 1, 3, 5, 6}, {0, 1, 3, 4, 6}, {0, 1, 3, 4, 5},
    {0, 2, 3, 4, 5}, {0, 2, 3, 4, 6}, {0, 2, 3, 5, 6}, {0, 2, 4, 5, 6}, {0, 3, 4, 5, 6},
    {1, 2, 3, 4, 5}, {1, 2, 3, 4, 6}, {1, 2, 3, 5, 6}, {1, 2, 4, 5, 6}, {1, 3, 4, 5, 6},
    {2, 3, 4, 5, 6}};

}  // namespace

HandResult EvaluateFive(const std::array<Card, 5>& cards) {
  int values[5];
  int suits[5];
  const Card* given[5];
  for (int i = 0; i < 5; ++i) {
    if (!IsRealCard(cards[i])) {
      HandResult refused;
      refused.cards = cards;
      return refused;
    }
    values[i] = cards[i].value;
    suits[i] = cards[i].suit;
    given[i] = &cards[i];
  }
  return MakeResult(RankFive(values, suits), given);
}

int CompareHands(const HandResult& first, const HandResult& second) {
  if (first.category != second.category) {
    return first.category > second.category ? HAND_FIRST_BETTER : HAND_SECOND_BETTER;
  }
  for (int i = 0; i < 5; ++i) {
    if (first.kickers[i] != second.kickers[i]) {
      return first.kickers[i] > second.kickers[i] ? HAND_FIRST_BETTER : HAND_SECOND_BETTER;
    }
  }
  return HAND_EQUAL;
}

HandResult BestOfSeven(const std::array<Card, 7>& cards) {
  for (const Card& card : cards) {
    if (!IsRealCard(card)) {
      HandResult empty;
      empty.cards.fill(kNoCard);
      return empty;
    }
  }
  Rank best{};
  std::uint32_t bestScore = 0;
  int bestSubset = -1;
  for (int s = 0; s < 21; ++s) {
    int values[5];
    int suits[5];
    for (int i = 0; i < 5; ++i) {
      values[i] = cards[kSubsets[s][i]].value;
      suits[i] = cards[kSubsets[s][i]].suit;
    }
    const Rank rank = RankFive(values, suits);
    const std::uint32_t score = Score(rank);
    if (score > bestScore) {
      best = rank;
      bestScore = score;
      bestSubset = s;
    }
  }
  // Seven real cards always hold a hand above the empty start, so a subset was taken.
  const Card* chosen[5];
  for (int i = 0; i < 5; ++i) chosen[i] = &cards[kSubsets[bestSubset][i]];
  return MakeResult(best, chosen);
}

std::u16string_view HandName(int category, int highCard) {
  static constexpr std::u16string_view kCategoryNames[] = {
      u"",         u"One Pair",   u"Two Pairs",      u"Three of a Kind", u"Straight",
      u"Flush",    u"Full House", u"Four of a Kind", u"Straight Flush",  u"Royal Flush"};
  static constexpr std::u16string_view kHighCardNames[] = {
      u"Eight as highest card", u"Nine as highest card",  u"Ten as highest card",
      u"Jack as highest card",  u"Queen as highest card", u"King as highest card",
      u"Ace as highest card"};
  if (category == HAND_HIGH_CARD) {
    if (highCard < 8 || highCard > kAceValue) return {};
    return kHighCardNames[highCard - 8];
  }
  if (category < HAND_HIGH_CARD || category > HAND_ROYAL_FLUSH) return {};
  return kCategoryNames[category];
}

}  // namespace engine
