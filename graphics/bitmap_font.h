#pragma once
// Bitmap fonts: glyphs cut from one picture, looked up by character, with the space glyph
// standing in for characters the font lacks.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "graphics/bitmap.h"

// Right and bottom exclusive.
struct GlyphRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  bool operator==(const GlyphRect&) const = default;
};

class BitmapFont {
 public:
  virtual ~BitmapFont() = default;
  BitmapFont(const BitmapFont&) = delete;
  BitmapFont& operator=(const BitmapFont&) = delete;

  // The character's glyph, else the space's; false and an empty rectangle when there is
  // neither.
  bool GetGlyphRect(char16_t character, GlyphRect& rect) const;
  // Whether the character itself has a glyph.
  bool HasGlyph(char16_t character) const;
  // The sum of the glyph widths; false, with the width so far, at the first character that
  // has neither its own glyph nor a space to stand in.
  bool MeasureText(std::u16string_view text, int& width) const;

  Bitmap* GetBitmap() const { return glyphBitmap_; }
  Colour GetColourKey() const { return colourKey_; }
  // A number no other font of the run has: text laid out in this font may be kept under it.
  std::uint64_t GetSerial() const { return serial_; }
  Colour GetSeparatorColour() const { return separatorColour_; }

 protected:
  // The bitmap stays with its owner (a skin bank).
  BitmapFont(Bitmap* glyphBitmap, Colour separatorColour, Colour colourKey);

  Bitmap* glyphBitmap_;
  std::map<char16_t, GlyphRect> glyphs_;
  Colour colourKey_;
  Colour separatorColour_;
  std::uint64_t serial_;
};

// A font whose picture is one row of glyphs, separated by one-pixel columns of the separator
// colour; the glyph string names the glyphs in order.
class GlyphStripFont : public BitmapFont {
 public:
  // The glyph string is in the device code page.
  GlyphStripFont(Bitmap* glyphBitmap, const char* glyphString, Colour separatorColour,
                 Colour colourKey);

  const std::u16string& GetGlyphString() const { return glyphString_; }

 private:
  void SplitGlyphStrip();

  std::u16string glyphString_;
};
