/*
 * Checks that strings come out of the built-in table by id, whole or copied into a caller's
 * buffer, and that a table encoded on the spot and then cut short still gives up its intact
 * entries.
 */
#include "platform/resources.h"

#include <gtest/gtest.h>

#include "platform/string_table.h"

namespace {

TEST(Resources, StringTableIsLinkedIn) {
  EXPECT_EQ(platform::LoadString(1), u"Poker");
  EXPECT_EQ(platform::LoadString(2), u"Poker Zentaro");
  EXPECT_EQ(platform::LoadString(6), u"Connecting  to  Revo  Zentaro\u2122");
  EXPECT_EQ(platform::LoadString(24),
            u"No  game  table  is  available.  Please  create  your  own  table. ");
  EXPECT_EQ(platform::LoadString(34), u"Downloading.\n %d %%  complete.");
  EXPECT_EQ(platform::LoadString(10), u"");  // an id without a string
  EXPECT_TRUE(platform::FindResource("NONE", 1).empty());
}

TEST(Resources, LoadStringIntoCutsToTheBuffer) {
  char16_t buffer[100];
  // The size counts the closing zero and the result does not, so room for 100 gives 99 characters,
  // and room for 3 turns "Poker" into "Po" with a result of 2.
  EXPECT_EQ(platform::LoadStringInto(47, buffer, 100), 99);  // string 47 has 110 characters
  EXPECT_EQ(buffer[99], 0);
  EXPECT_EQ(platform::LoadStringInto(1, buffer, 3), 2);
  EXPECT_EQ(std::u16string(buffer), u"Po");
  EXPECT_EQ(platform::LoadStringInto(11, buffer, 100), 0);
  EXPECT_EQ(buffer[0], 0);
  EXPECT_EQ(platform::LoadStringInto(1, nullptr, 100), 0);
}

TEST(StringTable, DamagedTableFindsNothing) {
  std::vector<std::uint8_t> table = platform::EncodeStringTable({{5, u"five"}, {9, u"nine"}});
  EXPECT_EQ(platform::FindInStringTable(table, 9).value(), u"nine");
  // The lost byte belongs to the last string, so id 9 is no longer found while id 5, stored before
  // it, still is.
  table.resize(table.size() - 1);
  EXPECT_FALSE(platform::FindInStringTable(table, 9).has_value());
  EXPECT_EQ(platform::FindInStringTable(table, 5).value(), u"five");
  EXPECT_FALSE(platform::FindInStringTable(std::vector<std::uint8_t>{1, 0}, 5).has_value());
}

}  // namespace
