// The platform's text service: DT_ layout, prefixes, fonts and measuring, on plain layers.
#include "platform/text.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using namespace platform;

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;

// Pixels lie packed at three bytes each with no row padding, so the stride is width * 3. The view
// points into the vector, so the layer must outlive it.
struct Layer {
  int width;
  int height;
  std::vector<std::uint8_t> pixels;

  Layer(int w, int h, std::uint8_t fill = 0xFF)
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 3, fill) {}
  PixelLayer24 View() { return {pixels.data(), width, height, width * 3}; }
  // Ink is whatever differs from the fill in at least one byte. Text or background drawn in the
  // fill's own colour goes unnoticed, so the fill passed here must match the constructor's.
  bool Inked(int x, int y, std::uint8_t fill = 0xFF) const {
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 3];
    return p[0] != fill || p[1] != fill || p[2] != fill;
  }
};

// The starting extremes let the first inked pixel set all four edges. With no ink, right stays -1,
// which is what Empty() tests.
struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // inclusive
  bool Empty() const { return right < 0; }
};

Box InkBox(const Layer& layer) {
  Box box;
  for (int y = 0; y < layer.height; ++y) {
    for (int x = 0; x < layer.width; ++x) {
      if (!layer.Inked(x, y)) continue;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

// Paints black on white over a white layer, so the painted background doesn't count as ink and the
// box covers only glyphs and underlines. The box is measured on the 240 x 120 layer, while result
// receives what DrawText returned.
Box Draw(std::u16string_view text, const TextRect& rect, unsigned format,
         const Font* font = nullptr, int* result = nullptr) {
  Layer layer(240, 120);
  const int height = DrawText(layer.View(), font, text, rect, format, kBlack, kWhite);
  if (result) *result = height;
  return InkBox(layer);
}

// The height of one line in the font, null included. It uses EXPECT because ASSERT can't be used
// in a function that returns a value, so a failed measurement is reported and the test goes on.
int CellHeight(const Font* font) {
  int width = 0;
  int height = 0;
  EXPECT_TRUE(MeasureText(font, u"x", width, height));
  return height;
}

int WidthOf(std::u16string_view text, const Font* font = nullptr) {
  int width = 0;
  int height = 0;
  EXPECT_TRUE(MeasureText(font, text, width, height));
  return width;
}

// The expected movement for one set of flags, where W and H are the rectangle's size, w the text's
// width and cell the line height.
struct Placement {
  unsigned format;
  bool shiftRight;   // by W - w
  bool shiftCentre;  // by (W - w) / 2
  int verticalShift;  // 0 none, 1 (H - cell) / 2, 2 H - cell
};

class AlignmentTest : public testing::TestWithParam<Placement> {};

// Against the same text drawn at the top left, the ink moves exactly as the flags say.
TEST_P(AlignmentTest, MovesTheTextByTheFreeSpace) {
  const TextRect rect{10, 10, 210, 70};
  const Placement p = GetParam();
  const Box base = Draw(u"Hold", rect, DT_SINGLELINE);
  const Box placed = Draw(u"Hold", rect, p.format);
  // Two empty boxes would have equal edges and pass the cases that expect no movement.
  ASSERT_FALSE(base.Empty());
  // 200 and 60 are the size of rect, 210 - 10 and 70 - 10, and must change with it.
  const int free_width = 200 - WidthOf(u"Hold");
  const int free_height = 60 - CellHeight(nullptr);
  // The halves round down: a free width of 171 moves centred text by 85.
  const int dx = p.shiftRight ? free_width : p.shiftCentre ? free_width / 2 : 0;
  const int dy = p.verticalShift == 1 ? free_height / 2 : p.verticalShift == 2 ? free_height : 0;
  // Comparing two drawings cancels the blank space between the text's origin and its first inked
  // pixel.
  EXPECT_EQ(placed.left - base.left, dx);
  EXPECT_EQ(placed.top - base.top, dy);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, AlignmentTest,
    testing::Values(Placement{DT_LEFT, false, false, 0}, Placement{DT_CENTER, false, true, 0},
                    Placement{DT_RIGHT, true, false, 0},
                    Placement{DT_SINGLELINE | DT_VCENTER, false, false, 1},
                    Placement{DT_SINGLELINE | DT_VCENTER | DT_CENTER, false, true, 1},
                    Placement{DT_SINGLELINE | DT_BOTTOM | DT_RIGHT, true, false, 2},
                    // Vertical placement needs a single line.
                    Placement{DT_VCENTER, false, false, 0}, Placement{DT_BOTTOM, false, false, 0},
                    Placement{DT_VCENTER | DT_WORDBREAK | DT_NOPREFIX, false, false, 0}));

TEST(TextServiceTest, ReturnsTheHeightOfTheDrawnLines) {
  const int cell = CellHeight(nullptr);
  const TextRect wide{0, 0, 240, 120};
  const TextRect narrow{0, 0, 40, 120};
  struct Case {
    std::u16string_view text;
    TextRect rect;
    unsigned format;
    int lines;
  };
  // A "\r\n" pair counts as one break and a lone "\r" as another, so the third case has three
  // lines. An empty line still takes a full cell. DT_SINGLELINE overrides both the breaks in the
  // text and DT_WORDBREAK.
  const Case cases[] = {
      {u"one line", wide, 0, 1},
      {u"one\ntwo", wide, 0, 2},
      {u"one\r\ntwo\rthree", wide, 0, 3},
      {u"one\n\nthree", wide, 0, 3},
      {u"one\ntwo", wide, DT_SINGLELINE, 1},
      {u"call fold raise check", narrow, 0, 1},
      {u"call fold raise check", narrow, DT_WORDBREAK, 4},
      {u"call fold raise check", narrow, DT_WORDBREAK | DT_SINGLELINE, 1},
  };
  for (const Case& c : cases) {
    int height = 0;
    Draw(c.text, c.rect, c.format, nullptr, &height);
    // Copying the characters one by one into a narrow string works for the message because the
    // samples are plain ASCII.
    EXPECT_EQ(height, c.lines * cell) << std::string(c.text.begin(), c.text.end());
  }
  int height = 0;
  Draw(u"", wide, 0, nullptr, &height);
  EXPECT_EQ(height, 0);
  // Centred vertically, the result reaches from the rectangle's top to the line's bottom.
  Draw(u"mid", {0, 10, 100, 50}, DT_SINGLELINE | DT_VCENTER, nullptr, &height);
  // The rectangle is 40 high, so a cell of 16 would give 12 above the line plus 16, which is 28.
  EXPECT_EQ(height, (40 - cell) / 2 + cell);
}

TEST(TextServiceTest, WordBreaksKeepLinesInsideTheRectangle) {
  const TextRect rect{20, 0, 80, 120};
  int height = 0;
  const Box box = Draw(u"raise the pot now", rect, DT_WORDBREAK, nullptr, &height);
  EXPECT_GE(box.left, 20);
  EXPECT_LT(box.right, 80);
  EXPECT_GT(height, CellHeight(nullptr));
  // The rectangle starts at row 0, so ink below one cell shows that a second line was really drawn
  // and not just counted in the height.
  EXPECT_GT(box.bottom, CellHeight(nullptr));
  // Without DT_WORDBREAK the line runs on and is cut at the right edge.
  const Box cut = Draw(u"raise the pot now", rect, 0);
  // The rectangle's right edge, 80, is exclusive and the box is inclusive, so 79 is the last
  // column that can hold ink. The sample must have a glyph inking that column.
  EXPECT_EQ(cut.right, 79);
  EXPECT_LT(cut.bottom, CellHeight(nullptr));
}

TEST(TextServiceTest, AmpersandUnderlinesTheNextCharacterUnlessNoPrefix) {
  const TextRect rect{0, 0, 240, 40};
  const Box plain = Draw(u"Fold", rect, DT_NOPREFIX);
  const Box mnemonic = Draw(u"&Fold", rect, 0);
  EXPECT_EQ(mnemonic.right, plain.right);  // the "&" takes no room
  // "Fold" has no descenders, so only the underline can lower the bottom edge.
  EXPECT_GT(mnemonic.bottom, plain.bottom);  // the underline below the F
  EXPECT_GT(Draw(u"&Fold", rect, DT_NOPREFIX).right, plain.right);  // the & is drawn

  Layer doubled(240, 40);
  Layer single(240, 40);
  DrawText(doubled.View(), nullptr, u"A && B", rect, 0, kBlack, kWhite);
  DrawText(single.View(), nullptr, u"A & B", rect, DT_NOPREFIX, kBlack, kWhite);
  // Comparing whole layers also catches an underline wrongly left by the doubled ampersand.
  EXPECT_EQ(doubled.pixels, single.pixels);
}

TEST(TextServiceTest, NeverWritesOutsideTheRectangleOrTheLayer) {
  // The fill differs from both the text and the background colour, so a stray write of either one
  // shows.
  Layer layer(50, 30, 0x11);
  const TextRect rect{5, 4, 40, 20};
  // Ten W's without a blank offer no word break inside a rectangle 35 pixels wide.
  DrawText(layer.View(), nullptr, u"WWWWWWWWWW\nWWWW WWWW WWWW", rect, DT_WORDBREAK, kBlack,
           kWhite);
  for (int y = 0; y < layer.height; ++y) {
    for (int x = 0; x < layer.width; ++x) {
      const bool inside = x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
      if (!inside) {
        // ASSERT stops at the first stray pixel instead of reporting each one.
        ASSERT_FALSE(layer.Inked(x, y, 0x11)) << x << "," << y;
      }
    }
  }
  // Rectangles beyond the layer are cut to it (the sanitizer watches the writes).
  for (const TextRect& beyond : {TextRect{-30, -20, 100, 60}, TextRect{40, 25, 400, 300},
                                 TextRect{-100, -100, -10, -10}}) {
    // The three rectangles cover the layer past all its edges, overlap only its lower right
    // corner, and miss it entirely.
    DrawText(layer.View(), nullptr, u"Check Fold", beyond, DT_CENTER | DT_SINGLELINE | DT_VCENTER,
             kBlack, kWhite);
  }
}

TEST(TextServiceTest, DrawsOnlyTextAndBackgroundColours) {
  Layer layer(200, 40, 0x00);
  const UniqueFont font = CreateFont({u"Arial", -15, 0, FW_BOLD, true, true});
  DrawText(layer.View(), font.get(), u"Pot: $1,250.00 &All", {0, 0, 200, 40}, 0, 0x3060C0,
           0x102030);
  std::set<std::uint32_t> colours;
  for (std::size_t k = 0; k < layer.pixels.size(); k += 3) {
    // The third byte becomes the lowest, so the bytes 30 60 C0 in memory read as 0x3060C0.
    colours.insert(layer.pixels[k + 2] | layer.pixels[k + 1] << 8 | layer.pixels[k] << 16);
  }
  // Black is the layer's fill where nothing was painted. A blended edge pixel would add a fourth
  // colour, so this also rules out smoothing.
  EXPECT_EQ(colours, (std::set<std::uint32_t>{0x000000, 0x3060C0, 0x102030}));
}

TEST(TextServiceTest, EveryFaceNameMapsToTheEmbeddedSans) {
  // Only the face name varies between calls, so any difference in the returned pixels comes from
  // it.
  auto render = [](const char16_t* face) {
    Layer layer(200, 30);
    const UniqueFont font = CreateFont({face, -13, 0, FW_NORMAL, false, false});
    DrawText(layer.View(), font.get(), u"Tahoma or Arial", {0, 0, 200, 30}, 0, kBlack, kWhite);
    return layer.pixels;
  };
  const std::vector<std::uint8_t> arial = render(u"Arial");
  EXPECT_EQ(render(u"Tahoma"), arial);
  EXPECT_EQ(render(u""), arial);
  EXPECT_EQ(render(u"No Such Face"), arial);
}

TEST(TextServiceTest, DescriptionsSetSizeWidthAndWeight) {
  // A positive height asks for the whole cell, a negative one for the em.
  const UniqueFont cell16 = CreateFont({u"Arial", 16});
  const UniqueFont em16 = CreateFont({u"Arial", -16});
  const UniqueFont bold = CreateFont({u"Arial", -16, 0, FW_BOLD});
  const UniqueFont narrow = CreateFont({u"Arial", -16, 4});
  const UniqueFont wide = CreateFont({u"Arial", -16, 12});
  // A null font is accepted by the measuring helpers, so a failed creation would otherwise go on
  // to measure the wrong font.
  ASSERT_TRUE(cell16 && em16 && bold && narrow && wide);
  EXPECT_EQ(CellHeight(cell16.get()), 16);
  EXPECT_GT(CellHeight(em16.get()), 16);  // the em is smaller than the cell
  const std::u16string_view sample = u"average width sample";
  EXPECT_GT(WidthOf(sample, bold.get()), WidthOf(sample, em16.get()));
  EXPECT_LT(WidthOf(sample, narrow.get()), WidthOf(sample, em16.get()));
  EXPECT_GT(WidthOf(sample, wide.get()), WidthOf(sample, em16.get()));
  // An explicit width stretches the glyphs sideways and leaves the line height alone.
  EXPECT_EQ(CellHeight(narrow.get()), CellHeight(em16.get()));
  EXPECT_EQ(CellHeight(nullptr), CellHeight(DefaultFont()));
}

TEST(TextServiceTest, MeasuresTheSumOfAdvances) {
  // This holds only while no kerning is applied between "o" and "l".
  EXPECT_EQ(WidthOf(u"Fold"), WidthOf(u"Fo") + WidthOf(u"ld"));
  EXPECT_EQ(WidthOf(u""), 0);
  EXPECT_EQ(WidthOf(u"&F"), WidthOf(u"&") + WidthOf(u"F"));  // no prefix handling
  EXPECT_GT(WidthOf(u"W"), WidthOf(u"i"));
}

}  // namespace
