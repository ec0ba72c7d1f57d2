// A help page laid out into lines, with the real fonts and the real interface pictures:
// words wrapped inside the column, pictures at the left, right and middle, line heights,
// vertical placement and alignment.
#include "help/help_page_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/skin_bank.h"
#include "help/help_reader.h"
#include "platform/text_codec.h"
#include "tests/help/help_document_fixture.h"

namespace help_tests {
namespace {

using help::HelpItem;
using help::HelpLine;

// The help screen's column: 198 pixels from row 44.
constexpr int kWidth = 198;
constexpr int kTop = 44;
// wndHelp01 .. wndHelp10 are 60 x 18, the action button copies 52 x 15.
constexpr int kHandWidth = 60;
constexpr int kHandHeight = 18;

const std::u16string kLongText =
    u"Every player gets two cards of their own, face down. Five more cards are dealt face up in "
    u"the middle of the table and belong to everyone at it.";

class HelpLayoutTest : public ::testing::Test {
 protected:
  // Lays out the first page of the paragraphs.
  void LayOut(std::u16string_view paragraphs) {
    ReadResult read = Read(Document(Page(paragraphs)));
    ASSERT_TRUE(read.accepted);
    ASSERT_EQ(read.pages.size(), 1u);
    pages = std::move(read.pages);
    layout.Layout(pages[0], kWidth, kTop, bank);
  }

  const std::vector<HelpLine>& Body() const { return layout.BodyLines(); }
  // The text runs of the body in order.
  std::vector<const HelpItem*> TextRuns() const {
    std::vector<const HelpItem*> runs;
    for (const HelpLine& line : Body()) {
      for (const HelpItem* run : line.runs) {
        if (run->Kind() == help::kTextRunKind) runs.push_back(run);
      }
    }
    return runs;
  }
  std::u16string JoinedText() const {
    std::u16string text;
    for (const HelpItem* run : TextRuns()) text += run->text;
    return text;
  }
  // The x of the first text run of each body line.
  std::vector<int> LineStarts() const {
    std::vector<int> starts;
    for (const HelpLine& line : Body()) {
      for (const HelpItem* run : line.runs) {
        if (run->Kind() != help::kTextRunKind) continue;
        starts.push_back(run->x);
        break;
      }
    }
    return starts;
  }

