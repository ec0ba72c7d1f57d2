/*
 * Checks how a packet of text fields becomes a chat line: the third field gives the seat, the
 * fifth the text, and a packet that does not fit gives no value.
 */
#include "game/chat_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace game_tests {
namespace {

using game::ChatLine;
using game::ReadChatLine;

// The vector owns only the views; the characters belong to the caller and must outlive the call.
std::optional<ChatLine> Read(std::uint32_t type, std::vector<std::string_view> fields) {
  return ReadChatLine(type, fields);
}

TEST(ChatLine, AChatLineGivesItsSeatAndText) {
  EXPECT_EQ(Read(6, {"3", "1", "2", "Ann", "nice hand"}), (ChatLine{2, u"nice hand"}));
  // The single byte E9 is read as Latin-1 and becomes one UTF-16 character. An empty first field
  // does no harm.
  EXPECT_EQ(Read(6, {"", "1", "7", "Bo", "caf\xE9"}), (ChatLine{7, u"caf\u00E9"}));
}

TEST(ChatLine, OtherPacketsAndDamagedFieldsAreIgnored) {
  const struct {
    const char* what;
    std::uint32_t type;
    std::vector<std::string_view> fields;
  } cases[] = {
      {"not social", 222, {"3", "1", "2", "Ann", "hi"}},
      {"picture index", 6, {"3", "2", "5", "Ann", "hi"}},
      {"text missing", 6, {"3", "1", "2", "Ann"}},
      {"no fields", 6, {}},
      {"seat 8", 6, {"3", "1", "8", "Ann", "hi"}},
      {"negative seat", 6, {"3", "1", "-1", "Ann", "hi"}},
      {"seat not a number", 6, {"3", "1", "2x", "Ann", "hi"}},
      {"empty seat", 6, {"3", "1", "", "Ann", "hi"}},
      {"huge seat", 6, {"3", "1", "4294967298", "Ann", "hi"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Read(c.type, c.fields), std::nullopt) << c.what;
}

TEST(ChatLine, TheTextIsKeptToEightyCharacters) {
  const std::string longText(200, 'a');
  const std::optional<ChatLine> line = Read(6, {"1", "1", "0", "Ann", longText});
  ASSERT_TRUE(line);
  EXPECT_EQ(line->text, std::u16string(80, u'a'));
}

}  // namespace
}  // namespace game_tests
