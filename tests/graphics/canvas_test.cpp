/*
 * Exercises Canvas by drawing on small canvases and reading the pixels back through GetBitmap.
 * Where pixels are counted, 0 is the background: MarkedPixels gives the number of differing pixels
 * and their inclusive corners. The clip is state of the canvas, set by SetClip or exchanged by
 * BeginUpdate and EndUpdate, and later draws obey it. The strip font tests share a fixture that
 * builds a three-glyph font and a black canvas. Mind the conventions: FillRect and FrameRect reach
 * one pixel beyond their size, clip corners are inclusive, and a strip font's text area leaves out
 * its right and bottom values.
 */
#include "graphics/canvas.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "graphics/bitmap_font.h"
#include "platform/text.h"
#include "tests/graphics/bitmap_fixture.h"
#include "tests/graphics/png_snapshot.h"

namespace {

constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kBlue = MakeColour(0, 0, 255);

// Saves what the canvas shows when a test failed, to look at.
void SnapshotOnFailure(const Canvas& canvas, const std::string& name) {
  if (testing::Test::HasFailure()) SavePng(*canvas.GetBitmap(), name + ".png");
}

TEST(CanvasTest, FillRectCoversOneColumnAndRowMoreThanItsSize) {
  Canvas canvas(320, 240);
  // The size asks for columns 0 to 320 and rows 0 to 240; the extra column and row fall outside
  // the canvas and are cut.
  canvas.FillRect(0, 0, 320, 240, kWhite, kWhite, 100);
  EXPECT_EQ(MarkedPixels(*canvas.GetBitmap(), 0).count, 320 * 240);

  Canvas small(30, 30);
  small.FillRect(0, 0, 29, 29, 0, 0, 100);
  small.FillRect(10, 10, 5, 5, kWhite, kWhite, 100);
  EXPECT_EQ(MarkedPixels(*small.GetBitmap(), 0), (Marked{36, 10, 10, 15, 15}));
  SnapshotOnFailure(small, "fill_rect");
}

TEST(CanvasTest, FillRectBlendsAndFramesInTheBorderColour) {
  Canvas canvas(10, 10);
  canvas.FillRect(0, 0, 9, 9, 0, 0, 100);
  // The box runs from 2 to 2 + 4 = 6. The opacity of 50 applies to the inside, 255 * 50 / 100 =
  // 127 over black, while the frame stays full blue.
  canvas.FillRect(2, 2, 4, 4, kWhite, kBlue, 50);
  Bitmap& b = *canvas.GetBitmap();
  EXPECT_EQ(b.GetPixel(2, 2), kBlue);
  EXPECT_EQ(b.GetPixel(6, 6), kBlue);
  EXPECT_EQ(b.GetPixel(4, 4), MakeColour(127, 127, 127));
  EXPECT_EQ(b.GetPixel(7, 7), 0u);
}

TEST(CanvasTest, NothingIsDrawnWhenTheClippedAreaIsEmpty) {
  Canvas canvas(100, 200);
  canvas.FillRect(0, 0, 99, 199, 0, 0, 100);
  canvas.SetClip(CanvasRect{0, 0, 99, 99});
  // Areas below and right of the clip: reversed corners must not become frames.
  canvas.FrameRect(10, 150, 20, 20, kWhite);
  canvas.FillRect(10, 150, 20, 20, kWhite, kBlue, 100);
  canvas.FrameRect(150, 10, 5, 5, kWhite);
  canvas.DrawEllipse(10, 150, 20, 20, kWhite);
  // Here the size itself reverses the corners: 10 - 30 = -20 lies before the start at 10.
  canvas.FillRect(10, 10, -30, -30, kWhite, kBlue, 100);
  EXPECT_EQ(MarkedPixels(*canvas.GetBitmap(), 0).count, 0);
  SnapshotOnFailure(canvas, "empty_clip");
}

TEST(CanvasTest, FrameRectCrossingTheClipRunsAlongTheClipEdge) {
  Canvas canvas(20, 20);
  canvas.FillRect(0, 0, 19, 19, 0, 0, 100);
  canvas.SetClip(CanvasRect{0, 0, 9, 9});
  // The box would span 5 to 15. Cut to the clip it is 5 x 5, and its outline has 25 - 9 = 16
  // pixels.
  canvas.FrameRect(5, 5, 10, 10, kWhite);
  EXPECT_EQ(MarkedPixels(*canvas.GetBitmap(), 0), (Marked{16, 5, 5, 9, 9}));
  EXPECT_EQ(canvas.GetBitmap()->GetPixel(9, 7), kWhite);
  EXPECT_EQ(canvas.GetBitmap()->GetPixel(7, 7), 0u);
}

TEST(CanvasTest, DrawBitmapCopiesKeysAndBlendsInsideTheClip) {
  auto picture = PatternBitmap(10, 10, PIXEL_BGR24);
  picture->SetPixel(6, 6, kWhite);

  Canvas copied(10, 10);
  copied.SetClip(CanvasRect{5, 5, 9, 9});
  // The clip skips five columns and rows of the target, so the source start must move by five too;
  // otherwise (5, 5) would show the picture's (0, 0).
  copied.DrawBitmap(0, 0, 10, 10, picture.get(), 0, 0, kNoDrawKey, 100, ROT_NONE);
  EXPECT_EQ(copied.GetBitmap()->GetPixel(5, 5), PatternColour(5, 5));  // start shifted
  EXPECT_EQ(copied.GetBitmap()->GetPixel(9, 8), PatternColour(9, 8));
  EXPECT_EQ(copied.GetBitmap()->GetPixel(4, 4), 0u);  // outside the clip
  SnapshotOnFailure(copied, "draw_bitmap");

  Canvas keyed(10, 10);
  keyed.DrawBitmap(0, 0, 10, 10, picture.get(), 0, 0, static_cast<std::int32_t>(kWhite), 100, 0);
  EXPECT_EQ(keyed.GetBitmap()->GetPixel(6, 6), 0u);
  EXPECT_EQ(keyed.GetBitmap()->GetPixel(7, 6), PatternColour(7, 6));
  EXPECT_FALSE(picture->HasColourKey());  // the source keeps its own key
  EXPECT_EQ(picture->GetOpacity(), 100);

  Canvas none(10, 10);
  // Passed as the draw key, kNoColourKey results in nothing being drawn; kNoDrawKey is the value
  // for a copy without a key.
  none.DrawBitmap(0, 0, 10, 10, picture.get(), 0, 0, static_cast<std::int32_t>(kNoColourKey), 100,
                  0);
  EXPECT_EQ(MarkedPixels(*none.GetBitmap(), 0).count, 0);

  auto white = MakeBitmap(4, 4, PIXEL_BGR24, ROT_NONE, kWhite);
  Canvas blended(4, 4);
  blended.DrawBitmap(0, 0, 4, 4, white.get(), 0, 0, kNoDrawKey, 50, 0);
  EXPECT_EQ(blended.GetBitmap()->GetPixel(3, 3), MakeColour(127, 127, 127));
  Canvas keyedBlend(4, 4);
  // The key matches no pixel of the white source, so the blend reaches them: 255 * 33 / 100 = 84,
  // fraction dropped.
  keyedBlend.DrawBitmap(0, 0, 4, 4, white.get(), 0, 0, 0x123456, 33, 0);
  EXPECT_EQ(keyedBlend.GetBitmap()->GetPixel(0, 0), MakeColour(84, 84, 84));
}

TEST(CanvasTest, DrawBitmapToleratesAnyArguments) {
  Canvas canvas(8, 8);
  auto picture = PatternBitmap(4, 4, PIXEL_RGB565);
  // INT32_MIN + INT32_MAX is -1, so this target ends before the canvas begins. The next calls try
  // source offsets far outside the picture and a null source; the test passes if they all return.
  canvas.DrawBitmap(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, picture.get(), 0, 0, -1, 100, 0);
  canvas.DrawBitmap(2, 2, 100, 100, picture.get(), -50, 1 << 30, -1, 60, 0);
  canvas.DrawBitmap(0, 0, 8, 8, nullptr, 0, 0, -1, 100, 0);
  canvas.TintRect(-100, -100, INT32_MAX, INT32_MAX, 10, 10, 10);
  canvas.DrawLine(-1000, 3, 1000, 3, 3, kWhite);
  SUCCEED();
}

TEST(CanvasTest, MaskedDrawCopiesWhereTheMaskHasItsColour) {
  auto source = PatternBitmap(6, 6, PIXEL_BGR24);
  auto mask = MakeBitmap(6, 6, PIXEL_BGR24, ROT_NONE, 0);
  mask->FillSolid(0, 0, 2, 5, 255, 255, 255);
  Canvas canvas(6, 6);
  canvas.DrawBitmapMasked(0, 0, 5, 5, source.get(), 0, 0, mask.get(), kWhite);
  EXPECT_EQ(canvas.GetBitmap()->GetPixel(2, 4), PatternColour(2, 4));
  EXPECT_EQ(canvas.GetBitmap()->GetPixel(3, 4), 0u);
}

TEST(CanvasTest, TintRectFormsAndUpdateBracketsManageTheClip) {
  Canvas canvas(10, 10);
  // This form takes inclusive corners: columns 2 to 4 by rows 2 to 3 are 6 pixels, marked by the
  // 50 added to red.
  canvas.TintRect(CanvasRect{2, 2, 4, 3}, 50, 0, 0);
  EXPECT_EQ(MarkedPixels(*canvas.GetBitmap(), 0), (Marked{6, 2, 2, 4, 3}));

  const CanvasRect inner{1, 1, 3, 3};
  CanvasRect saved;
  // The old clip goes to saved, inner takes its place and the result is 1; without a rectangle it
  // is 0. EndUpdate restores what it is handed, so saved must be kept until then.
  EXPECT_EQ(canvas.BeginUpdate(&inner, &saved), 1);
  EXPECT_EQ(saved, (CanvasRect{0, 0, 9, 9}));
  EXPECT_EQ(canvas.GetClip(), inner);
  EXPECT_EQ(canvas.BeginUpdate(nullptr, nullptr), 0);
  canvas.EndUpdate(&saved);
  EXPECT_EQ(canvas.GetClip(), saved);
}

TEST(CanvasTest, SystemTextStaysInItsRectangle) {
  Canvas canvas(60, 30);
  canvas.FillRect(0, 0, 59, 29, 0, 0, 100);
  const int height =
      canvas.DrawSystemText(u"Hi there", CanvasRect{5, 5, 54, 24}, 0, kWhite, 100, 0, 0);
  EXPECT_GT(height, 0);
  const Marked marked = MarkedPixels(*canvas.GetBitmap(), 0);
  EXPECT_GT(marked.count, 0);
  EXPECT_GE(marked.left, 5);
  EXPECT_LE(marked.bottom, 24);
  SnapshotOnFailure(canvas, "system_text");
}

// A strip font with glyph height 3: 'A' 2 columns red, 'B' 3 columns green, ' ' 1 column,
// each glyph's row 0 in the key colour.
class BitmapTextTest : public testing::Test {
 protected:
  static constexpr Colour kKey = MakeColour(0xF8, 0, 0xF8);
  static constexpr Colour kSeparator = MakeColour(0xF8, 0, 0);
  static constexpr Colour kA = MakeColour(200, 0, 0);
  static constexpr Colour kB = MakeColour(0, 200, 0);

