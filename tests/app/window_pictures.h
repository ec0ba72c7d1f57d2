#pragma once
// What the game's screens look like in its window, read from a few points of the picture, and
// where their buttons are: for driving the real program as a player would.
#include <cstdint>
#include <cstdlib>

#include "tests/app/virtual_display.h"

namespace app_tests {

// Points of the game's picture, from the layouts of the screens.
struct Point {
  int x;
  int y;
};
inline constexpr Point kStandalone{160, 80};
inline constexpr Point kExit{160, 192};
inline constexpr Point kBuyInOk{78, 226};
inline constexpr Point kQuestionYes{115, 152};
inline constexpr Point kFold{25, 164};
inline constexpr Point kCall{25, 180};
inline constexpr Point kToolbarButton{304, 224};
inline constexpr Point kToolbarMainMenu{260, 95};

inline bool Near(std::uint32_t colour, std::uint32_t expected) {
  for (int shift : {0, 8, 16}) {
    const int a = static_cast<int>((colour >> shift) & 0xFF);
    const int b = static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(a - b) > 24) return false;
  }
  return true;
}

// The light green body of the glow panels behind pop-ups and boxes.
inline bool Glow(const WindowPicture& p, int x, int y) { return Near(p.At(x, y), 0x7BB210); }

// The gold rule under the title bar of the menu and the full-screen boxes.
inline bool TitleBar(const WindowPicture& p) { return Near(p.At(160, 33), 0xDEB65A); }

inline bool BuyInShown(const WindowPicture& p) { return Glow(p, 100, 45) && Glow(p, 250, 190); }

inline bool QuestionShown(const WindowPicture& p) {
  return Glow(p, 60, 80) && Glow(p, 260, 150) && !Glow(p, 100, 45);
}

// The table's chat box: a light strip along the bottom.
inline bool TableShown(const WindowPicture& p) {
  int light = 0;
  for (int x = 10; x < 270; ++x) {
    const std::uint32_t c = p.At(x, 225);
    light += ((c & 0xFF) > 0xB0 && ((c >> 8) & 0xFF) > 0xB0 && ((c >> 16) & 0xFF) > 0xB0) ? 1 : 0;
  }
  return light > 130 && !BuyInShown(p) && !TitleBar(p);
}

inline bool MenuShown(const WindowPicture& p) {
  return TitleBar(p) && !Glow(p, 100, 45) && !Glow(p, 60, 80);
}

// FOLD, CALL and BET stand on the left only on the user's turn.
inline bool ActionButtonsLive(const WindowPicture& p) {
  for (int y : {161, 176, 191}) {
    if (((p.At(6, y) >> 8) & 0xFF) < 0x60) return false;
  }
  return true;
}

}  // namespace app_tests
