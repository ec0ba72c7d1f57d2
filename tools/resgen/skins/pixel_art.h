#pragma once
// Small hand-drawn pictures kept as text: "= name" then one line per row.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/resgen/skins/draw.h"
#include "tools/resgen/skins/surface.h"

namespace skins {

class PixelArt {
 public:
  // False, with error set, on rows of unequal width or rows before any name.
  bool Parse(std::string_view text, std::string& error);

  // Rows of a picture, or null. A one-character name is a glyph; "space" is ' '.
  const std::vector<std::string>* Find(const std::string& name) const;
  const std::vector<std::string>* Glyph(char c) const;
  int GlyphWidth(char c) const;

  // Paints every '#' (or, with a palette, every mapped character) at (x, y); returns the width.
  int Draw(Surface& s, int x, int y, const std::vector<std::string>& rows, Colour ink) const;
  int Draw(Surface& s, int x, int y, const std::vector<std::string>& rows,
           const std::map<char, Colour>& palette) const;
  // Glyphs left to right with one blank column between; returns the width drawn.
  int DrawText(Surface& s, int x, int y, std::string_view text, Colour ink) const;
  int TextWidth(std::string_view text) const;

 private:
  std::map<std::string, std::vector<std::string>> pictures_;
};

}  // namespace skins
