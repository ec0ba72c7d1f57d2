#pragma once
// The computer players' rank score of their cards on each street: lower is stronger, 0 the
// best. The board is given in board order; only the cards dealt by that street are read.
#include <array>

#include "engine/card.h"

namespace engine {

// The score given to cards that are not real cards: as weak as the scale goes.
constexpr int kNoHandRank = 200;

int RankPreflop(Card h1, Card h2);
int RankFlop(Card h1, Card h2, const std::array<Card, 5>& board);
int RankTurn(Card h1, Card h2, const std::array<Card, 5>& board);
int RankRiver(Card h1, Card h2, const std::array<Card, 5>& board);

}  // namespace engine