  SkinBank* bank = &InterfaceSkins();
  help::HelpPages pages;
  help::HelpPageLayout layout;
};

TEST_F(HelpLayoutTest, WordsWrapWholeInsideTheColumnAndKeepTheirBlanks) {
  LayOut(Paragraph(Text(kLongText, 11)));
  ASSERT_GT(Body().size(), 2u);
  EXPECT_EQ(JoinedText(), kLongText);
  int y = kTop;
  for (const HelpLine& line : Body()) {
    EXPECT_EQ(line.height, 11);
    for (const HelpItem* run : line.runs) {
      EXPECT_LT(run->x + run->width, kWidth) << platform::Utf16ToUtf8(run->text);
      EXPECT_EQ(run->y, y);
    }
    y += line.height;
  }
  const std::vector<const HelpItem*> runs = TextRuns();
  for (std::size_t i = 0; i + 1 < runs.size(); ++i) EXPECT_EQ(runs[i]->text.back(), u' ');
  EXPECT_EQ(LineStarts(), std::vector<int>(Body().size(), 0));
}

TEST_F(HelpLayoutTest, PicturesSitLeftRightOrInTheMiddle) {
  const struct {
    const char16_t* align;
    int pictureX;
    int firstTextX;   // the text beside the picture, on its line
    int wrappedX;     // where the following lines start
    int rightLimit;   // what the text stays left of
  } cases[] = {
      {u"Left", 0, kHandWidth, kHandWidth + help::kPictureGap, kWidth},
      {u"Right", kWidth - kHandWidth - 3, 0, 0, kWidth - kHandWidth - 3},
      {u"Center", (kWidth - kHandWidth) / 2, 0, 0, kWidth},
      // Any other value places the picture at the left without moving the text.
      {u"left", 0, kHandWidth, 0, kWidth},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(platform::Utf16ToUtf8(c.align));
    LayOut(Paragraph(Img(u"wndHelp01", c.align) + Text(kLongText, 11)));
    ASSERT_EQ(layout.Pictures().size(), 1u);
    const HelpItem& picture = *layout.Pictures()[0];
    EXPECT_EQ(picture.x, c.pictureX);
    EXPECT_EQ(picture.width, kHandWidth);
    EXPECT_EQ(picture.height, kHandHeight);
    ASSERT_GT(Body().size(), 2u);
    // The picture is on the first line, and hangs from its top.
    EXPECT_EQ(Body()[0].runs[0], &picture);
    EXPECT_EQ(picture.y, kTop);
    const std::vector<int> starts = LineStarts();
    if (std::u16string_view(c.align) == u"Center") {
      // Beside a middle picture the text goes on after it, at the picture's right.
      EXPECT_EQ(starts[0], c.pictureX + kHandWidth);
    } else {
      EXPECT_EQ(starts[0], c.firstTextX);
    }
    for (std::size_t i = 1; i < starts.size(); ++i) EXPECT_EQ(starts[i], c.wrappedX);
    for (const HelpItem* run : TextRuns()) EXPECT_LT(run->x + run->width, c.rightLimit);
    EXPECT_EQ(JoinedText(), kLongText);
  }
}

TEST_F(HelpLayoutTest, MissingPictureTakesNoRoomAndTheLayoutGoesOn) {
  for (const char16_t* name : {u"wndNoSuchPicture", u"", u"wndHelp01wndHelp01wndHelp01wndHelp01"}) {
    SCOPED_TRACE(platform::Utf16ToUtf8(name));
    LayOut(Paragraph(Img(name) + Text(kLongText, 11)));
    ASSERT_EQ(layout.Pictures().size(), 1u);
    EXPECT_EQ(layout.Pictures()[0]->width, 0);
    EXPECT_EQ(layout.Pictures()[0]->height, 0);
    // Left still sets the margin: the gap alone.
    const std::vector<int> starts = LineStarts();
    ASSERT_GT(starts.size(), 1u);
    EXPECT_EQ(starts[0], 0);
    EXPECT_EQ(starts[1], help::kPictureGap);
  }
}

TEST_F(HelpLayoutTest, LineHeightComesFromTheTextAndRunsStandOnTheBottom) {
  LayOut(Paragraph(Text(u"small ", 11) + Text(u"big ", 16) + Img(u"wndHelpGBFold", u"Center") +
                   Text(u"end", 11)));
  ASSERT_EQ(Body().size(), 1u);
  const HelpLine& line = Body()[0];
  EXPECT_EQ(line.height, 16);
  EXPECT_EQ(line.tallPicture, -1);
  for (const HelpItem* run : line.runs) EXPECT_EQ(run->y + run->height, kTop + 16);

  // A picture that comes before taller text hangs with everything from the line's top, and
  // never makes the line taller: it reaches into what follows.
  LayOut(Paragraph(Img(u"wndHelp02") + Text(u"beside", 11)) + Paragraph(Text(u"next", 11)));
  ASSERT_EQ(Body().size(), 2u);
  EXPECT_EQ(Body()[0].height, 11);
  EXPECT_EQ(Body()[0].tallPicture, 0);
  for (const HelpItem* run : Body()[0].runs) EXPECT_EQ(run->y, kTop);
  EXPECT_GT(kTop + kHandHeight, Body()[1].runs[0]->y);
}

TEST_F(HelpLayoutTest, LinesAlignAsTheParagraphsLastPiece) {
  const struct {
    std::u16string pieces;
    bool fromRight;
    bool centred;
  } cases[] = {
      {Text(u"Hello", 12, u"align=\"Right\""), true, false},
      {Text(u"Hello", 12, u"align=\"Center\""), false, true},
      {Text(u"He", 12, u"align=\"Right\"") + Text(u"llo", 12, u"align=\"Left\""), false, false},
      {Text(u"Hello", 12, u"align=\"Nowhere\""), false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(platform::Utf16ToUtf8(c.pieces));
    LayOut(Paragraph(c.pieces));
    ASSERT_EQ(Body().size(), 1u);
    const HelpItem& last = *Body()[0].runs.back();
    const int end = last.x + last.width;
    const int first = Body()[0].runs.front()->x;
    const int width = end - first;
    if (c.fromRight) {
      EXPECT_EQ(end, kWidth);
    } else if (c.centred) {
      EXPECT_EQ(first, (kWidth - width) / 2);
    } else {
      EXPECT_EQ(first, 0);
    }
  }
}

TEST_F(HelpLayoutTest, HeadersAreKeptApartAndEmptyPiecesAddNothing) {
  LayOut(Paragraph(Text(u"Title", 14, u"bold=\"1\""), true) + Paragraph(u"") + Paragraph(Text(u"")) +
         Paragraph(Text(u"Body", 11)));
  ASSERT_EQ(layout.HeaderLines().size(), 1u);
  EXPECT_EQ(layout.HeaderHeight(), 14);
  ASSERT_EQ(Body().size(), 1u);
  EXPECT_EQ(Body()[0].runs.size(), 1u);
  EXPECT_EQ(Body()[0].runs[0]->y, kTop + 14);
}

TEST_F(HelpLayoutTest, WordsNoLineCanHoldAreCutAndTheLayoutEnds) {
  const std::u16string word(400, u'W');
  LayOut(Paragraph(Text(word + u" after", 11)));
  EXPECT_EQ(JoinedText(), word + u" after");
  for (const HelpItem* run : TextRuns()) EXPECT_LT(run->x + run->width, kWidth);

  // Three right pictures narrow the column below the left one's margin: no character fits,
  // so each stands alone, and the layout still ends.
  LayOut(Paragraph(Img(u"wndHelp01") + Img(u"wndHelp02", u"Right") + Img(u"wndHelp03", u"Right") +
                   Img(u"wndHelp04", u"Right") + Text(u"no room", 11)));
  EXPECT_EQ(JoinedText(), u"no room");
}

TEST_F(HelpLayoutTest, PiecesOfOneLookShareAFontAndGiantSizesAreCapped) {
  LayOut(Paragraph(Text(u"one ", 11) + Text(u"two ", 11) + Text(u"i", 100000)));
  const std::vector<const HelpItem*> runs = TextRuns();
  ASSERT_EQ(runs.size(), 3u);
  const auto* one = static_cast<const help::HelpTextRun*>(runs[0]);
  const auto* two = static_cast<const help::HelpTextRun*>(runs[1]);
  EXPECT_EQ(one->font, two->font);
  EXPECT_EQ(runs[2]->height, help::kTallestHelpText);
}

}  // namespace
}  // namespace help_tests