  BitmapTextTest() {
    // 'A' gets columns 0 and 1, 'B' 3 to 5 and the space 7, in the order of the character list
    // given to the font. Separators are marked in row 0 alone.
    const std::string pattern = "aasbbbs_s";  // a, b: glyph columns, _: space, s: separator
    strip_ = MakeBitmap(static_cast<int>(pattern.size()), 3, PIXEL_BGR24, ROT_NONE, kKey);
    for (int x = 0; x < static_cast<int>(pattern.size()); ++x) {
      if (pattern[x] == 's') strip_->SetPixel(x, 0, kSeparator);
      for (int y = 1; y < 3; ++y) {
        if (pattern[x] == 'a') strip_->SetPixel(x, y, kA);
        if (pattern[x] == 'b') strip_->SetPixel(x, y, kB);
      }
    }
    font_ = std::make_unique<GlyphStripFont>(strip_.get(), "AB ", kSeparator, kKey);
    canvas_.FillRect(0, 0, 39, 29, 0, 0, 100);
  }

  Colour At(int x, int y) const { return canvas_.GetBitmap()->GetPixel(x, y); }
  void Draw(const char16_t* text, CanvasRect rect, unsigned flags,
            Colour background = kNoBitmapTextBackground) {
    canvas_.DrawBitmapText(text, rect, flags, font_.get(), 100, background);
  }
  void TearDown() override { SnapshotOnFailure(canvas_, "bitmap_text"); }

