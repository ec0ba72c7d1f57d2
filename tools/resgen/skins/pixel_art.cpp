/*
 * Reads small pictures from text into a map of rows by name, then copies them to a surface pixel
 * by pixel. Parse has to run before the lookups find anything. Find and Glyph return pointers into
 * the map, which the Draw overloads take as rows, and DrawText chains glyphs by adding up the
 * widths Draw returns.
 */
#include "tools/resgen/skins/pixel_art.h"

namespace skins {

bool PixelArt::Parse(std::string_view text, std::string& error) {
  std::vector<std::string>* current = nullptr;
  int line_number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string line(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++line_number;
    // The blank after '#' marks a comment, so a row such as "##.#" is kept, but a row cannot begin
    // with '#' and a blank.
    if (line.empty() || line.rfind("# ", 0) == 0) continue;  // blank or a comment
    if (line.rfind("= ", 0) == 0) {
      const std::string name = line.substr(2);
      // Adding to a std::map does not move its other elements, so current stays valid. A repeated
      // name continues the earlier picture.
      current = &pictures_[name == "space" ? " " : name];
      continue;
    }
    if (!current || (!current->empty() && current->front().size() != line.size())) {
      error = "line " + std::to_string(line_number) + ": row outside a picture or of another width";
      return false;
    }
    current->push_back(line);
  }
  return true;
}

const std::vector<std::string>* PixelArt::Find(const std::string& name) const {
  const auto it = pictures_.find(name);
  return it == pictures_.end() ? nullptr : &it->second;
}

const std::vector<std::string>* PixelArt::Glyph(char c) const { return Find(std::string(1, c)); }

int PixelArt::GlyphWidth(char c) const {
  const auto* rows = Glyph(c);
  return rows && !rows->empty() ? static_cast<int>(rows->front().size()) : 0;
}

int PixelArt::Draw(Surface& s, int x, int y, const std::vector<std::string>& rows, Colour ink) const {
  return Draw(s, x, y, rows, std::map<char, Colour>{{'#', ink}});
}

int PixelArt::Draw(Surface& s, int x, int y, const std::vector<std::string>& rows,
                   const std::map<char, Colour>& palette) const {
  for (std::size_t row = 0; row < rows.size(); ++row) {
    for (std::size_t col = 0; col < rows[row].size(); ++col) {
      const auto it = palette.find(rows[row][col]);
      // Characters the palette lacks leave the surface as it was; mapped ones replace the pixel
      // without blending.
      if (it != palette.end()) {
        s.SetPixel(x + static_cast<int>(col), y + static_cast<int>(row), ToArgb(it->second));
      }
    }
  }
  return rows.empty() ? 0 : static_cast<int>(rows.front().size());
}

int PixelArt::DrawText(Surface& s, int x, int y, std::string_view text, Colour ink) const {
  int at = x;
  for (char c : text) {
    if (const auto* rows = Glyph(c)) at += Draw(s, at, y, *rows, ink) + 1;
  }
  // Drops the gap after the last glyph: widths 3 and 5 advance 3 + 1 + 5 + 1 = 10, and 9 is
  // returned.
  return at - x - (at > x ? 1 : 0);
}

int PixelArt::TextWidth(std::string_view text) const {
  int width = 0;
  for (char c : text) width += GlyphWidth(c) + 1;
  return width > 0 ? width - 1 : 0;
}

}  // namespace skins
