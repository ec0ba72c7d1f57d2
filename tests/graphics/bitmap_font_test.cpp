/*
 * Checks how a picture strip is cut into glyphs and how text is looked up and measured with them.
 * Strip paints a bitmap from a text pattern, a GlyphStripFont gives the pieces between separator
 * columns to its characters in order, and Glyph reads a piece's rectangle back. The font hands out
 * the same bitmap pointer it was given, so a strip is declared before its font and outlives it.
 * Later tests take the strip from a skin bank and look fonts up by name in a registry.
 */
#include "graphics/bitmap_font.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "graphics/font_registry.h"
#include "graphics/skin_bank.h"
#include "tools/skinbank/skin_bank_writer.h"

namespace {

constexpr Colour kRed = MakeColour(0xF8, 0, 0);  // the usual separator
// Differs from kRed in the blue byte alone, so a compare that left out blue would take glyph
// columns for separators.
constexpr Colour kKey = MakeColour(0xF8, 0, 0xF8);

// A strip of the given height whose row 0 reads the pattern: 's' a separator column, any
// other character a glyph column (in the key colour, as strips keep row 0).
std::unique_ptr<Bitmap> Strip(const std::string& pattern, int height = 3) {
  auto bitmap = std::make_unique<Bitmap>();
  bitmap->Create(static_cast<int>(pattern.size()), height, PIXEL_BGR24, ROT_NONE, false);
  for (int x = 0; x < static_cast<int>(pattern.size()); ++x) {
    for (int y = 0; y < height; ++y) bitmap->SetPixel(x, y, y == 0 ? kKey : MakeColour(0, 0, 0));
    // Overwrites the key colour that the loop above has just put in row 0, so it has to come after
    // that loop.
    if (pattern[x] == 's') bitmap->SetPixel(x, 0, kRed);
  }
  return bitmap;
}

// Drops the result of the lookup; a failed one shows as an empty rectangle.
GlyphRect Glyph(const BitmapFont& font, char16_t c) {
  GlyphRect rect;
  font.GetGlyphRect(c, rect);
  return rect;
}

TEST(GlyphStripFontTest, CutsGlyphsAtSeparatorColumns) {
  const auto strip = Strip("gsggs", 4);
  const GlyphStripFont font(strip.get(), "AB", kRed, kKey);
  // Rectangles are left, top, right, bottom, with right and bottom just past the glyph. The
  // separators are at columns 1 and 4, so A is column 0 and B is columns 2 and 3.
  EXPECT_EQ(Glyph(font, u'A'), (GlyphRect{0, 0, 1, 4}));
  EXPECT_EQ(Glyph(font, u'B'), (GlyphRect{2, 0, 4, 4}));
  EXPECT_EQ(font.GetBitmap(), strip.get());
  EXPECT_EQ(font.GetColourKey(), kKey);
  EXPECT_EQ(font.GetGlyphString(), u"AB");
}

TEST(GlyphStripFontTest, SeparatorsCompareOnlyColourBytes) {
  const auto strip = Strip("gsg");
  // The extra bits lie above the three colour bytes and must not stop the red columns from
  // matching.
  const GlyphStripFont font(strip.get(), "AB", kRed | 0x7F000000, kKey);
  EXPECT_EQ(Glyph(font, u'A'), (GlyphRect{0, 0, 1, 3}));
}

TEST(GlyphStripFontTest, RepeatedCharacterKeepsItsFirstGlyph) {
  const auto strip = Strip("gsggsgggs");
  const GlyphStripFont font(strip.get(), "AAB", kRed, kKey);
  // The pieces are columns 0 to 1, 2 to 4 and 5 to 8. The second A uses up the middle piece
  // without replacing the first, so B gets the third.
  EXPECT_EQ(Glyph(font, u'A'), (GlyphRect{0, 0, 1, 3}));
  EXPECT_EQ(Glyph(font, u'B'), (GlyphRect{5, 0, 8, 3}));
}

TEST(GlyphStripFontTest, CharactersPastTheStripGetEmptyGlyphsAtTheRightEdge) {
  // No trailing separator: the last glyph ends at the edge and the next start lies past it.
  const auto strip = Strip("gsgg");
  const GlyphStripFont font(strip.get(), "ABCD", kRed, kKey);
  EXPECT_EQ(Glyph(font, u'B'), (GlyphRect{2, 0, 4, 3}));
  for (char16_t c : {u'C', u'D'}) {
    // The strip is 4 wide, so both rectangles start and end at 4 and have no width, yet the
    // characters count as present.
    EXPECT_EQ(Glyph(font, c), (GlyphRect{4, 0, 4, 3}));
    EXPECT_TRUE(font.HasGlyph(c));
  }
  int width = 0;
  EXPECT_TRUE(font.MeasureText(u"ABCD", width));
  // A is 1 wide, B is 2, and C and D add nothing.
  EXPECT_EQ(width, 3);
}

TEST(GlyphStripFontTest, EmptyOrMissingBitmapGivesEmptyGlyphs) {
  Bitmap empty;
  const GlyphStripFont fromEmpty(&empty, "A ", kRed, kKey);
  const GlyphStripFont fromNull(nullptr, "A ", kRed, kKey);
  for (const BitmapFont* font : {static_cast<const BitmapFont*>(&fromEmpty),
                                 static_cast<const BitmapFont*>(&fromNull)}) {
    // Starts at -1 so that the 0 below proves the width was written.
    int width = -1;
    EXPECT_TRUE(font->MeasureText(u"A A", width));
    EXPECT_EQ(width, 0);
  }
}

TEST(GlyphStripFontTest, GlyphStringIsInTheDeviceCodePage) {
  const auto strip = Strip("gsggs");
  // In Windows-1252 the euro is byte 0x80 but its character is U+20AC, so merely widening the
  // bytes would lose it. The pound is 0xA3 in both and would pass either way.
  const GlyphStripFont font(strip.get(), "\xA3\x80", kRed, kKey);  // pound sign, euro sign
  EXPECT_TRUE(font.HasGlyph(u'\u00A3'));
  EXPECT_EQ(Glyph(font, u'\u20AC'), (GlyphRect{2, 0, 4, 3}));
}

TEST(BitmapFontTest, MissingCharactersFallBackToTheSpace) {
  const auto strip = Strip("ggsgggs");
  const GlyphStripFont font(strip.get(), "A ", kRed, kKey);
  // HasGlyph tells of the character itself, while GetGlyphRect below succeeds with the rectangle
  // of the space.
  EXPECT_FALSE(font.HasGlyph(u'?'));
  GlyphRect rect;
  EXPECT_TRUE(font.GetGlyphRect(u'?', rect));
  EXPECT_EQ(rect, (GlyphRect{3, 0, 6, 3}));
  int width = 0;
  EXPECT_TRUE(font.MeasureText(u"A?", width));
  EXPECT_EQ(width, 2 + 3);
}

TEST(BitmapFontTest, WithoutASpaceMissingCharactersFailTheMeasure) {
  const auto strip = Strip("ggsgs");
  const GlyphStripFont font(strip.get(), "12", kRed, kKey);
  // Filled with other numbers first, so the compare below shows that a failed lookup clears the
  // rectangle.
  GlyphRect rect{1, 2, 3, 4};
  EXPECT_FALSE(font.GetGlyphRect(u'x', rect));
  EXPECT_EQ(rect, GlyphRect{});
  int width = 0;
  EXPECT_FALSE(font.MeasureText(u"21x1", width));
  // The 2 is one wide and the 1 is two wide; measuring stops at the x, so the last 1 is not added.
  EXPECT_EQ(width, 3);  // the width so far
}

TEST(BitmapFontTest, StripFromASkinBankCutsAtTheExpandedSeparator) {
  // Glyphs of widths 2 and 1 between RGB565 red separators, row 0 in the key colour.
  const std::uint16_t key = 0xF81F;
  const std::uint16_t red = 0xF800;
  const std::uint16_t ink = 0x0000;
  skinbank::SkinBankWriter writer;
  // Row 0 reads key, key, red, key, red, which leaves glyphs at columns 0 to 1 and at column 3.
  // The second row is ink.
  const int picture = writer.AddPicture565(5, 2, {key, key, red, key, red, ink, ink, ink, ink, ink});
  writer.AddEntry("fontBet", picture, {skin_format::ExpandedColourKey(key)});
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(writer.Build(bytes));
  SkinBank bank;
  ASSERT_EQ(bank.LoadSkinBankBytes(bytes), 1);
  Colour entryKey = 0;
  ASSERT_TRUE(bank.GetSkinColourKey("fontBet", entryKey));
  // 248 is 0xF8: the bank expands the RGB565 red 0xF800 to that value, with red in the lowest
  // byte, and the separator has to match the expanded form.
  const GlyphStripFont font(bank.GetSkinBitmap("fontBet"), "1 ", 248, entryKey);
  EXPECT_EQ(Glyph(font, u'1'), (GlyphRect{0, 0, 2, 2}));
  EXPECT_EQ(Glyph(font, u' '), (GlyphRect{3, 0, 4, 2}));
  EXPECT_EQ(font.GetColourKey(), 0x00F800F8u);
}

TEST(FontRegistryTest, FindsRegisteredFontsAndRefusesTakenNames) {
  const auto strip = Strip("gsgs");
  FontRegistry registry;
  auto title = std::make_unique<GlyphStripFont>(strip.get(), "AB", kRed, kKey);
  // Taken before the move empties the unique_ptr, to check later that the registry returns the
  // very same font.
  BitmapFont* first = title.get();
  EXPECT_TRUE(registry.RegisterFont("Title", std::move(title)));
  EXPECT_FALSE(registry.RegisterFont("Title", std::make_unique<GlyphStripFont>(
                                                  strip.get(), "CD", kRed, kKey)));
  EXPECT_EQ(registry.FindFont("Title"), first);
  // The refused font held C and D, so finding A shows that the first one was not replaced.
  EXPECT_TRUE(registry.FindFont("Title")->HasGlyph(u'A'));
  EXPECT_EQ(registry.FindFont("Button"), nullptr);
  EXPECT_FALSE(registry.RegisterFont("Empty", nullptr));
}

}  // namespace
