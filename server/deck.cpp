/*
 * Fills a deck with the 52 card codes in random order and hands them out through an index that
 * only moves forward.
 */
#include "server/deck.h"

#include <sodium.h>

#include <numeric>

namespace club {

Deck::Deck() {
  std::array<int, engine::kDeckSize> codes;
  std::iota(codes.begin(), codes.end(), 0);
  // Fisher-Yates; randombytes_uniform has no modulo bias.
  for (int k = engine::kDeckSize - 1; k > 0; --k) {
    // The bound is exclusive, so k + 1 lets a card also stay where it is.
    const int pick = static_cast<int>(randombytes_uniform(static_cast<std::uint32_t>(k + 1)));
    std::swap(codes[static_cast<std::size_t>(k)], codes[static_cast<std::size_t>(pick)]);
  }
  for (std::size_t i = 0; i < codes.size(); ++i) cards_[i] = engine::CardFromCode(codes[i]);
}

engine::Card Deck::Deal() {
  // The index stays put here, so further calls keep returning no card.
  if (next_ >= engine::kDeckSize) return engine::kNoCard;
  return cards_[static_cast<std::size_t>(next_++)];
}

}  // namespace club
