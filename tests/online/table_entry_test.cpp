/*
 * Checks how a table's list entry is read out of separated texts and how long texts are shortened.
 * The entry tests build a TableEntry from its key, stake, seats and last text and then look at the
 * parsed fields, while the cut tests choose limits that fall inside a character.
 */
#include "online/table_entry.h"

#include <gtest/gtest.h>

#include "online/text_cut.h"

namespace online {
namespace {

TEST(SplitString, KeepsEveryPieceBetweenSeparators) {
  struct Case {
    const char* text;
    const char* separators;
    std::vector<std::string> items;
  };
  // A text with n separators gives n + 1 pieces, so "," yields two empty ones; the empty text is
  // the exception and yields none.
  const Case cases[] = {
      {"", ",", {}},
      {"abc", ",", {"abc"}},
      {"a,b,,c", ",", {"a", "b", "", "c"}},
      {"a,", ",", {"a", ""}},
      {",", ",", {"", ""}},
      {"1|2;3", "|;", {"1", "2", "3"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitString(c.text, c.separators), c.items) << c.text;
}

TEST(TableEntry, ReadsTheKeyStakeSeatsAndLastNumber) {
  // Seats come as pairs of number and name, counted from 1, so seat 3 lands in slot 2. The table
  // id is the second item of the key.
  const TableEntry entry("7,42,x", "3,25", "1,Ann,3,Bob", "5");
  EXPECT_EQ(entry.key, "7,42,x");
  EXPECT_EQ(entry.tableId, 42);
  EXPECT_EQ(entry.StakeType(), 3);
  EXPECT_EQ(entry.stakeItems, (std::vector<std::string>{"3", "25"}));
  EXPECT_EQ(entry.seatNames[0].name, u"Ann");
  EXPECT_FALSE(entry.seatNames[0].empty);
  EXPECT_TRUE(entry.seatNames[1].empty);
  EXPECT_EQ(entry.seatNames[2].name, u"Bob");
  EXPECT_EQ(entry.SeatsTaken(), 2);
  EXPECT_EQ(entry.extra, "5");
}

TEST(TableEntry, IgnoresWhatDoesNotNameASeat) {
  // Seat 12 fills its slot but is no seat of the eight; 0, 21 and a name without a seat
  // are dropped.
  const TableEntry entry("42", "", "12,Cy,0,Di,21,Ed,2", "");
  // A key of one item has no second item to take the id from, so it stays 0.
  EXPECT_EQ(entry.tableId, 0);
  EXPECT_EQ(entry.StakeType(), 0);
  EXPECT_FALSE(entry.seatNames[11].empty);
  EXPECT_EQ(entry.SeatsTaken(), 0);
  for (std::size_t slot = 0; slot < entry.seatNames.size(); ++slot) {
    if (slot != 11) {
      EXPECT_TRUE(entry.seatNames[slot].empty) << slot;
    }
  }
}

TEST(TableEntry, KeepsNamesToEightyCharactersAndReadsThemAsUtf8) {
  const TableEntry entry("0,1", "1", "1," + std::string(100, 'x') + ",2,Zo\xC3\xAB", "");
  EXPECT_EQ(entry.seatNames[0].name, std::u16string(80, u'x'));
  EXPECT_EQ(entry.seatNames[1].name, u"Zo\u00EB");
}

TEST(TextCut, NeverSplitsACharacter) {
  // The emoji takes two UTF-16 units, so a limit of 3 would keep half of it and the cut drops back
  // to 2.
  EXPECT_EQ(CutText(u"ab\U0001F600", 3), u"ab");
  EXPECT_EQ(CutText(u"ab\U0001F600", 4), u"ab\U0001F600");
  EXPECT_EQ(CutUtf8("a\xC3\xAB", 2), "a");
  EXPECT_EQ(CutUtf8("a\xC3\xAB", 3), "a\xC3\xAB");
  EXPECT_EQ(CutUtf8("abc", 2), "ab");
}

}  // namespace
}  // namespace online
