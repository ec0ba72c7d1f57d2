/*
 * Checks how single fields and lists of fields are turned into bytes and back. Text and numbers
 * are read from raw fields both with and without a closing NUL, because a reader must stop at the
 * field's end either way. The list tests encode with AppendChunkList and decode with
 * ParseChunkList, then damage good bytes to see that a list is accepted only if it fills its bytes
 * exactly and keeps to the count limit.
 */
#include "wire/fields.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

namespace {

using namespace wire;

// The explicit length allows fields without a closing NUL and with a NUL inside. The span only
// views the text, so the text must outlive it.
std::span<const std::uint8_t> Raw(const char* text, std::size_t length) {
  return {reinterpret_cast<const std::uint8_t*>(text), length};
}

TEST(FieldsTest, TextFieldCarriesItsNulAndReadsBack) {
  EXPECT_EQ(TextField(""), Field{0});
  EXPECT_EQ(TextField("ab"), (Field{'a', 'b', 0}));
  EXPECT_EQ(FieldText(TextField("hello")), "hello");
}

TEST(FieldsTest, TextStopsAtTheFieldEndWithoutANul) {
  EXPECT_EQ(FieldText(Raw("abc", 3)), "abc");
  EXPECT_EQ(FieldText(Raw("ab\0cd", 5)), "ab");
  EXPECT_EQ(FieldText({}), "");
}

TEST(FieldsTest, IntegersReadAsAtoiDoes) {
  // Leading blanks and a sign are accepted, reading stops at the first other character, and no
  // digits give 0. Unlike plain atoi, values out of range have a fixed result: they stop at the
  // nearest 32-bit limit.
  const struct {
    const char* text;
    std::int32_t value;
  } cases[] = {
      {"12", 12},          {"  -7x", -7},         {"+3", 3},        {"", 0},
      {"abc", 0},          {"-", 0},              {"0012", 12},     {"2147483647", 2147483647},
      {"99999999999", 2147483647},                {"-99999999999", -2147483647 - 1},
  };
  for (const auto& c : cases) EXPECT_EQ(FieldInt(TextField(c.text)), c.value) << c.text;
  // Digits running to the end of a field without a NUL are still read, and no further.
  EXPECT_EQ(FieldInt(Raw("42", 2)), 42);
}

TEST(FieldsTest, AmountsReadWithADotWhateverTheLocale) {
  // German writes a decimal comma, so a reader that follows the locale would stop at the dot and
  // read 2.50 as 2. The call returns null if that locale is not installed and then changes
  // nothing, which is why the reset below depends on it.
  const char* previous = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  const struct {
    const char* text;
    double value;
  } cases[] = {{"2.50", 2.5}, {"0.10", 0.1}, {" +1e3", 1000.0}, {"", 0.0}, {"x1", 0.0},
               {"-0.25", -0.25}, {"200.0000000000", 200.0}, {".5", 0.5}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(FieldDouble(TextField(c.text)), c.value) << c.text;
  EXPECT_TRUE(std::isinf(FieldDouble(TextField("1e999"))));
  if (previous != nullptr) std::setlocale(LC_NUMERIC, "C");
}

TEST(FieldsTest, ChunkListRoundTrips) {
  const FieldList fields = {TextField("1"), {}, Field{0xFF, 0x00, 0x7F}, TextField("last")};
  Bytes bytes;
  ASSERT_TRUE(AppendChunkList(bytes, fields));
  // Four bytes of count, four lengths of four bytes each, then the contents: 30 bytes in all.
  EXPECT_EQ(bytes.size(), 4 + 4 * 4 + 2 + 0 + 3 + 5u);
  EXPECT_EQ(ParseChunkList(bytes), fields);

  Bytes empty;
  ASSERT_TRUE(AppendChunkList(empty, {}));
  EXPECT_EQ(ParseChunkList(empty), FieldList{});
}

TEST(FieldsTest, ChunkListsThatDoNotFillTheirBytesAreRefused) {
  Bytes good;
  AppendChunkList(good, {TextField("ab"), TextField("c")});

  Bytes trailing = good;
  trailing.push_back(0);
  Bytes shortened(good.begin(), good.end() - 1);
  Bytes countTooHigh = good;
  // Byte 0 is the low byte of the count, raised here from 2 to 3. Byte 4, changed below, is the
  // low byte of the first length, which was 3 for "ab" and its NUL.
  countTooHigh[0] = 3;
  Bytes lengthTooLong = good;
  lengthTooLong[4] = 200;
  // These 65536 empty fields fill their bytes exactly, so only the limit on the count can refuse
  // them.
  Bytes hugeCount;
  AppendU32(hugeCount, 65536);
  for (int i = 0; i < 65536; ++i) AppendU32(hugeCount, 0);

  for (const Bytes* bad : {&trailing, &shortened, &countTooHigh, &lengthTooLong, &hugeCount}) {
    EXPECT_FALSE(ParseChunkList(*bad).has_value());
  }
  EXPECT_FALSE(ParseChunkList(Bytes{1, 0}).has_value());
}

TEST(FieldsTest, MoreFieldsThanTheLimitAreNotEncoded) {
  Bytes bytes;
  // A refused list must leave the output untouched, while a list of exactly kMaxFieldCount fields
  // still passes.
  EXPECT_FALSE(AppendChunkList(bytes, FieldList(kMaxFieldCount + 1)));
  EXPECT_TRUE(bytes.empty());
  EXPECT_TRUE(AppendChunkList(bytes, FieldList(kMaxFieldCount)));
}

}  // namespace
