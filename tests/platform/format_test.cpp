#include "platform/format.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

using platform::Format;

TEST(Format, ConversionsTheProgramUses) {
  EXPECT_EQ(Format(u"%s won %.2f chips", u"Anna", 12.5), u"Anna won 12.50 chips");
  EXPECT_EQ(Format(u"Seat %d: %s ($%.2f)", 3, std::u16string(u"Bob"), 1000.0),
            u"Seat 3: Bob ($1000.00)");
  // A precision on an integer is a least number of digits, so 5 becomes "05".
  EXPECT_EQ(Format(u"%.2d\\%.2d\\%.2d %.2d:%.2d", 5, 3, 2006, 9, 7), u"05\\03\\2006 09:07");
  EXPECT_EQ(Format(u"%02u:%03u:%04u", 7u, 7u, 7u), u"07:007:0007");
  EXPECT_EQ(Format(u"%08x|%x|%X", 0xBEEFu, 255, 255), u"0000beef|ff|FF");
  EXPECT_EQ(Format(u"%u", -1), u"4294967295");
  EXPECT_EQ(Format(u"%c%c", u'A', 66), u"AB");
  EXPECT_EQ(Format(u"%.10f", 0.1), u"0.1000000000");
  EXPECT_EQ(Format(u"%d %%  complete.", 42), u"42 %  complete.");
  EXPECT_EQ(Format(u"%5d|%-5d|%05d|%+d", 42, 42, -42, 42), u"   42|42   |-0042|+42");
  // -0.125 and 2.5 are exact halves and round to the even digit; 2.675 is stored slightly below
  // its written value and gives 2.67.
  EXPECT_EQ(Format(u"%.2f|%.2f|%.0f", -0.125, 2.675, 2.5), u"-0.12|2.67|2");
}

TEST(Format, MissingOrMismatchedArgumentsWriteNothing) {
  EXPECT_EQ(Format(u"%s and %d"), u" and ");
  // Both arguments have the wrong type, so only the bar between the conversions remains.
  EXPECT_EQ(Format(u"%s|%d", 5, u"x"), u"|");
  EXPECT_EQ(Format(u"%f", 3), u"");
  EXPECT_EQ(Format(u"tail %"), u"tail ");
  EXPECT_EQ(Format(u"%s", static_cast<const char16_t*>(nullptr)), u"");
}

TEST(Format, BoundedOutputIsCutAndTerminated) {
  char16_t buffer[8];
  // Eight units hold seven characters and the closing zero; the result counts the characters
  // written, not those wanted.
  EXPECT_EQ(platform::FormatBounded(buffer, 8, u"%s=%d", u"abcdef", 12345), 7u);
  EXPECT_EQ(std::u16string(buffer), u"abcdef=");
  EXPECT_EQ(platform::FormatBounded(buffer, 1, u"xyz"), 0u);
  EXPECT_EQ(buffer[0], 0);
  EXPECT_EQ(platform::FormatBounded(buffer, 0, u"xyz"), 0u);
}

TEST(Format, IgnoresTheLocale) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because a later setlocale call may overwrite the text behind the pointer.
  const std::string saved = previous ? previous : "C";
  // The German locale writes a decimal comma; where it is not installed, the test runs under "C".
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) std::setlocale(LC_NUMERIC, "C");
  EXPECT_EQ(Format(u"$%.2f", 1234.5), u"$1234.50");
  std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
