#pragma once
// The names of hands in the online table's history lines. The club shows every high card by
// name, down to the two, and a hand it cannot name is "No cards".
#include <string_view>

#include "engine/card.h"

namespace online {

inline constexpr std::u16string_view kNoCardsName = u"No cards";

// A category's name, or for a high-card hand (category 0) the name of the high card 2-14;
// "No cards" for anything else.
std::u16string_view OnlineHandName(int category, int highCard);

// The name a showdown line gives an evaluated hand: a high-card hand is named by its high card
// when that is 8 or more, else by the value of the player's second card (2 to 7).
std::u16string_view ShowdownHandName(int category, int highCard, engine::Card secondCard);

}  // namespace online
