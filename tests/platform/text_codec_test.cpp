/*
 * Checks the conversions between UTF-16, UTF-8 and code page 1252, above all what takes the place
 * of input that cannot be converted.
 */
#include "platform/text_codec.h"

#include <gtest/gtest.h>

namespace {

TEST(TextCodec, Utf8RoundTripsAndReplacesBadInput) {
  const std::u16string text = u"Zentaro\u2122 \u00e9 \U0001F600";
  EXPECT_EQ(platform::Utf8ToUtf16(platform::Utf16ToUtf8(text)), text);
  // Each bad byte here gives its own U+FFFD: one for the cut sequence, two and three for the next
  // ones.
  EXPECT_EQ(platform::Utf8ToUtf16("a\xC3"), u"a\uFFFD");          // cut sequence
  EXPECT_EQ(platform::Utf8ToUtf16("\xC0\xAF"), u"\uFFFD\uFFFD");   // overlong
  EXPECT_EQ(platform::Utf8ToUtf16("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");  // surrogate
  EXPECT_EQ(platform::Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

TEST(TextCodec, CodePage1252) {
  EXPECT_EQ(platform::Utf16ToCodePage(u"caf\u00e9 \u20ac \u2122 \u4e00"), "caf\xE9 \x80 \x99 ?");
  EXPECT_EQ(platform::CodePageToUtf16("\x80\x81\xFF"), u"\u20ac?\u00ff");
}

}  // namespace
