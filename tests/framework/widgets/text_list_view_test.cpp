/*
 * Checks a one-column list of text rows that shows smiley tokens as pictures, and the label beside
 * it. Rows are added with a text, a colour and a value. The helpers turn an index into the key
 * that the getters ask for, or into the stored TextListLine, whose layout reveals the glyphs,
 * pictures and runs made from the text. GetLineText goes the other way and gives the tokens back.
 * The last test puts a list and a label on a screen and counts coloured pixels.
 */
#include "framework/ui/text_list_view.h"

#include <gtest/gtest.h>

#include "framework/ui/label.h"
#include "tests/framework/widgets/widget_screen_test.h"

namespace widget_tests {
namespace {

using framework::TextListLine;
using framework::TextListView;

class TextListViewTest : public ::testing::Test {
 protected:
  const std::u16string& KeyAt(int index) const { return *list.GetKeyAt(index); }
  // The list gives the value out as an untyped pointer, which is cast back here. The index must
  // name an existing row, as the result is dereferenced at once.
  TextListLine& LineAt(int index) const {
    void* value = nullptr;
    list.GetItemAt(index, &value);
    return *static_cast<TextListLine*>(value);
  }
  // The buffer starts full of '?' and the string is read up to its ending zero, so GetLineText has
  // to write that zero itself. The capacity must be at least 1.
  std::u16string TextAt(int index, std::size_t capacity, std::size_t* written = nullptr) const {
    std::vector<char16_t> buffer(capacity, u'?');
    const std::size_t count = list.GetLineText(KeyAt(index), buffer.data(), capacity);
    if (written != nullptr) *written = count;
    return std::u16string(buffer.data());
  }
  TextListView list{60, 0, 0, 200, 100, framework::SELECT_SINGLE, 14, &TestSkins(), nullptr};
};

TEST_F(TextListViewTest, OneColumnOfRowsTheHeightOfALine) {
  EXPECT_EQ(list.GetColumnCount(), 1);
  // 92 pixels at 17 a row give 5 whole rows.
  EXPECT_EQ(list.GetVisibleRows(), (100 - 2 - 6) / 17);
  list.SetMargins(0, 0, 20, 20);
  EXPECT_EQ(list.GetColumnCount(), 1);
}

TEST_F(TextListViewTest, SmileysShowAsPicturesAndReadBackAsTheirTokens) {
  list.AddSmiley(u":)", "smile");
  ASSERT_TRUE(list.AddLine(u"hi :) there", kNavy, 7));
  const TextListLine& line = LineAt(0);
  // The text has 11 characters, but ":)" is a single picture, which makes 10 items. Reading it
  // back writes 12: the 11 characters and the ending zero.
  EXPECT_EQ(line.layout.Count(), 10);
  std::size_t written = 0;
  EXPECT_EQ(TextAt(0, 80, &written), u"hi :) there");
  EXPECT_EQ(written, 12u);
  EXPECT_EQ(list.GetLineValue(KeyAt(0)), 7);
  EXPECT_EQ(list.GetLineColor(KeyAt(0)), kNavy);
}

TEST_F(TextListViewTest, TextLongerThanTheBufferIsCutAndEnded) {
  list.AddLine(u"abcdefgh", kNavy, 0);
  std::size_t written = 0;
  // A capacity of 5 leaves room for four characters and the ending zero.
  EXPECT_EQ(TextAt(0, 5, &written), u"abcd");
  EXPECT_EQ(written, 5u);
  char16_t none = u'?';
  EXPECT_EQ(list.GetLineText(KeyAt(0), &none, 0), 0u);
  EXPECT_EQ(list.GetLineText(u"absent", &none, 1), 0u);
}

TEST_F(TextListViewTest, TheEarliestTokenWinsAndTiesGoToTheFirstInOrder) {
  list.AddSmiley(u":)", "frame0");
  list.AddSmiley(u":)", "smile");  // registered again: the new entry holds
  list.AddSmiley(u";", "frame1");
  list.AddSmiley(u";-", "frame2");
  list.AddSmiley(u"", "frame3");  // an empty token matches nothing
  // Both ";" and ";-" match at the second character. The tie goes to ";", so '-' stays an ordinary
  // glyph; with ";-" the line would have 3 items and not 4.
  list.AddLine(u"a;-:)", kNavy, 0);
  const auto& layout = LineAt(0).layout;
  ASSERT_EQ(layout.Count(), 4);  // a, ";", "-", ":)"
  auto at = layout.Next(layout.First());
  EXPECT_EQ(layout.GetPictureBitmap(at), TestSkins().GetSkinBitmap("frame1"));
  at = layout.Next(layout.Next(at));
  EXPECT_EQ(layout.GetPictureBitmap(at), TestSkins().GetSkinBitmap("smile"));
  EXPECT_EQ(TextAt(0, 80), u"a;-:)");
}

TEST_F(TextListViewTest, ANewFontReachesEveryRowAndTheSameFontTouchesNone) {
  list.AddLine(u"one", kNavy, 0);
  list.AddLine(u"two", kGold, 0);
  const framework::FontSpec defaults;
  const framework::FontRun* before = LineAt(0).layout.FindRun(kNavy, defaults);
  ASSERT_NE(before, nullptr);
  list.SetFont(defaults.GetFace(), defaults.GetHeight(), defaults.GetWidth(), defaults.GetWeight(),
               defaults.GetItalic(), defaults.GetUnderline());
  // Finding the same run object again shows that the row was not rebuilt.
  EXPECT_EQ(LineAt(0).layout.FindRun(kNavy, defaults), before);

  const framework::FontSpec bold(u"Tahoma", 13, 0, 700, 0, 0);
  list.SetFont(u"Tahoma", 13, 0, 700, 0, 0);
  EXPECT_EQ(LineAt(0).layout.FindRun(kNavy, defaults), nullptr);
  EXPECT_EQ(LineAt(0).layout.GetRunUseCount(LineAt(0).layout.FindRun(kNavy, bold)), 3);
  EXPECT_EQ(LineAt(1).layout.GetRunUseCount(LineAt(1).layout.FindRun(kGold, bold)), 3);
  list.AddLine(u"three", kNavy, 0);  // new rows take the new font too
  EXPECT_NE(LineAt(2).layout.FindRun(kNavy, bold), nullptr);
}

TEST_F(TextListViewTest, RowsAreRebuiltAndRemovedByIndex) {
  // The rows share one text yet stay separate; their values tell which ones are left after the
  // removals.
  for (int i = 0; i < 60; ++i) list.AddLine(u"row", kNavy, i);
  list.SetLineText(59, u"last");
  // Index 60 is one past the last row, and the call must change nothing.
  list.SetLineText(60, u"none");
  EXPECT_EQ(TextAt(59, 80), u"last");
  EXPECT_TRUE(list.RemoveItemAt(0));
  EXPECT_EQ(list.GetLineValue(KeyAt(0)), 1);
  EXPECT_TRUE(list.RemoveItem(KeyAt(0)));
  EXPECT_EQ(list.GetItemCount(), 58);
}

TEST(Label, ANewRectangleDiscardsTheSeparateTextRectangle) {
  framework::Label label(70, 10, 10, 100, 20, nullptr);
  EXPECT_EQ(label.GetTextRect(), (framework::RECT{10, 10, 109, 29}));
  label.SetTextRect({12, 12, 50, 20});
  label.SetRect({0, 0, 30, 30});
  EXPECT_EQ(label.GetTextRect(), (framework::RECT{0, 0, 30, 30}));
  EXPECT_EQ(label.GetHitShape(), nullptr);
}

TEST_F(WidgetScreenTest, ListAndLabelDrawTheirTextOnScreen) {
  auto* list = Add(
      new TextListView(61, 10, 10, 150, 60, framework::SELECT_SINGLE, 14, &TestSkins(), screen));
  list->AddSmiley(u":)", "smile");
  list->AddLine(u":) first", kBlack, 0);
  list->AddLine(u"second", kBlack, 0);
  auto* label = Add(new framework::Label(62, 10, 100, 150, 20, screen));
  label->SetText(u"WWWW");
  label->SetTextColor(kRed);
  Repaint();
  // The smiley of the first row sits at the left of its cell, vertically centred.
  int gold = 0;
  int red = 0;
  for (int y = 10; y < 40; ++y) {
    for (int x = 10; x < 40; ++x) gold += Shows(x, y, kGold) ? 1 : 0;
  }
  for (int y = 100; y < 120; ++y) {
    for (int x = 10; x < 160; ++x) red += Shows(x, y, kRed) ? 1 : 0;
  }
  // 64 is one whole 8 x 8 smiley. How many pixels the letters cover depends on the font, so red
  // has only a lower bound.
  EXPECT_EQ(gold, 64);
  EXPECT_GT(red, 20);
}

}  // namespace
}  // namespace widget_tests
