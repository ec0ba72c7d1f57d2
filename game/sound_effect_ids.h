#pragma once
// The game's sound effects, each a millisecond window of the effect bank.
namespace game {

inline constexpr int SFX_CHIPS = 0;
inline constexpr int SFX_CLICK = 1;
inline constexpr int SFX_POPUP = 2;
inline constexpr int SFX_KEYPRESS = 3;
inline constexpr int SFX_POT_WON = 4;
inline constexpr int SFX_TIME_WARNING = 5;
inline constexpr int SFX_TOOLBAR = 6;
inline constexpr int SFX_CARD = 7;
inline constexpr int SFX_FOLD = 8;
inline constexpr int SFX_BET = 9;

}  // namespace game
