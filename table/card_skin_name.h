#pragma once
// The skin entry that pictures a card in both card banks: "cardsskin1" is the back, a face is
// the suit word then the rank word ("heartsace").
#include <string>

namespace table {

std::string CardSkinName(int value, int suit);

}  // namespace table
