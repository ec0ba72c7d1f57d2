#pragma once
// The program's bitmap fonts: one strip of glyphs per font, each glyph followed by a
// one-pixel separator column; the program cuts the strip with the glyph string.
#include <cstdint>
#include <string>
#include <vector>

namespace skins {

struct FontStripSpec {
  std::string name;     // registered name; the skin entry is "font" + name
  std::string glyphs;   // the characters of the strip, in order
  std::uint32_t separator;  // separator colour, red in the low byte (an expanded RGB565 value)
  int max_height;       // the tallest glyph height every text rectangle of the font allows
};

// The program's fonts, in the order it registers them; the last three are dark twins of the
// small text and of the captions, for the light glow panels.
const std::vector<FontStripSpec>& FontStrips();
const FontStripSpec* FindFontStrip(const std::string& name);

}  // namespace skins
