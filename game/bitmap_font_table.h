#pragma once
// The game's bitmap fonts: glyph strips of the interface skin bank, each registered under a
// short name that the screens look up.
#include <array>
#include <cstdint>

#include "graphics/bitmap.h"

class FontRegistry;
class SkinBank;

namespace game {

struct BitmapFontRow {
  const char* name;    // registered name; the skin entry is "font" + name
  const char* glyphs;  // the strip's glyphs in order, in the device code page
  Colour separator;    // the colour of the columns between glyphs (red in the low byte)
};

inline constexpr std::size_t kBitmapFontCount = 20;

const std::array<BitmapFontRow, kBitmapFontCount>& BitmapFontTable();

// Builds every font of the table from the bank's strips and registers it, in table order.
// Returns how many the registry took.
int RegisterBitmapFonts(FontRegistry& fonts, SkinBank& uiSkins);

}  // namespace game
