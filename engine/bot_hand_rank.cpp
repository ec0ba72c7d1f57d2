#include "engine/bot_hand_rank.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <initializer_list>

#include "engine/hand_evaluator.h"

namespace engine {
namespace {

// Counts and sorted values of the cards a rank looks at.
struct CardSet {
  int size = 0;
  Card cards[7];
  int sorted[7];             // values, high to low
  int valueCount[15] = {};   // by value
  int suitCount[5] = {};     // by suit
  std::uint32_t present = 0; // bit per value held
  std::uint32_t once = 0;    // bit per value held exactly once

  int X(int i) const { return sorted[i - 1]; }  // x1 is the highest value
};

bool AllReal(std::initializer_list<Card> cards) {
  return std::all_of(cards.begin(), cards.end(), IsRealCard);
}

CardSet MakeSet(std::initializer_list<Card> cards) {
  CardSet set;
  for (Card card : cards) {
    set.cards[set.size] = card;
    set.sorted[set.size] = card.value;
    ++set.size;
    ++set.valueCount[card.value];
    ++set.suitCount[card.suit];
  }
  std::sort(set.sorted, set.sorted + set.size, std::greater<>());
  for (int value = kLowestCardValue; value <= kAceValue; ++value) {
    if (set.valueCount[value] > 0) set.present |= 1u << value;
    if (set.valueCount[value] == 1) set.once |= 1u << value;
  }
  return set;
}

int LargestSuitCount(const CardSet& set) {
  return *std::max_element(set.suitCount + 1, set.suitCount + 5);
}

// The values of run `start` as bits: 1 is the ace-to-five run, 2..10 the run
// start..start+4.
constexpr std::uint32_t RunMask(int start) {
  constexpr std::uint32_t kWheel = 1u << 14 | 1u << 2 | 1u << 3 | 1u << 4 | 1u << 5;
  return start == 1 ? kWheel : 0x1Fu << start;
}

bool InRun(int start, int value) { return (RunMask(start) >> value) & 1u; }

// How many values of the run occur at least once, and how many exactly once.
struct RunPresence {
  int present = 0;
  int once = 0;
};

RunPresence CountRun(const CardSet& set, int start) {
  return RunPresence{std::popcount(set.present & RunMask(start)),
                     std::popcount(set.once & RunMask(start))};
}

// The first run (ace-to-five first, then upward) that passes the test; 0 when none does.
template <typename Test>
int FirstRun(const CardSet& set, Test test) {
  for (int start = 1; start <= 10; ++start) {
    if (test(CountRun(set, start))) return start;
  }
  return 0;
}

// Score by the best hole card, for hands with nothing made and nothing to draw to.
int ByHoleCards(Card h1, Card h2, const int scores[5], int otherwise) {
  for (int i = 0; i < 5; ++i) {
    const int value = kAceValue - i;
    if (h1.value == value || h2.value == value) return scores[i];
  }
  return otherwise;
}

// The first position i (1-based, up to `last`) whose value a hole card has; 0 when none.
int HolePosition(const CardSet& set, Card h1, Card h2, int last) {
  for (int i = 1; i <= last; ++i) {
    if (h1.value == set.X(i) || h2.value == set.X(i)) return i;
  }
  return 0;
}

int FindCount(const CardSet& set, int count, bool fromTop) {
  for (int step = 0; step < 13; ++step) {
    const int value = fromTop ? kAceValue - step : kLowestCardValue + step;
    if (set.valueCount[value] == count) return value;
  }
  return 0;
}

// The lowest value other than `except` held at least twice; 0 when none.
int LowestPairedOther(const CardSet& set, int except) {
  for (int value = kLowestCardValue; value <= kAceValue; ++value) {
    if (value != except && set.valueCount[value] >= 2) return value;
  }
  return 0;
}

int CountPairedValues(const CardSet& set) {
  int n = 0;
  for (int value = kLowestCardValue; value <= kAceValue; ++value) {
    n += set.valueCount[value] >= 2 ? 1 : 0;
  }
  return n;
}

int HighestPairedValue(const CardSet& set) {
  for (int value = kAceValue; value >= kLowestCardValue; --value) {
    if (set.valueCount[value] >= 2) return value;
  }
  return 0;
}

struct PreflopScore {
  int high;
  int low;
  bool suited;
  int rank;
};

constexpr PreflopScore kPreflopScores[] = {
    {14, 13, true, 4},   {14, 12, true, 6},   {14, 11, true, 7},   {14, 10, true, 10},
    {14, 9, true, 18},   {14, 8, true, 22},   {14, 7, true, 25},   {14, 6, true, 32},
    {14, 5, true, 27},   {14, 4, true, 34},   {14, 3, true, 37},   {14, 2, true, 40},
    {13, 12, true, 9},   {13, 11, true, 11},  {13, 10, true, 15},  {13, 9, true, 24},
    {13, 8, true, 38},   {12, 11, true, 14},  {12, 10, true, 17},  {12, 9, true, 28},
    {12, 8, true, 41},   {11, 10, true, 20},  {11, 9, true, 29},   {11, 8, true, 31},
    {10, 9, true, 31},   {10, 8, true, 31},   {14, 13, false, 8},  {14, 12, false, 12},
    {14, 11, false, 19}, {14, 10, false, 23}, {13, 12, false, 21}, {13, 11, false, 26},
    {13, 10, false, 35}, {12, 11, false, 33}, {12, 10, false, 36}, {11, 10, false, 39},
    // Pairs.
    {14, 14, false, 0},  {13, 13, false, 1},  {12, 12, false, 2},  {11, 11, false, 3},
    {10, 10, false, 5},  {9, 9, false, 13},   {8, 8, false, 16},   {7, 7, false, 30}};

constexpr int kUnlistedPreflop = 100;

// The scores by high value, low value and whether the cards are suited.
struct PreflopTable {
  int ranks[15][15][2];

