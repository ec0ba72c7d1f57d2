/*
 * Checks how a log splits, caps and stamps the texts given to it. AddLogLine may store one text as
 * several lines, which are read back by index with the oldest first. The log is built from an id,
 * a width and a maximum number of lines.
 */
#include "engine/text_log.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/clock.h"

namespace engine {
namespace {

// Has no spaces, so a wrap has to cut it mid-word.
std::u16string Letters(std::size_t n) {
  std::u16string text;
  for (std::size_t i = 0; i < n; ++i) text += static_cast<char16_t>(u'a' + i % 26);
  return text;
}

std::vector<std::u16string> Lines(const TextLog& log) {
  std::vector<std::u16string> lines;
  for (int i = 0; i < log.GetLineCount(); ++i) lines.push_back(log.GetLine(i)->text);
  return lines;
}

TEST(TextLog, WrapsBelowTheWidth) {
  {
    TextLog log(0, 40, 500);
    log.AddLogLine(Letters(39));
    EXPECT_EQ(Lines(log), std::vector<std::u16string>{Letters(39)});
  }
  {
    TextLog log(0, 40, 500);
    // The width is exclusive: a line holds at most 39 characters, so the fortieth goes to a second
    // line.
    log.AddLogLine(Letters(40));
    EXPECT_EQ(Lines(log), (std::vector<std::u16string>{Letters(39), Letters(40).substr(39)}));
  }
  {
    TextLog log(0, 40, 500);
    log.AddLogLine(Letters(45));
    ASSERT_EQ(log.GetLineCount(), 2);
    EXPECT_EQ(log.GetLine(0)->text.size(), 39u);
    EXPECT_EQ(log.GetLine(1)->text.size(), 6u);
  }
  {
    TextLog log(0, 40, 500);
    log.AddLogLine(u"");
    EXPECT_EQ(Lines(log), std::vector<std::u16string>{u""});
  }
}

TEST(TextLog, BreaksAtTheLastSpaceAndKeepsItOnTheContinuation) {
  std::u16string text = Letters(60);
  text[10] = u' ';
  text[45] = u' ';
  TextLog log(0, 40, 500);
  log.AddLogLine(text);
  // The rest after the first break starts with the space at 10; its last space within 40
  // characters is the one at 45 (35 into it).
  EXPECT_EQ(Lines(log), (std::vector<std::u16string>{text.substr(0, 10), text.substr(10, 35),
                                                     text.substr(45)}));
}

// Breaking at a space in position 0 would give an empty line and leave the rest as long as before,
// without end. The 91 characters after the x are therefore cut hard into 39, 39 and 13.
TEST(TextLog, AlwaysShortensATextThatStartsWithItsOnlySpace) {
  // A long name without spaces after a break: the continuation begins with the space.
  std::u16string text = u"x " + Letters(90);
  TextLog log(0, 40, 500);
  log.AddLogLine(text);
  std::u16string joined;
  for (const std::u16string& line : Lines(log)) {
    EXPECT_LT(line.size(), 40u);
    joined += line;
  }
  EXPECT_EQ(joined, text);
  EXPECT_EQ(log.GetLine(0)->text, u"x");
}

TEST(TextLog, DropsTheOldestLinesBeyondTheCap) {
  TextLog log(3, 40, 500);
  for (int i = 0; i < 501; ++i) log.AddLogLine(u"line " + std::u16string(1, u'0' + i % 10));
  EXPECT_EQ(log.GetLineCount(), 500);
  EXPECT_EQ(log.GetLine(0)->text, u"line 1");
  EXPECT_EQ(log.GetLine(500), nullptr);
  EXPECT_EQ(log.GetLine(-1), nullptr);
  EXPECT_EQ(log.GetId(), 3);
}

TEST(TextLog, StampsLinesWithTheSystemTime) {
  const platform::SystemTime noon{2006, 3, 0, 5, 12, 0, 0, 0};
  platform::UseVirtualClock(1000, noon, 60);
  TextLog log(0, 40, 500);
  log.AddLogLine(u"hello");
  EXPECT_EQ(log.GetLine(0)->time.hour, 12);
  EXPECT_EQ(log.GetLine(0)->time.day, 5);
  // The clock is shared by the whole process, so later tests would otherwise run on virtual time.
  platform::UseRealClock();
}

// Lines stay one character below the width, so 2 is the smallest width that leaves room for any
// text.
TEST(TextLog, TakesATooSmallWidthAsTwo) {
  TextLog log(0, 0, 10);
  log.AddLogLine(u"abc");
  EXPECT_EQ(Lines(log), (std::vector<std::u16string>{u"a", u"b", u"c"}));
}

}  // namespace
}  // namespace engine
