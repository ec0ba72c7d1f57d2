/*
 * Compares the text that DrawTextGdi puts into a bitmap with the text service's own output, pixel
 * by pixel. TextMask draws the same string in black on white and notes which pixels are text; the
 * tests then work out the colour expected for text and for background from the style's opacities.
 * This holds only if string, area size, format and font are the same on both sides. Other tests
 * cover clipping, measuring and a sample sheet for viewing.
 */
#include "graphics/gdi_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "graphics/pixel_format.h"
#include "graphics/vector_width.h"
#include "tests/graphics/png_snapshot.h"

namespace {

constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kBlack = 0x000000;

std::unique_ptr<Bitmap> Canvas24(int width, int height, Colour fill) {
  auto bitmap = std::make_unique<Bitmap>();
  bitmap->Create(width, height, PIXEL_BGR24, ROT_NONE, false);
  bitmap->FillSolid(0, 0, width - 1, height - 1, RedOf(fill), GreenOf(fill), BlueOf(fill));
  return bitmap;
}

// A destination whose every pixel differs, so that untouched pixels can be told apart.
std::unique_ptr<Bitmap> Pattern24(int width, int height) {
  auto bitmap = Canvas24(width, height, 0);
  for (int y = 0; y < height; ++y) {
    // 5 and 9 are odd, so the values, though cut to a byte, repeat only after 256 columns or rows.
    // Blue 77 keeps untouched pixels from looking like black text.
    for (int x = 0; x < width; ++x) bitmap->SetPixel(x, y, (x * 5) & 0xFF, (y * 9) & 0xFF, 77);
  }
  return bitmap;
}

// Which pixels of the rectangle the text service marks as text (black on white).
std::vector<bool> TextMask(const char16_t* text, int width, int height, unsigned format) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 3, 0xFF);
  // The corners match those of the DrawTextGdi calls the mask is compared with, so both lay out
  // the text in the same area.
  platform::DrawText({pixels.data(), width, height, width * 3}, nullptr, text,
                     {0, 0, width - 1, height - 1}, format, kBlack, kWhite);
  std::vector<bool> mask;
  // One byte per pixel is enough, because the tests take a pixel as either text or background,
  // with no shades between.
  for (std::size_t k = 0; k < pixels.size(); k += 3) mask.push_back(pixels[k] == 0);
  return mask;
}

// Also with every width of vectors, as this case copies the glyphs in vectors where it can.
TEST(GdiTextTest, OpaqueTextOverTransparentBackgroundCopiesOnlyTheGlyphs) {
  const std::vector<bool> mask = TextMask(u"Raise 20", 80, 20, 0);
  for (const VectorWidth widest : {VectorWidth::kBaseline, VectorWidth::kAvx512}) {
    // The limit outlasts this call, which is why the widest is set again after the loop. An ASSERT
    // inside the loop would leave the test before that reset.
    LimitVectors(widest);
    const auto destination = Pattern24(80, 20);
    const auto before = Pattern24(80, 20);
    const TextStyle style{kBlack, kWhite, 100, 0};
    const int height = DrawTextGdi(*destination, 0, 0, 79, 19, u"Raise 20", 0, style, nullptr);
    EXPECT_GT(height, 0);
    int textPixels = 0;
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 80; ++x) {
        if (mask[y * 80 + x]) {
          ++textPixels;
          EXPECT_EQ(destination->GetPixel(x, y), kBlack);
        } else {
          EXPECT_EQ(destination->GetPixel(x, y), before->GetPixel(x, y));
        }
      }
    }
    // Guards against a blank mask, with which the glyph check would never run.
    EXPECT_GT(textPixels, 20);
  }
  LimitVectors(VectorWidth::kAvx512);
}

