/*
 * Checks the line of glyphs and pictures that text rows are made of: measuring, editing, copying
 * and drawing a range of it. Glyphs with the same colour and font share a run, which the layout
 * drops together with its last user; several tests follow this through FindRun and GetRunUseCount.
 * Order is checked by turning the line into a string with Chars. The drawing tests paint gold
 * pictures on a small canvas and probe single pixels to find where the line went.
 */
#include "framework/ui/text_layout.h"

#include <gtest/gtest.h>

#include "tests/framework/widgets/widget_screen_test.h"

namespace widget_tests {
namespace {

using framework::FontSpec;
using framework::TextLayout;

constexpr Colour kInk = 0x202020;
constexpr Colour kOtherInk = 0x0000C0;

// Follows the items from First until Next gives null. Items that are not glyphs become '#', so
// their place in the line can be compared too.
std::u16string Chars(const TextLayout& layout) {
  std::u16string text;
  for (auto at = layout.First(); at != nullptr; at = layout.Next(at)) {
    text.push_back(layout.GetItemKind(at) == framework::ITEM_GLYPH ? layout.GetGlyphChar(at)
                                                                   : u'#');
  }
  return text;
}

TEST(TextLayout, MeasuresNothingForEmptyRanges) {
  TextLayout layout;
  layout.AppendText(u"abc", kInk, FontSpec());
  struct Case {
    int start, count;
  };
  // The cases are a count of zero, a start just past the last character and a start well beyond
  // it. Width and height begin at -1 to prove that Measure really writes the zeros.
  for (const Case c : {Case{0, 0}, Case{3, 2}, Case{10, 1}}) {
    int width = -1;
    int height = -1;
    layout.Measure(c.start, c.count, width, height);
    EXPECT_EQ(width, 0) << c.start;
    EXPECT_EQ(height, 0) << c.start;
  }
  int width = 0;
  int height = 0;
  layout.Measure(0, 3, width, height);
  EXPECT_GT(width, 3);
  EXPECT_GT(height, 1);
}

TEST(TextLayout, EqualCharactersShareOneRunThatGoesWithTheLastOfThem) {
  TextLayout layout;
  const FontSpec spec;
  layout.AppendText(u"ab", kInk, spec);
  layout.AppendText(u"cd", kInk, spec);
  layout.AppendText(u"", kOtherInk, spec);
  EXPECT_EQ(layout.Count(), 4);
  const framework::FontRun* run = layout.FindRun(kInk, spec);
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(layout.GetRunUseCount(run), 4);
  layout.AppendChar(u'e', kOtherInk, spec);
  EXPECT_EQ(layout.GetRunCount(), 2u);
  // This removes the run's last users, so `run` must not be used from here on.
  layout.Erase(0, 4);
  EXPECT_EQ(layout.FindRun(kInk, spec), nullptr);
  EXPECT_EQ(Chars(layout), u"e");
}

TEST(TextLayout, EditsKeepTheOrderOfTheLine) {
  TextLayout layout;
  const FontSpec spec;
  EXPECT_TRUE(layout.InsertText(0, u"ad", kInk, spec));  // an empty layout simply adds
  // Insertion goes after the item at the index: "bc" at 0 follows the 'a' and gives "abcd".
  EXPECT_TRUE(layout.InsertText(0, u"bc", kInk, spec));
  EXPECT_EQ(Chars(layout), u"abcd");
  layout.PrependText(u"xy", kInk, spec);
  EXPECT_TRUE(layout.InsertChar(5, u'z', kInk, spec));
  layout.PrependPicture(TestSkins().GetSkinBitmap("smile"), -1, 100, 0, 0, 0, 0);
  EXPECT_EQ(Chars(layout), u"#xyabcdz");
  // The line now holds 8 items, 0 to 7, so there is no item 8 to insert after.
  EXPECT_FALSE(layout.InsertChar(8, u'!', kInk, spec));
  layout.Erase(6, 10);  // more than remain: up to the end only
  EXPECT_EQ(Chars(layout), u"#xyabc");
  EXPECT_EQ(Chars(*layout.CopyRange(2, 3)), u"yab");
}

TEST(TextLayout, CopiesShareNothingWithTheirSource) {
  const FontSpec spec(u"Arial", 14, 0, 700, 0, 0);
  TextLayout copy;
  TextLayout assigned;
  {
    // The source dies at the end of this block. The checks after it would read dead runs if either
    // copy still pointed into it.
    TextLayout source;
    source.AppendText(u"pq", kOtherInk, spec);
    const auto* glyph = static_cast<const framework::GlyphItem*>(source.GetItem(source.First()));
    copy.AppendGlyph(*glyph);
    assigned = source;
    EXPECT_NE(copy.FindRun(kOtherInk, spec), source.FindRun(kOtherInk, spec));
  }
  EXPECT_EQ(Chars(copy), u"p");
  EXPECT_EQ(Chars(assigned), u"pq");
  const auto* run = copy.FindRun(kOtherInk, spec);
  ASSERT_NE(run, nullptr);
  EXPECT_TRUE(run->GetFontSpec().Equals(spec));
  EXPECT_EQ(copy.GetRunUseCount(run), 1);
}

TEST(TextLayout, ChangingAGlyphsFontMovesItToAnotherRun) {
  TextLayout layout;
  const FontSpec plain;
  const FontSpec bold(u"Arial", 12, 0, 700, 0, 0);
  layout.AppendText(u"ab", kInk, plain);
  EXPECT_TRUE(layout.SetItemFont(layout.First(), kInk, bold));
  EXPECT_EQ(layout.GetRunUseCount(layout.FindRun(kInk, plain)), 1);
  EXPECT_EQ(layout.GetRunUseCount(layout.FindRun(kInk, bold)), 1);
  EXPECT_TRUE(layout.SetItemFont(layout.Last(), kInk, bold));
  EXPECT_EQ(layout.FindRun(kInk, plain), nullptr);
  EXPECT_EQ(layout.GetRunCount(), 1u);
}

// Lines of 8 x 8 gold pictures with 2 pixels of space after each, drawn on a black canvas.
class LayoutDrawing : public ::testing::Test {
 protected:
  void AddPictures(int count, int rightMargin = 2) {
    for (int i = 0; i < count; ++i) {
      layout.AppendPicture(TestSkins().GetSkinBitmap("smile"), -1, 100, 0, rightMargin, 0, 0);
    }
  }
  bool Gold(int x, int y) const { return canvas.GetBitmap()->GetPixel(x, y) == kGold; }
  TextLayout layout;
  Canvas canvas{60, 30};
};

TEST_F(LayoutDrawing, AlignsByTheFlagsWhenTheLineFits) {
  AddPictures(1);
  struct Case {
    unsigned flags;
    int left, top;
  };
  // The rectangle is (0, 0, 49, 19); the line is 10 wide and 8 high.
  const Case cases[] = {
      {0, 0, 0},
      {framework::LAYOUT_RIGHT, 49 - 10 - 1, 0},
      {framework::LAYOUT_HCENTER, 20, 0},
      {framework::LAYOUT_BOTTOM, 0, 12},
      {framework::LAYOUT_VCENTER | 0x01, 0, 14 - 7},
      {framework::LAYOUT_RIGHT | framework::LAYOUT_HCENTER, 20, 0},
  };
  // Aligned right, the gold fills columns 38 to 45, with the 2 pixels of space after it. Aligned
  // to the bottom, it fills rows 12 to 19. With right and centre both set, centre wins.
  for (const Case& c : cases) {
    // Wipes the picture of the case before, which could otherwise satisfy or spoil the probes.
    canvas.GetBitmap()->FillSolid(0, 0, 59, 29, 0, 0, 0);
    EXPECT_TRUE(layout.Draw(&canvas, 0, 1, {0, 0, 49, 19}, c.flags));
    EXPECT_TRUE(Gold(c.left, c.top)) << c.flags;
    EXPECT_TRUE(Gold(c.left + 7, c.top + 7)) << c.flags;
    // Where left or top is 0, the outside probe falls off the canvas and has to read as not gold.
    EXPECT_FALSE(Gold(c.left - 1, c.top)) << c.flags;
    EXPECT_FALSE(Gold(c.left, c.top - 1)) << c.flags;
  }
}

TEST_F(LayoutDrawing, StopsDrawingAtTheFirstItemThatWouldReachTheRightEdge) {
  AddPictures(3);
  // The pictures start at 0, 10 and 20. The third would run past the right edge at 24, so it is
  // left out whole and not clipped.
  layout.Draw(&canvas, 0, 3, {0, 0, 24, 9}, 0);
  EXPECT_TRUE(Gold(2, 2));
  EXPECT_TRUE(Gold(12, 2));
  EXPECT_FALSE(Gold(22, 2));
}

TEST_F(LayoutDrawing, ALineWiderOrTallerThanTheRectangleStaysAtItsTopLeft) {
  AddPictures(2, 22);  // 30 pixels per picture
  // The line is 60 wide in 50 columns and 8 high in 6 rows, so neither flag moves it. The second
  // picture would need columns 30 to 59 and is not drawn.
  layout.Draw(&canvas, 0, 2, {0, 0, 49, 5}, framework::LAYOUT_RIGHT | framework::LAYOUT_VCENTER);
  EXPECT_TRUE(Gold(0, 0));
  EXPECT_FALSE(Gold(30, 0));
}

TEST_F(LayoutDrawing, DrawsNothingForAnEmptyRange) {
  AddPictures(2);
  EXPECT_TRUE(layout.Draw(&canvas, 5, 2, {0, 0, 49, 19}, 0));
  // Row 7 is the last row of an 8-pixel picture drawn at the top, so one scan along it would meet
  // either picture.
  for (int x = 0; x < 60; ++x) ASSERT_FALSE(Gold(x, 7)) << x;
}

}  // namespace
}  // namespace widget_tests
