/*
 * Cuts a one-row picture into glyph rectangles and answers character lookups and width sums from
 * them. The strip constructor fills the glyph map once, and lookups then only read it. Measuring
 * goes through the same lookup as single glyphs, so both fall back to the space alike.
 */
#include "graphics/bitmap_font.h"

#include <algorithm>
#include <atomic>

#include "platform/text_codec.h"

namespace {

std::atomic<std::uint64_t> fontsMade{0};

}  // namespace

BitmapFont::BitmapFont(Bitmap* glyphBitmap, Colour separatorColour, Colour colourKey)
    : glyphBitmap_(glyphBitmap),
      colourKey_(colourKey),
      separatorColour_(separatorColour),
      serial_(++fontsMade) {}

bool BitmapFont::GetGlyphRect(char16_t character, GlyphRect& rect) const {
  auto found = glyphs_.find(character);
  if (found == glyphs_.end()) found = glyphs_.find(u' ');
  if (found == glyphs_.end()) {
    rect = GlyphRect{};
    return false;
  }
  rect = found->second;
  return true;
}

bool BitmapFont::HasGlyph(char16_t character) const { return glyphs_.contains(character); }

bool BitmapFont::MeasureText(std::u16string_view text, int& width) const {
  width = 0;
  for (const char16_t character : text) {
    // A zero character ends the text even when the view runs on.
    if (character == 0) break;
    GlyphRect rect;
    if (!GetGlyphRect(character, rect)) return false;
    width += rect.Width();
  }
  return true;
}

GlyphStripFont::GlyphStripFont(Bitmap* glyphBitmap, const char* glyphString,
                               Colour separatorColour, Colour colourKey)
    : BitmapFont(glyphBitmap, separatorColour, colourKey),
      glyphString_(platform::CodePageToUtf16(glyphString ? glyphString : "")) {
  SplitGlyphStrip();
}

// Each glyph runs from x up to the next separator column in row 0 (or the right edge);
// characters listed after the strip is used up get empty rectangles at the right edge.
void GlyphStripFont::SplitGlyphStrip() {
  const int width = glyphBitmap_ ? glyphBitmap_->GetLogicalWidth() : 0;
  const int height = glyphBitmap_ ? glyphBitmap_->GetLogicalHeight() : 0;
  const Colour separator = separatorColour_ & 0x00FFFFFF;
  int x = 0;
  for (const char16_t character : glyphString_) {
    // After the last glyph x can be width + 1. With width 10 and separators at 3 and 7, the glyphs
    // span 0-3, 4-7 and 8-10, and a fourth gets 10-10.
    const int left = std::min(x, width);
    int s = left;
    while (s < width && (glyphBitmap_->GetPixel(s, 0) & 0x00FFFFFF) != separator) ++s;
    // A repeated character keeps its first rectangle but still uses up a place in the strip.
    glyphs_.emplace(character, GlyphRect{left, 0, s, height});
    x = s + 1;
  }
}
