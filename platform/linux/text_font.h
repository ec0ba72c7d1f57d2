#pragma once
// A font of the text service: one size of an embedded FreeType face with its cell metrics
// and a cache of rendered one-bit glyphs.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/text.h"

namespace platform {

struct RenderedGlyph {
  int left = 0;     // from the pen position to the first column
  int top = 0;      // from the baseline up to the first row
  int width = 0;
  int rows = 0;
  int advance = 0;  // whole pixels
  std::vector<std::uint8_t> coverage;  // width x rows, 1 where the glyph is drawn
};

class Font {
 public:
  // Null when the embedded face cannot be read or sized.
  static Font* Create(const FontDescription& description);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  int CellHeight() const { return cell_height_; }
  int Ascent() const { return ascent_; }
  bool Underlined() const { return underline_; }
  // Rows of the underline, counted from the top of the cell.
  int UnderlineTop() const { return underline_top_; }
  int UnderlineThickness() const { return underline_thickness_; }

  std::uint64_t Serial() const { return serial_; }

  // Rendered on first use and kept.
  const RenderedGlyph& Glyph(char32_t code) const;
  int Advance(char32_t code) const { return Glyph(code).advance; }

 private:
  Font(FT_Face face, FT_Size size, bool italic, bool underline);
  bool SetMetrics(const FontDescription& description);

  FT_Face face_;
  FT_Size size_;
  bool italic_;
  bool underline_;
  int cell_height_ = 0;
  int ascent_ = 0;
  int underline_top_ = 0;
  int underline_thickness_ = 1;
  std::uint64_t serial_;
  mutable std::unordered_map<char32_t, RenderedGlyph> glyphs_;
};

}  // namespace platform
