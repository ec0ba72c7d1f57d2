#include "engine/hand_evaluator.h"

#include <bit>
#include <cstddef>
#include <cstdint>

#include "engine/hand_rank_tables.h"

namespace engine {
namespace {

struct CodeSum {
  std::uint64_t codes;
  bool real;  // every card a real card, none of them twice
};

// The sum of the cards' codes. positions[v] gets a bit for the place of each card of value v.
template <std::size_t N>
CodeSum SumCodes(const HandRankTables& tables, const std::array<Card, N>& cards,
                 std::uint8_t* positions = nullptr) {
  if (!InCodeRange(cards)) return {0, false};
  std::uint64_t codes = 0;
  std::uint64_t bits = 0;
  for (unsigned i = 0; i < N; ++i) {
    const unsigned index = CardCodeIndex(cards[i]);
    codes += tables.CardCode(index);
    bits |= tables.CardBit(index);
    if (positions) {
      positions[static_cast<unsigned>(cards[i].value)] |= static_cast<std::uint8_t>(1u << i);
    }
  }
  return {codes, std::popcount(bits) == static_cast<int>(N)};
}

// The values of the cards of one suit, a bit each.
template <std::size_t N>
std::uint32_t SuitValues(const std::array<Card, N>& cards, int suit) {
  std::uint32_t mask = 0;
  for (const Card& card : cards) {
    if (card.suit == suit) mask |= 1u << card.value;
  }
  return mask;
}

std::array<std::int32_t, 5> Kickers(const HandRankTables& tables, PackedRank rank) {
  const std::array<std::int32_t, 2>& first = tables.KickerPair(rank >> 4);
  const std::array<std::int32_t, 2>& second = tables.KickerPair(rank >> 12);
  return {first[0], first[1], second[0], second[1], PackedKicker(rank, 4)};
}

// The best flush of seven cards, with its five cards in the given order: with no card
// twice, the kickers of a flush name one card each. Out of line, so that the common path
// stays short.
[[gnu::noinline]] HandResult BestFlush(const HandRankTables& tables,
                                       const std::array<Card, 7>& cards, int suit) {
  const PackedRank rank = tables.FlushRank(SuitValues(cards, suit));
  HandResult result;
  result.category = PackedCategory(rank);
  result.kickers = Kickers(tables, rank);
  std::uint32_t wanted = 0;
  for (const int kicker : result.kickers) wanted |= 1u << kicker;
  int taken = 0;
  for (const Card& card : cards) {
    if (card.suit == suit && (wanted >> card.value & 1u) && taken < 5) {
      result.cards[taken++] = card;
    }
  }
  return result;
}

}  // namespace

HandResult EvaluateFive(const std::array<Card, 5>& cards) {
  const HandRankTables& tables = HandRankTables::Get();
  const CodeSum sum = SumCodes(tables, cards);
  if (!sum.real) [[unlikely]] {
    return HandResult{cards, HAND_HIGH_CARD, {}};
  }
  const int suit = SuitOfFive(sum.codes);
  const PackedRank rank =
      suit ? tables.FlushRank(SuitValues(cards, suit)) : tables.FiveCardRank(sum.codes);
  return HandResult{cards, PackedCategory(rank), Kickers(tables, rank)};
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
  const HandRankTables& tables = HandRankTables::Get();
  std::uint8_t positions[16] = {};
  const CodeSum sum = SumCodes(tables, cards, positions);
  // Each path returns a new result, which is then built in place.
  if (!sum.real) [[unlikely]] {
    HandResult empty;
    empty.cards.fill(kNoCard);
    return empty;
  }
  // Five of a suit among seven leave too few cards for four of a kind or a full house.
  if (const int suit = SuitOfFive(sum.codes)) [[unlikely]] {
    return BestFlush(tables, cards, suit);
  }
  // The best five leave out two values; where several cards could be left out, the table
  // picks the subset that comes first in the tie order.
  const PackedRank rank = tables.SevenCardRank(sum.codes);
  const unsigned kept = tables.KeptPlaces(positions[PackedLeftOut(rank, 0)],
                                          positions[PackedLeftOut(rank, 1)]);
  return HandResult{{cards[kept & 7], cards[kept >> 3 & 7], cards[kept >> 6 & 7],
                     cards[kept >> 9 & 7], cards[kept >> 12 & 7]},
                    PackedCategory(rank),
                    Kickers(tables, rank)};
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