  // Declared before font_, so it is destroyed after the font built from it.
  std::unique_ptr<Bitmap> strip_;
  std::unique_ptr<GlyphStripFont> font_;
  Canvas canvas_{40, 30};
};

TEST_F(BitmapTextTest, CentredTextNeedsMoreThanOneGlyphOfHeight) {
  // Three rows hold exactly one glyph, yet centred text is not drawn. With flags 0 the same height
  // does draw, as MissingCharacterTakesTheSpaceGlyph shows.
  Draw(u"AB", CanvasRect{0, 0, 20, 3}, platform::DT_CENTER);
  EXPECT_EQ(MarkedPixels(*canvas_.GetBitmap(), 0).count, 0);

  Draw(u"AB", CanvasRect{0, 0, 20, 4}, platform::DT_CENTER);
  // The line is 5 wide: centred at (20 - 5) / 2 = 7; glyph row 0 is transparent.
  EXPECT_EQ(At(7, 1), kA);
  EXPECT_EQ(At(9, 1), kB);
  EXPECT_EQ(At(7, 0), 0u);
  EXPECT_EQ(MarkedPixels(*canvas_.GetBitmap(), 0).count, 10);
}

TEST_F(BitmapTextTest, BackgroundPaintsTheWholeArea) {
  // Columns 2 to 11 by rows 2 to 7 are 10 x 6 = 60 pixels. The glyph's transparent row 0 lets the
  // blue through, so it counts as well.
  Draw(u"A", CanvasRect{2, 2, 12, 8}, 0, kBlue);
  EXPECT_EQ(MarkedPixels(*canvas_.GetBitmap(), 0), (Marked{60, 2, 2, 11, 7}));
  EXPECT_EQ(At(2, 3), kA);
  EXPECT_EQ(At(11, 7), kBlue);
}

TEST_F(BitmapTextTest, WideWordsBreakBetweenCharactersAndLineFeedsStartLines) {
  // 'A' and 'B' need 2 + 3 = 5 columns but the area has 4, so lines start at rows 0, 3 and 6,
  // visible one row lower.
  Draw(u"ABA", CanvasRect{0, 0, 4, 10}, 0);
  EXPECT_EQ(At(0, 1), kA);
  EXPECT_EQ(At(0, 4), kB);
  EXPECT_EQ(At(0, 7), kA);

  Draw(u"A\nB", CanvasRect{10, 0, 30, 10}, 0);
  EXPECT_EQ(At(10, 1), kA);
  EXPECT_EQ(At(10, 4), kB);
  EXPECT_EQ(At(12, 1), 0u);  // no glyph for the line feed
}

TEST_F(BitmapTextTest, MissingCharacterTakesTheSpaceGlyph) {
  // '?' is not in the font's list; it takes the space's single column, which moves 'B' from 2 to
  // 3.
  Draw(u"A?B", CanvasRect{0, 0, 20, 3}, 0);
  EXPECT_EQ(At(1, 1), kA);
  EXPECT_EQ(At(2, 1), 0u);  // the space glyph is transparent
  EXPECT_EQ(At(3, 1), kB);
}

TEST_F(BitmapTextTest, AlignmentFlagsPlaceTheLines) {
  struct Case {
    unsigned flags;
    int x, y;  // where 'A' lands (its first visible pixel)
  };
  // Area 20 x 9 at (0, 0); one line "A" of width 2 (3 rows, glyph rows 1 and 2).
  const Case cases[] = {{platform::DT_RIGHT, 18, 1},
                        {platform::DT_VCENTER, 0, 4},  // gap (9 - 3) / 2 = 3, then glyph row 1
                        {platform::DT_BOTTOM, 0, 7},
                        {platform::DT_SINGLELINE | platform::DT_BOTTOM, 0, 7},
                        {platform::DT_SINGLELINE | platform::DT_RIGHT, 18, 1},
                        {0x805, 0, 1}};
  for (const Case& c : cases) {
    canvas_.FillRect(0, 0, 39, 29, 0, 0, 100);
    Draw(u"A", CanvasRect{0, 0, 20, 9}, c.flags);
    const Marked marked = MarkedPixels(*canvas_.GetBitmap(), 0);
    EXPECT_EQ(marked.left, c.x) << c.flags;
    EXPECT_EQ(marked.top, c.y) << c.flags;
  }
}

TEST_F(BitmapTextTest, NoAreaOrNoGlyphRowsDrawsNothing) {
  // With the right value left out, 5 to 5 is no column at all. The second area is reversed.
  Draw(u"AB", CanvasRect{5, 5, 5, 20}, 0, kBlue);
  Draw(u"AB", CanvasRect{5, 5, 2, 2}, 0, kBlue);
  Bitmap noRows;
  noRows.Create(0, 0, PIXEL_BGR24, ROT_NONE, false);
  const GlyphStripFont empty(&noRows, "AB", kSeparator, kKey);
  // A strip of 0 x 0 gives no glyph rows, and then the valid area does not get its background
  // either.
  canvas_.DrawBitmapText(u"AB", CanvasRect{0, 0, 20, 20}, 0, &empty, 100, kBlue);
  EXPECT_EQ(MarkedPixels(*canvas_.GetBitmap(), 0).count, 0);
}

}  // namespace
