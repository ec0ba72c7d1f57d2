#pragma once
// Ranking of five-card poker hands and the choice of the best five of seven cards.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/card.h"

namespace engine {

constexpr int HAND_HIGH_CARD = 0;
constexpr int HAND_ONE_PAIR = 1;
constexpr int HAND_TWO_PAIR = 2;
constexpr int HAND_THREE_OF_A_KIND = 3;
constexpr int HAND_STRAIGHT = 4;
constexpr int HAND_FLUSH = 5;
constexpr int HAND_FULL_HOUSE = 6;
constexpr int HAND_FOUR_OF_A_KIND = 7;
constexpr int HAND_STRAIGHT_FLUSH = 8;
constexpr int HAND_ROYAL_FLUSH = 9;

// A hand's category and its five kickers (card values in comparison order) in one number,
// so that a better hand is a larger number: the category in bits 20-23, kicker i in the
// four bits from 16 - 4i.
namespace hand_strength {
inline constexpr int kCategoryShift = 20;
inline constexpr std::uint32_t kMask = 0xFFFFFF;

constexpr int KickerShift(int i) { return 16 - 4 * i; }
constexpr std::uint32_t Make(int category, const std::array<int, 5>& kickers) {
  std::uint32_t made = static_cast<std::uint32_t>(category) << kCategoryShift;
  for (int i = 0; i < 5; ++i) {
    made |= static_cast<std::uint32_t>(kickers[static_cast<std::size_t>(i)]) << KickerShift(i);
  }
  return made;
}
constexpr int Category(std::uint32_t strength) {
  return static_cast<int>((strength >> kCategoryShift) & 0xF);
}
constexpr int Kicker(std::uint32_t strength, int i) {
  return static_cast<int>((strength >> KickerShift(i)) & 0xF);
}
}  // namespace hand_strength

// An evaluated hand: how strong it is, and which of the evaluated cards make it. The cards
// are named by their places among the evaluated ones, which is all most callers need; Cards
// gives them out.
class HandResult {
 public:
  // Category 0 with all kickers 0 and no cards: any real hand beats it.
  constexpr HandResult() = default;
  // places: bit i for each evaluated card i that is one of the five.
  constexpr HandResult(std::uint32_t strength, std::uint32_t places)
      : strength_(strength), places_(places) {}

  int Category() const { return hand_strength::Category(strength_); }
  int Kicker(int i) const { return hand_strength::Kicker(strength_, i); }
  std::array<std::int32_t, 5> Kickers() const {
    return {Kicker(0), Kicker(1), Kicker(2), Kicker(3), Kicker(4)};
  }
  std::uint32_t Strength() const { return strength_; }
  std::uint32_t Places() const { return places_; }
  bool Uses(int place) const { return (places_ >> place) & 1u; }

  // The five cards, out of the cards that were evaluated, in the order they were given; a
  // result that names fewer (that of cards refused) fills the rest with kNoCard.
  template <std::size_t N>
  std::array<Card, 5> Cards(const std::array<Card, N>& evaluated) const {
    std::array<Card, 5> cards;
    cards.fill(kNoCard);
    std::uint32_t rest = places_ & ((1u << N) - 1);
    for (Card& card : cards) {
      if (rest == 0) break;
      card = evaluated[static_cast<std::size_t>(std::countr_zero(rest))];
      rest &= rest - 1;  // the lowest place taken
    }
    return cards;
  }

 private:
  std::uint32_t strength_ = 0;
  std::uint32_t places_ = 0;
};

constexpr int HAND_FIRST_BETTER = 1;
constexpr int HAND_SECOND_BETTER = 2;
constexpr int HAND_EQUAL = 3;

// Classifies exactly five cards; the result uses all five. Cards that are not real cards,
// or a card given twice, give category 0 with all kickers 0, which any real hand beats.
HandResult EvaluateFive(const std::array<Card, 5>& cards);

// HAND_FIRST_BETTER, HAND_SECOND_BETTER or HAND_EQUAL by category, then kickers in order.
int CompareHands(const HandResult& first, const HandResult& second);

// The best five of seven cards (hole cards first, then the board). Among equally good
// subsets the first one in a fixed order is kept, which decides the cards of the result.
// Seven cards that are not all real and different cards give an empty result (no cards,
// category 0, kickers 0).
HandResult BestOfSeven(const std::array<Card, 7>& cards);

// The display name of a hand: the category's name, or for a high-card hand the name of its
// first kicker ("Ace as highest card"); empty for anything without a name.
std::u16string_view HandName(int category, int highCard);

}  // namespace engine