  constexpr PreflopTable() : ranks() {
    for (auto& byHigh : ranks) {
      for (auto& byLow : byHigh) byLow[0] = byLow[1] = kUnlistedPreflop;
    }
    for (const PreflopScore& score : kPreflopScores) {
      ranks[score.high][score.low][score.suited ? 1 : 0] = score.rank;
    }
  }
};

constexpr PreflopTable kPreflopTable;

}  // namespace

int RankPreflop(Card h1, Card h2) {
  if (!AllReal({h1, h2})) return kNoHandRank;
  const int high = std::max(h1.value, h2.value);
  const int low = std::min(h1.value, h2.value);
  return kPreflopTable.ranks[high][low][h1.suit == h2.suit ? 1 : 0];
}

int RankFlop(Card h1, Card h2, const std::array<Card, 5>& board) {
  if (!AllReal({h1, h2, board[0], board[1], board[2]})) return kNoHandRank;
  const CardSet set = MakeSet({h1, h2, board[0], board[1], board[2]});
  const bool wheel = CountRun(set, 1).once == 5;
  const int straight = FirstRun(set, [](RunPresence p) { return p.once == 5; });

  // 1. Flush or straight flush.
  if (LargestSuitCount(set) == 5) {
    if (wheel) return 1;
    if (straight) return straight == 10 ? 0 : 1;
    return 7 + HolePosition(set, h1, h2, 4);
  }
  // 2. Straight, scored by how high the hole card stands in it.
  if (wheel) {
    const int order[4] = {5, 4, 3, 2};
    for (int i = 0; i < 4; ++i) {
      if (h1.value == order[i] || h2.value == order[i]) return 12 + i;
    }
  } else if (straight) {
    if (const int position = HolePosition(set, h1, h2, 4)) return 11 + position;
  }
  // 3. Four of a kind, full house, three of a kind.
  for (int value = kLowestCardValue; value <= kAceValue; ++value) {
    const int count = set.valueCount[value];
    if (count == 4) return h1.value == value && h2.value == value ? 2 : 3;
    if (count == 3) {
      if (LowestPairedOther(set, value)) {
        if (h1.value != h2.value) return 6;
        return h1.value == value ? 5 : 7;
      }
      if (h1.value == h2.value) return 25;
      return h1.value == value || h2.value == value ? 30 : 91;
    }
  }
  // 4. Two pairs.
  const bool h1Paired = set.valueCount[h1.value] >= 2;
  const bool h2Paired = set.valueCount[h2.value] >= 2;
  if (CountPairedValues(set) >= 2) {
    const int high = HighestPairedValue(set);
    if (h1.value == h2.value) return h1.value == high ? 41 : 42;
    if (h1Paired && h2Paired) return 40;
    if (h1Paired || h2Paired) return (h1Paired ? h1.value : h2.value) == high ? 45 : 46;
  }
  // 5. One pair held with a hole card.
  if (CountPairedValues(set) == 1) {
    if (h1.value == h2.value) return 55;
    if (h1Paired || h2Paired) return (h1Paired ? h1.value : h2.value) >= 10 ? 56 : 60;
  }
  // 6. Draws, then the hole cards alone.
  const int draw = FirstRun(set, [](RunPresence p) { return p.present >= 4; });
  if (LargestSuitCount(set) == 4) {
    if (draw) return draw == 10 ? 65 : 67;
    return h1.suit == h2.suit ? 69 : 70;
  }
  if (draw) return 75;
  static constexpr int kHoleScores[5] = {93, 94, 96, 98, 100};
  return ByHoleCards(h1, h2, kHoleScores, 110);
}

namespace {

// Turn: the score of a straight, by whether both hole cards lie in the run.
int TurnStraightScore(int run, Card h1, Card h2) {
  return InRun(run, h1.value) && InRun(run, h2.value) ? 35 : 41;
}

// Turn: whether the card outside a five-value run is of another suit than the cards it is
// compared with (the last two board cards for a hole card, else the hole cards).
bool OddCardSuitDiffers(const CardSet& set, int run, Card h1, Card h2,
                        const std::array<Card, 5>& board) {
  for (int i = 0; i < set.size; ++i) {
    const Card odd = set.cards[i];
    if (InRun(run, odd.value)) continue;
    const bool isHoleCard = i < 2;
    const Card first = isHoleCard ? board[2] : h1;
    const Card second = isHoleCard ? board[3] : h2;
    return odd.suit != first.suit && odd.suit != second.suit;
  }
  return false;
}

int TurnFlushScore(const CardSet& set, Card h1, Card h2, const std::array<Card, 5>& board) {
  for (int run = 1; run <= 10; ++run) {
    const RunPresence presence = CountRun(set, run);
    if (presence.present != 5) continue;
    const int straightFlush = run == 10 ? 0 : 1;
    if (presence.once < 5) return straightFlush;
    return OddCardSuitDiffers(set, run, h1, h2, board) ? straightFlush
                                                       : TurnStraightScore(run, h1, h2);
  }
  if (h1.suit == h2.suit) {
    switch (HolePosition(set, h1, h2, 4)) {
      case 1:
      case 2: return 20;
      case 3: return 21;
      case 4: return 22;
      default: return -1;
    }
  }
  const Card suitedHole = h1.suit == board[0].suit ? h1 : h2;
  for (int i = 1; i <= 5; ++i) {
    if (suitedHole.value != set.X(i)) continue;
    if (i <= 2) return 25;
    return i <= 4 ? 26 : 34;
  }
  return -1;
}

}  // namespace

int RankTurn(Card h1, Card h2, const std::array<Card, 5>& board) {
  if (!AllReal({h1, h2, board[0], board[1], board[2], board[3]})) return kNoHandRank;
  const CardSet set = MakeSet({h1, h2, board[0], board[1], board[2], board[3]});

  // 1. Flush, straight flush.
  if (LargestSuitCount(set) >= 5) {
    if (const int score = TurnFlushScore(set, h1, h2, board); score >= 0) return score;
  }
  // 2. Straight.
  if (const int run = FirstRun(set, [](RunPresence p) { return p.present == 5; })) {
    return TurnStraightScore(run, h1, h2);
  }
  // 3. Four of a kind, by the best other card.
  if (const int quad = FindCount(set, 4, true)) {
    const Card* others[2];
    int n = 0;
    for (int i = 0; i < set.size; ++i) {
      if (set.cards[i].value != quad) others[n++] = &set.cards[i];
    }
    if (others[0]->value == kAceValue || others[1]->value == kAceValue) return 0;
    if (h1.value == quad && h2.value == quad) return 6;
    if (h1.value == quad || h2.value == quad) return 7;
    switch (others[0]->value) {
      case 13: return 8;
      case 12: return 9;
      case 11: return 10;
      default: return 114;
    }
  }
  // 4. Full house, three of a kind.
  if (const int triple = FindCount(set, 3, true)) {
    if (const int pair = LowestPairedOther(set, triple)) {
      const auto isEither = [&](Card c) { return c.value == triple || c.value == pair; };
      if (h1.value == triple && h2.value == triple) return 15;
      if (h1.value == pair && h2.value == pair) return 17;
      if (!isEither(h1)) return 18;
      return isEither(h2) ? 16 : 18;
    }
    if (h1.value == h2.value) return 43;
    return h1.value == triple || h2.value == triple ? 45 : 115;
  }
  // 5. Two or more pairs.
  const bool h1Paired = set.valueCount[h1.value] >= 2;
  const bool h2Paired = set.valueCount[h2.value] >= 2;
  if (CountPairedValues(set) >= 2) {
    const int high = HighestPairedValue(set);
    if (!h1Paired && !h2Paired) return 116;
    if (h1.value == h2.value) return h1.value == high ? 47 : 48;
    if (!h1Paired) return h2.value == high ? 50 : 51;
    if (h2Paired) return 46;
    return h1.value == high ? 50 : 51;
  }
  // 6. One pair held with a hole card.
  if (CountPairedValues(set) == 1) {
    if (h1.value == h2.value) return h1.value < 11 ? 65 : 61;
    if (h1Paired || h2Paired) return (h1Paired ? h1.value : h2.value) > 10 ? 62 : 68;
  }
  // 7. Draws, then the hole cards alone.
  const int draw = FirstRun(set, [](RunPresence p) { return p.once == 4 && p.present == 4; });
  if (LargestSuitCount(set) == 4) {
    if (draw == 1) return 74;
    if (draw) return draw == 10 ? 71 : 74;
    // Four to a flush with off-suit hole cards: nothing worth a bet.
    return h1.suit == h2.suit ? 76 : 777;
  }
  if (draw) return 80;
  static constexpr int kHoleScores[5] = {100, 105, 110, 120, 130};
  return ByHoleCards(h1, h2, kHoleScores, 120);
}

namespace {

struct RiverHand {
  HandResult best;
  int holeCardsUsed = 0;
  Card used{};  // the hole card used when exactly one is
};

RiverHand MakeRiverHand(Card h1, Card h2, const std::array<Card, 5>& board) {
  RiverHand hand;
  // The hole cards are the first two of the seven.
  hand.best = BestOfSeven({h1, h2, board[0], board[1], board[2], board[3], board[4]});
  hand.holeCardsUsed = hand.best.Uses(0) + hand.best.Uses(1);
  if (hand.holeCardsUsed) hand.used = hand.best.Uses(1) ? h2 : h1;
  return hand;
}

// The first kicker position (1-based, up to `last`) whose value the card has; 0 when none.
int KickerPosition(const HandResult& best, int value, int last) {
  for (int i = 1; i <= last; ++i) {
    if (best.Kicker(i - 1) == value) return i;
  }
  return 0;
}

int RiverFourOfAKind(const RiverHand& hand, Card h1, Card h2) {
  const int quad = hand.best.Kicker(0);
  const int fifth = hand.best.Kicker(4);
  const int bestKicker = quad == kAceValue ? 13 : kAceValue;
  if (fifth == bestKicker) return 0;
  if (hand.holeCardsUsed == 2) return h1.value == quad && h2.value == quad ? 4 : 5;
  if (hand.holeCardsUsed == 1) {
    if (hand.used.value == quad) return 5;
    if (hand.used.value >= 11 && hand.used.value <= 13) return 6 + (13 - hand.used.value);
  }
  if (fifth >= 11 && fifth <= 13) return 47 + (13 - fifth);
  return 54;
}

int RiverTwoPairs(const RiverHand& hand, Card h1, Card h2) {
  const int high = hand.best.Kicker(0);
  const int low = hand.best.Kicker(2);
  if (hand.holeCardsUsed == 2) {
    const auto inPairs = [&](Card c) { return c.value == high || c.value == low; };
    if (inPairs(h1) && inPairs(h2)) {
      if (h1.value == high) return h2.value == high ? 43 : 42;
      return h2.value == high ? 42 : 44;
    }
    return h1.value == high || h2.value == high ? 45 : 46;
  }
  if (hand.holeCardsUsed == 1) {
    if (hand.used.value == high) return 45;
    return hand.used.value == low ? 46 : 76;
  }
  return 76;
}

}  // namespace

int RankRiver(Card h1, Card h2, const std::array<Card, 5>& board) {
  if (!AllReal({h1, h2, board[0], board[1], board[2], board[3], board[4]})) return kNoHandRank;
  const RiverHand hand = MakeRiverHand(h1, h2, board);
  const HandResult& best = hand.best;
  const int n = hand.holeCardsUsed;
  const int top = best.Kicker(0);
  const int usedValue = hand.used.value;

  switch (best.Category()) {
    case HAND_ROYAL_FLUSH:
      return 0;
    case HAND_STRAIGHT_FLUSH:
      return n == 2 ? 1 : n == 1 ? 2 : 38;
    case HAND_FOUR_OF_A_KIND:
      return RiverFourOfAKind(hand, h1, h2);
    case HAND_FULL_HOUSE:
      if (n == 2) return 15 - (h1.value == top ? 1 : 0) - (h2.value == top ? 1 : 0);
      if (n == 1) return usedValue == top ? 16 : 17;
      return 18;
    case HAND_FLUSH:
      if (n == 2) {
        for (int i = 1; i <= 4; ++i) {
          const int kicker = best.Kicker(i - 1);
          if (h1.value == kicker || h2.value == kicker) return 18 + i;
        }
        return 130;
      }
      if (n == 1) {
        const int position = KickerPosition(best, usedValue, 5);
        return position ? 22 + position : 130;
      }
      return 28;
    case HAND_STRAIGHT:
      if (n == 2) return h1.value == top || h2.value == top ? 29 : 30;
      if (n == 1) {
        const int position = KickerPosition(best, usedValue, 5);
        return position ? 32 + position : 130;
      }
      return 39;
    case HAND_THREE_OF_A_KIND:
      if (n == 2) return h1.value == top && h2.value == top ? 40 : 65;
      if (n == 1) return usedValue == top ? 41 : 65;
      return 65;
    case HAND_TWO_PAIR:
      return RiverTwoPairs(hand, h1, h2);
    case HAND_ONE_PAIR:
      if (n == 2) {
        if (h1.value == top && h2.value == top) return top <= 10 ? 52 : 50;
        return 130;
      }
      if (n == 1) {
        if (usedValue == top) return top <= 10 ? 53 : 51;
        return 87;
      }
      return 87;
    default:
      return 130;
  }
}

}  // namespace engine
