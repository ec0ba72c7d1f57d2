/*
 * Checks that the chat log drops its oldest lines when full and stamps each line with the clock's
 * UTC time, using a virtual clock to fix that time.
 */
#include "game/chat_log.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/clock.h"

namespace {

std::u16string Numbered(int n) {
  std::u16string text = u"line ";
  for (char c : std::to_string(n)) text.push_back(static_cast<char16_t>(c));
  return text;
}

TEST(ChatLog, KeepsTheNewestLinesUpToItsCapacity) {
  game::ChatLog log(game::kChatLogCapacity);
  for (int n = 1; n <= 101; ++n) log.AddChatEntry(u"Ann", n % 8, Numbered(n));
  ASSERT_EQ(log.GetCount(), 100u);
  EXPECT_EQ(log.GetEntry(0).text, u"line 2");
  EXPECT_EQ(log.GetEntry(99).text, u"line 101");
  EXPECT_EQ(log.GetEntry(99).seat, 101 % 8);
  EXPECT_EQ(log.GetEntry(99).kind, game::CHAT_ENTRY_LINE);
}

TEST(ChatLog, StampsEachLineWithTheUtcTimeItCameIn) {
  const platform::SystemTime utc{2025, 3, 0, 9, 23, 59, 58, 0};
  platform::UseVirtualClock(0, utc, 120);
  game::ChatLog log(3);
  log.AddChatEntry(u"Bob", 2, u"hi :)");
  // Two seconds after 23:59:58 on the 9th is midnight, so the second stamp must carry into day 10.
  platform::AdvanceVirtualTime(2000);
  log.AddChatEntry(u"Cy", 5, u"later");
  // Put back before the checks, so later tests do not inherit the virtual clock.
  platform::UseRealClock();
  EXPECT_EQ(log.GetEntry(0).time, utc);
  EXPECT_EQ(log.GetEntry(0).name, u"Bob");
  EXPECT_EQ(log.GetEntry(0).text, u"hi :)");
  EXPECT_EQ(log.GetEntry(1).time.minute, 0);
  EXPECT_EQ(log.GetEntry(1).time.day, 10);
}

}  // namespace