TEST(GdiTextTest, OpacitiesBlendTextAndBackground) {
  struct Case {
    const char* what;
    TextStyle style;
    Colour destination;
    Colour expectedText;
    Colour expectedBackground;
  };
  // A style lists text colour, background colour, text opacity and background opacity. Red sits in
  // the low byte: 0x0000C8 is red 200, and a quarter of it over blue 100 gives red 50 and blue 75.
  // In the last case the complement of red 200 is (55, 255, 255), which at 50 percent over 100
  // gives (77, 177, 177).
  const Case cases[] = {
      {"half text over black", {kWhite, kBlack, 50, 100}, kBlack, 0x7F7F7F, kBlack},
      {"opaque background", {kBlack, 0x0000FF, 100, 100}, kWhite, kBlack, 0x0000FF},
      {"quarter background", {kBlack, 0x0000C8, 100, 25}, MakeColour(0, 0, 100), kBlack,
       MakeColour(50, 0, 75)},
      // Text in the background's own colour still shows (white text on a see-through white).
      {"text as background", {0x123456, 0x123456, 100, 0}, 0x404040, 0x123456, 0x404040},
      // No background: the complement fills the layer and everything takes the text opacity.
      {"no background", {MakeColour(200, 0, 0), kNoTextBackground, 50, 0}, MakeColour(100, 100, 100),
       MakeColour(150, 50, 50), MakeColour(77, 177, 177)},
  };
  const std::vector<bool> mask = TextMask(u"Fold", 40, 16, 0);
  for (const Case& c : cases) {
    const auto destination = Canvas24(40, 16, c.destination);
    DrawTextGdi(*destination, 0, 0, 39, 15, u"Fold", 0, c.style, nullptr);
    for (int k = 0; k < 40 * 16; ++k) {
      const Colour expected = mask[k] ? c.expectedText : c.expectedBackground;
      // Stops at the first wrong pixel instead of reporting up to 640 of them.
      ASSERT_EQ(destination->GetPixel(k % 40, k / 40), expected) << c.what << " at " << k;
    }
  }
}

TEST(GdiTextTest, BlendsIntoRgb565Destinations) {
  Bitmap destination;
  destination.Create(40, 16, PIXEL_RGB565, ROT_NONE, false);
  destination.FillSolid(0, 0, 39, 15, 0x80, 0x40, 0x20);
  const std::uint16_t start = ToRgb565(0x80, 0x40, 0x20);
  // The layer's components are cut to 5, 6 and 5 bits before the blend.
  const TextStyle style{MakeColour(0xFF, 0xFF, 0xFF), kBlack, 50, 0};
  DrawTextGdi(destination, 0, 0, 39, 15, u"Call", 0, style, nullptr);
  const std::vector<bool> mask = TextMask(u"Call", 40, 16, 0);
  // The blend starts from the stored word, not from the components given to FillSolid, because
  // packing can drop low bits.
  const Rgb d = FromRgb565(start);
  const std::uint16_t blended = ToRgb565((d.red * 50 + 0xF8 * 50) / 100,
                                         (d.green * 50 + 0xFC * 50) / 100,
                                         (d.blue * 50 + 0xF8 * 50) / 100);
  for (int k = 0; k < 40 * 16; ++k) {
    std::uint16_t word = 0;
    // Reads the two stored bytes themselves, so the packed result is compared; memcpy does not
    // depend on alignment.
    std::memcpy(&word, destination.GetRows()[k / 40] + 2 * (k % 40), 2);
    ASSERT_EQ(word, mask[k] ? blended : start) << k;
  }
}

TEST(GdiTextTest, RectanglesBeyondTheBitmapDrawOnlyTheirVisiblePart) {
  // The same text drawn whole into a large bitmap and half outside a small one.
  const auto whole = Canvas24(100, 40, kWhite);
  const auto part = Canvas24(40, 12, kWhite);
  const TextStyle style{kBlack, kWhite, 100, 100};
  const int full = DrawTextGdi(*whole, 10, 8, 79, 31, u"Check or fold", platform::DT_CENTER, style, nullptr);
  // The area is the one above moved left by 20 and up by 16, so (x, y) here equals (x + 20, y +
  // 16) there. The returned height does not shrink with the clipping.
  const int cut = DrawTextGdi(*part, -10, -8, 59, 15, u"Check or fold", platform::DT_CENTER, style, nullptr);
  EXPECT_EQ(full, cut);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 40; ++x) ASSERT_EQ(part->GetPixel(x, y), whole->GetPixel(x + 20, y + 16));
  }
  // Entirely outside, reversed or absurd rectangles draw nothing and never fail.
  DrawTextGdi(*part, 500, 500, 600, 600, u"x", 0, style, nullptr);
  DrawTextGdi(*part, 10, 10, 5, 5, u"x", 0, style, nullptr);
  // From edge to edge this is 4000000000, more than a 32-bit int holds.
  DrawTextGdi(*part, -2000000000, 0, 2000000000, 5, u"x", 0, style, nullptr);
  EXPECT_EQ(DrawTextGdi(*part, 0, 0, 10, 10, nullptr, 0, style, nullptr), 0);
  Bitmap empty;
  DrawTextGdi(empty, 0, 0, 10, 10, u"x", 0, style, nullptr);
}

