/*
 * Checks how chat text is split into rows of at most 41 characters, preferably at blanks.
 */
#include "table/chat_rows.h"

#include <gtest/gtest.h>

namespace {

using table::SplitChatRows;

TEST(ChatRows, ShortTextIsOneRow) {
  const std::u16string text(41, u'a');
  EXPECT_EQ(SplitChatRows(text), std::vector<std::u16string>{text});
  EXPECT_EQ(SplitChatRows(u""), std::vector<std::u16string>{u""});
}

TEST(ChatRows, TextWithoutBlanksIsCutAfter41Characters) {
  const auto rows = SplitChatRows(std::u16string(42, u'x'));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], std::u16string(41, u'x'));
  EXPECT_EQ(rows[1], u"x");
}

// The first row ends before the blank at index 2. That blank then leads the second row, where
// cutting before it would give an empty row, so the row is cut at 41: the blank and 40 letters,
// leaving 10.
TEST(ChatRows, CutBeforeTheLastBlankThatFitsAndTheBlankStartsTheNextRow) {
  const std::u16string text = u"ab " + std::u16string(50, u'z');
  const auto rows = SplitChatRows(text);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], u"ab");
  EXPECT_EQ(rows[1], u" " + std::u16string(40, u'z'));
  EXPECT_EQ(rows[2], std::u16string(10, u'z'));
}

TEST(ChatRows, LongTextIsCutTo259CharactersAndNothingElseIsLost) {
  std::u16string text;
  for (int i = 0; i < 40; ++i) text += u"word ";
  const auto rows = SplitChatRows(text);
  std::u16string joined;
  for (const auto& row : rows) {
    EXPECT_LT(row.size(), table::kChatRowLimit);
    // Plain joining restores the text because blanks at the cuts are kept.
    joined += row;
  }
  EXPECT_EQ(joined, text.substr(0, table::kChatTextLimit));
}

}  // namespace
