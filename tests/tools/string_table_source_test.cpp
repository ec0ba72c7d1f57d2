/*
 * Checks the string table parser in both directions: a well-formed source must give its texts by
 * id, and each malformed line must leave a non-empty error.
 */
#include "tools/resgen/string_table_source.h"

#include <gtest/gtest.h>

namespace {

TEST(StringTableSource, ReadsIdsTextsAndEscapes) {
  const auto table = resgen::ParseStringTable(
      "# comment\n1\tPoker\n\n34\tDownloading.\\n %d %%\n7\ta\\tb\\\\c\\r \n");
  ASSERT_EQ(table.error, "");
  EXPECT_EQ(table.strings.at(1), u"Poker");
  EXPECT_EQ(table.strings.at(34), u"Downloading.\n %d %%");
  EXPECT_EQ(table.strings.at(7), u"a\tb\\c\r ");  // trailing blanks kept
}

// In order: an id that is no number, a space instead of the tab, id 0, a repeated id and an
// unknown escape.
TEST(StringTableSource, RefusesBadLines) {
  EXPECT_NE(resgen::ParseStringTable("x\tPoker\n").error, "");
  EXPECT_NE(resgen::ParseStringTable("1 Poker\n").error, "");
  EXPECT_NE(resgen::ParseStringTable("0\tzero\n").error, "");
  EXPECT_NE(resgen::ParseStringTable("1\ta\n1\tb\n").error, "");
  EXPECT_NE(resgen::ParseStringTable("1\tbad \\q escape\n").error, "");
}

}  // namespace