TEST(GdiTextTest, MeasuresTheGivenLength) {
  int width = 0;
  int height = 0;
  int partWidth = 0;
  int partHeight = 0;
  ASSERT_TRUE(MeasureGdiText(nullptr, u"Hello", 5, width, height));
  // Length 2 limits the measuring to "He", so the rest of the string must not add to the width;
  // the height stays that of the line.
  ASSERT_TRUE(MeasureGdiText(nullptr, u"Hello", 2, partWidth, partHeight));
  int he = 0;
  ASSERT_TRUE(MeasureGdiText(nullptr, u"He", 2, he, height));
  EXPECT_EQ(partWidth, he);
  EXPECT_LT(partWidth, width);
  EXPECT_EQ(partHeight, height);
  EXPECT_FALSE(MeasureGdiText(nullptr, nullptr, 0, width, height));
}

// A sample of every style, saved for a person to look at; the checks only make sure that
// something legible-sized was drawn.
TEST(GdiTextTest, SampleSheetRenders) {
  const auto sheet = Canvas24(320, 240, MakeColour(0x1E, 0x6B, 0x3A));
  const TextStyle onWhite{kBlack, kWhite, 100, 100};
  const TextStyle overFelt{kWhite, kBlack, 100, 0};
  // Each UniqueFont owns its font and must outlive the draws that borrow it through get().
  const platform::UniqueFont bold = platform::CreateFont({u"Arial", -16, 0, platform::FW_BOLD});
  const platform::UniqueFont italic = platform::CreateFont({u"Tahoma", 15, 0, 400, true, false});
  const platform::UniqueFont narrow = platform::CreateFont({u"Arial", -13, 5});
  const platform::UniqueFont under = platform::CreateFont({u"Arial", -12, 0, 400, false, true});
  DrawTextGdi(*sheet, 8, 8, 311, 47,
              u"The quick brown fox jumps over the lazy dog. 0123456789 $1,250.00", 0, onWhite,
              nullptr);
  DrawTextGdi(*sheet, 8, 56, 311, 79, u"&Fold && Raise (centred, bold)",
              platform::DT_CENTER | platform::DT_SINGLELINE | platform::DT_VCENTER, overFelt,
              bold.get());
  DrawTextGdi(*sheet, 8, 88, 311, 107, u"Right aligned italic", platform::DT_RIGHT, overFelt,
              italic.get());
  DrawTextGdi(*sheet, 8, 116, 311, 135, u"Condensed: Check Call Bet All-in Pot Limit",
              platform::DT_NOPREFIX, overFelt, narrow.get());
  DrawTextGdi(*sheet, 8, 144, 311, 163, u"Underlined help link", 0, overFelt, under.get());
  DrawTextGdi(*sheet, 8, 172, 311, 231, u"Half-transparent panel text at the bottom",
              platform::DT_SINGLELINE | platform::DT_BOTTOM, TextStyle{kWhite, kBlack, 100, 50},
              bold.get());
  EXPECT_TRUE(SavePng(*sheet, "gdi_text_sample.png"));
  // (2, 2) lies outside the text areas, which start at 8, and keeps the sheet's colour. (10, 10)
  // lies in the first one, whose background is opaque white, so it differs whether or not a glyph
  // covers it.
  EXPECT_EQ(sheet->GetPixel(2, 2), MakeColour(0x1E, 0x6B, 0x3A));
  EXPECT_NE(sheet->GetPixel(10, 10), sheet->GetPixel(2, 2));
}

}  // namespace
