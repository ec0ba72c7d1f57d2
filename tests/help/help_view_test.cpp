// The help view: pages shown from their top, scrolling by whole lines under fixed headers,
// and drawing that keeps the body and its pictures inside the text rectangle.
#include "help/help_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/canvas.h"
#include "graphics/skin_bank.h"
#include "tests/help/help_document_fixture.h"

namespace help_tests {
namespace {

using help::HelpView;

// The help screen's rectangles, right and bottom exclusive.
constexpr framework::RECT kViewRect{49, 34, 256, 179};
constexpr framework::RECT kTextRect{54, 44, 253, 171};
constexpr Colour kPanel = MakeColour(200, 230, 200);

class HelpViewTest : public ::testing::Test {
 protected:
  void Load(const std::u16string& text) {
    view.SetSkin(bank);
    view.LoadDocument(text.data(), static_cast<std::int64_t>(text.size()));
  }

  // The view drawn over a plain panel; the rows of the canvas, each as its pixels.
  std::vector<std::vector<Colour>> Drawn() {
    canvas.FillRect(0, 0, 319, 239, kPanel, kPanel, 100);
    view.Draw(&canvas);
    std::vector<std::vector<Colour>> rows(240, std::vector<Colour>(320));
    for (int y = 0; y < 240; ++y) {
      for (int x = 0; x < 320; ++x) rows[y][x] = canvas.GetBitmap()->GetPixel(x, y);
    }
    return rows;
  }
  static bool RowIsPanel(const std::vector<Colour>& row) {
    for (Colour pixel : row) {
      if (pixel != kPanel) return false;
    }
    return true;
  }

