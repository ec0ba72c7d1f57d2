#pragma once
// The deck a club table deals from, shuffled with the operating system's generator through
// libsodium: unpredictable and unbiased, unlike the handheld generator of the standalone
// game, whose state a player could work out from a few cards.
#include <array>

#include "engine/card.h"

namespace club {

class Deck {
 public:
  // A freshly shuffled deck.
  Deck();
  // The cards in this order (tests deal known hands).
  explicit Deck(const std::array<engine::Card, engine::kDeckSize>& cards) : cards_(cards) {}

  // The next card; no card once all 52 are dealt.
  engine::Card Deal();

 private:
  std::array<engine::Card, engine::kDeckSize> cards_;
  int next_ = 0;
};

}  // namespace club
