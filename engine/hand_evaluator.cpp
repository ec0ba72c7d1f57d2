#include "engine/hand_evaluator.h"

#include <bit>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/hand_rank_tables.h"

namespace engine {
namespace {

struct CodeSum {
  std::uint64_t codes;
  bool real;  // every card a real card, none of them twice
};

// The sum of the cards' codes.
template <std::size_t N>
CodeSum SumCodes(const HandRankTables& tables, const std::array<Card, N>& cards) {
  if (!InCodeRange(cards)) return {0, false};
  std::uint64_t codes = 0;
  std::uint64_t bits = 0;
  for (const Card& card : cards) {
    const unsigned index = CardCodeIndex(card);
    codes += tables.CardCode(index);
    bits |= tables.CardBit(index);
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

// The places of the seven cards that have a value, found by comparing all seven at once
// where the processor can.
#if defined(__SSE2__)
class PlacesByValue {
 public:
  explicit PlacesByValue(const std::array<Card, 7>& cards) {
    static_assert(sizeof(Card) == 8 && offsetof(Card, value) == 0, "a value, then a suit");
    // Two cards in each of four loads (the last holds one), their values alone, then the
    // seven values in 16 bits each; the eighth lane is 0, no card's value.
    const auto* bytes = reinterpret_cast<const unsigned char*>(cards.data());
    const auto load = [&](int offset) {
      return _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + offset)));
    };
    const __m128 last =
        _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes + 48)));
    const __m128 low = _mm_shuffle_ps(load(0), load(16), _MM_SHUFFLE(2, 0, 2, 0));
    const __m128 high = _mm_shuffle_ps(load(32), last, _MM_SHUFFLE(2, 0, 2, 0));
    values_ = _mm_packs_epi32(_mm_castps_si128(low), _mm_castps_si128(high));
  }

  // Bit i for each card i of the value.
  unsigned Of(int value) const {
    const __m128i same = _mm_cmpeq_epi16(values_, _mm_set1_epi16(static_cast<short>(value)));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(same, _mm_setzero_si128())));
  }

 private:
  __m128i values_;
};
#else
class PlacesByValue {
 public:
  explicit PlacesByValue(const std::array<Card, 7>& cards) : cards_(cards) {}

  unsigned Of(int value) const {
    unsigned places = 0;
    for (unsigned i = 0; i < cards_.size(); ++i) {
      if (cards_[i].value == value) places |= 1u << i;
    }
    return places;
  }

 private:
  const std::array<Card, 7>& cards_;
};
#endif

// The best flush of seven cards: with no card twice, the kickers of a flush name one card
// each. Out of line, so that the common path stays short.
[[gnu::noinline]] HandResult BestFlush(const HandRankTables& tables,
                                       const std::array<Card, 7>& cards, int suit) {
  const PackedRank rank = tables.FlushRank(SuitValues(cards, suit));
  std::uint32_t wanted = 0;
  for (int i = 0; i < 5; ++i) wanted |= 1u << hand_strength::Kicker(rank, i);
  std::uint32_t places = 0;
  for (unsigned i = 0; i < cards.size(); ++i) {
    if (cards[i].suit == suit && (wanted >> cards[i].value & 1u)) places |= 1u << i;
  }
  return HandResult(rank, places);
}

constexpr std::uint32_t kAllFive = 0x1F;

}  // namespace

HandResult EvaluateFive(const std::array<Card, 5>& cards) {
  const HandRankTables& tables = HandRankTables::Get();
  const CodeSum sum = SumCodes(tables, cards);
  if (!sum.real) [[unlikely]] return HandResult(0, kAllFive);
  const int suit = SuitOfFive(sum.codes);
  const PackedRank rank =
      suit ? tables.FlushRank(SuitValues(cards, suit)) : tables.FiveCardRank(sum.codes);
  return HandResult(rank, kAllFive);
}

int CompareHands(const HandResult& first, const HandResult& second) {
  if (first.Strength() == second.Strength()) return HAND_EQUAL;
  return first.Strength() > second.Strength() ? HAND_FIRST_BETTER : HAND_SECOND_BETTER;
}

HandResult BestOfSeven(const std::array<Card, 7>& cards) {
  const HandRankTables& tables = HandRankTables::Get();
  const CodeSum sum = SumCodes(tables, cards);
  if (!sum.real) [[unlikely]] return HandResult{};
  // Five of a suit among seven leave too few cards for four of a kind or a full house.
  if (const int suit = SuitOfFive(sum.codes)) [[unlikely]] {
    return BestFlush(tables, cards, suit);
  }
  // The best five leave out two values; where several cards could be left out, the table
  // picks the subset that comes first in the tie order.
  const PackedRank rank = tables.SevenCardRank(sum.codes);
  const PlacesByValue places(cards);
  const unsigned kept = tables.KeptPlaces(places.Of(PackedLeftOut(rank, 0)),
                                          places.Of(PackedLeftOut(rank, 1)));
  return HandResult(rank & hand_strength::kMask, kept);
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
