#pragma once
// A playing card as the table model keeps it, and its short text in history lines.
#include <cstdint>
#include <string_view>

namespace engine {

constexpr int SUIT_SPADES = 1;
constexpr int SUIT_HEARTS = 2;
constexpr int SUIT_DIAMONDS = 3;
constexpr int SUIT_CLUBS = 4;

constexpr int kLowestCardValue = 2;
constexpr int kAceValue = 14;

struct Card {
  std::int32_t value = 0;  // 2..14; 0 = no card or face down
  std::int32_t suit = SUIT_CLUBS;

  bool operator==(const Card&) const = default;
};

// The pair every emptied card slot holds.
constexpr Card kNoCard{0, SUIT_CLUBS};

constexpr int kDeckSize = 52;

// A value 2..14 with a suit 1..4.
constexpr bool IsRealCard(Card card) {
  return card.value >= kLowestCardValue && card.value <= kAceValue && card.suit >= SUIT_SPADES &&
         card.suit <= SUIT_CLUBS;
}

// The card of deck code 0..51; 13 and 4 share no factor, so each code gives another card.
constexpr Card CardFromCode(int code) {
  constexpr std::int32_t kSuitByRemainder[4] = {SUIT_DIAMONDS, SUIT_CLUBS, SUIT_HEARTS,
                                                SUIT_SPADES};
  return Card{code % 13 + kLowestCardValue, kSuitByRemainder[code % 4]};
}

// "2".."10", "J", "Q", "K", "A"; empty for anything else.
std::u16string_view CardValueText(int value);

// "s", "h", "d", "c"; empty for anything else.
std::u16string_view CardSuitText(int suit);

}  // namespace engine