  SkinBank* bank = &InterfaceSkins();
  HelpView view{11, kViewRect, kTextRect, nullptr, nullptr};
  Canvas canvas{320, 240};
};

// Body lines of two heights with a picture among them, far more than the box holds.
std::u16string LongPage() {
  std::u16string paragraphs = Paragraph(Text(u"Header", 14, u"bold=\"1\""), true);
  for (int n = 0; n < 12; ++n) {
    paragraphs += Paragraph(Text(u"A line of text", n % 3 == 0 ? 16 : 11));
    if (n == 1) paragraphs += Paragraph(Img(u"wndHelp05") + Text(u"beside a picture", 11));
  }
  return Page(paragraphs);
}

TEST_F(HelpViewTest, LoadsAndShowsTheFirstPageAndIgnoresPagesOutsideTheDocument) {
  view.LoadDocument(nullptr, 10);
  const std::u16string empty = u"";
  view.LoadDocument(empty.data(), 0);
  EXPECT_EQ(view.GetPageCount(), 0);
  EXPECT_EQ(view.ShowPage(0, &canvas, true), 0);

  std::u16string pages;
  for (int n = 0; n < 7; ++n) pages += Page(Paragraph(Text(n == 0 ? u"first" : u"other")));
  Load(Document(pages));
  ASSERT_EQ(view.GetPageCount(), 7);
  ASSERT_EQ(view.GetLayout().BodyLines().size(), 1u);
  EXPECT_EQ(view.GetLayout().BodyLines()[0].runs[0]->text, u"first");

  EXPECT_EQ(view.ShowPage(3, &canvas, false), 3);
  EXPECT_EQ(view.ShowPage(7, &canvas, false), 3);
  EXPECT_EQ(view.ShowPage(-1, &canvas, false), 3);
  EXPECT_EQ(view.GetCurrentPage(), 3);
  EXPECT_EQ(view.GetLayout().BodyLines()[0].runs[0]->text, u"other");
}

TEST_F(HelpViewTest, RejectedDocumentKeepsThePagesReadBeforeIt) {
  Load(Document(Page(Paragraph(Text(u"kept"))) + Page(Text(u"no paragraph"))));
  EXPECT_EQ(view.GetPageCount(), 2);
  ASSERT_EQ(view.GetLayout().BodyLines().size(), 1u);
  EXPECT_EQ(view.GetLayout().BodyLines()[0].runs[0]->text, u"kept");
}

TEST_F(HelpViewTest, ScrollsByWholeLinesAndComesBackToTheTop) {
  Load(Document(LongPage()));
  const auto& lines = view.GetLayout().BodyLines();
  ASSERT_GT(lines.size(), 10u);
  EXPECT_FALSE(view.CanScrollUp());
  EXPECT_FALSE(view.ScrollLineUp(&canvas, false));
  ASSERT_TRUE(view.CanScrollDown());

  int steps = 0;
  int above = 0;
  while (view.CanScrollDown()) {
    above += lines[static_cast<std::size_t>(view.GetFirstLine())].height;
    ASSERT_TRUE(view.ScrollLineDown(&canvas, false));
    ++steps;
    EXPECT_EQ(view.GetScrollOffset(), -above);
    // Whatever is visible fits between the body's top and the text's bottom.
    int height = 0;
    for (int i = view.GetFirstLine(); i <= view.LastVisibleLine(); ++i) height += lines[static_cast<std::size_t>(i)].height;
    EXPECT_LE(view.BodyTop() + height, kTextRect.bottom - 1);
  }
  EXPECT_EQ(view.LastVisibleLine(), static_cast<int>(lines.size()) - 1);
  EXPECT_FALSE(view.ScrollLineDown(&canvas, false));
  EXPECT_TRUE(view.CanScrollUp());

  for (int n = 0; n < steps; ++n) ASSERT_TRUE(view.ScrollLineUp(&canvas, false));
  EXPECT_EQ(view.GetScrollOffset(), 0);
  EXPECT_EQ(view.GetFirstLine(), 0);
  EXPECT_FALSE(view.CanScrollUp());

  // Showing a page starts it from its top again.
  view.ScrollLineDown(&canvas, false);
  view.ShowPage(0, &canvas, false);
  EXPECT_EQ(view.GetScrollOffset(), 0);
  EXPECT_EQ(view.GetFirstLine(), 0);
}

TEST_F(HelpViewTest, PageThatFitsCannotScroll) {
  Load(Document(Page(Paragraph(Text(u"Title", 14), true) + Paragraph(Text(u"Short.", 11)))));
  EXPECT_EQ(view.LastVisibleLine(), 0);
  EXPECT_FALSE(view.CanScrollDown());
  EXPECT_FALSE(view.ScrollLineDown(&canvas, false));

  Load(Document(Page(Paragraph(Text(u"Only a title", 14), true))));
  EXPECT_EQ(view.LastVisibleLine(), -1);
  EXPECT_FALSE(view.CanScrollDown());
}

TEST_F(HelpViewTest, HeaderStaysWhileTheBodyAndItsPicturesScrollInsideTheText) {
  Load(Document(LongPage()));
  const int bodyTop = view.BodyTop();
  ASSERT_EQ(bodyTop, kTextRect.top + 14);
  const auto top = Drawn();
  // Down until the picture's line is the last one above the body.
  const help::HelpImageRun* picture = view.GetLayout().Pictures().at(0);
  while (view.GetScrollOffset() + picture->y >= bodyTop) ASSERT_TRUE(view.ScrollLineDown(&canvas, false));
  const auto scrolled = Drawn();

  for (int y = 0; y < 240; ++y) {
    SCOPED_TRACE(y);
    if (y < bodyTop) {
      EXPECT_EQ(scrolled[y], top[y]);
    }
    // Nothing lands below the text, at the left of it or in the header's place but the header.
    if (y >= kTextRect.bottom - 1 || y < kTextRect.top) {
      EXPECT_TRUE(RowIsPanel(scrolled[y]));
    }
    for (int x = 0; x < kTextRect.left; ++x) EXPECT_EQ(scrolled[y][x], kPanel);
  }
  bool bodyMoved = false;
  for (int y = bodyTop; y < kTextRect.bottom; ++y) bodyMoved = bodyMoved || scrolled[y] != top[y];
  EXPECT_TRUE(bodyMoved);

  // The picture, now partly scrolled above the body, shows only its rows inside it.
  const int pictureTop = view.GetScrollOffset() + picture->y;
  ASSERT_LT(pictureTop, bodyTop);
  ASSERT_GT(pictureTop + picture->height, bodyTop);
  const int pictureX = kTextRect.left + picture->x;
  bool shown = false;
  for (int x = pictureX; x < pictureX + picture->width; ++x) {
    shown = shown || scrolled[bodyTop][x] != top[bodyTop][x];
    for (int y = kTextRect.top; y < bodyTop; ++y) EXPECT_EQ(scrolled[y][x], top[y][x]);
  }
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace help_tests
