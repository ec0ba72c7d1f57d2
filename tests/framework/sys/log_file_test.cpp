/*
 * Drives LogFile with a virtual clock and a temporary device root, so that entries can be compared
 * byte for byte. Logging happens only where the log file already exists, so a test creates it
 * first and then reads the whole file back after each step.
 */
#include "framework/sys/log_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/clock.h"
#include "platform/format.h"
#include "platform/text_codec.h"
#include "tests/platform/temp_folder.h"

namespace {

using framework::LogFile;

class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("POKER_DEVICE_ROOT", folder_.path().c_str(), 1);
    // Local time 09:05:07.042 on 3 February 2027.
    platform::SystemTime utc{2027, 2, 3, 3, 8, 5, 7, 42};
    // The last argument is the local offset in minutes: 08:05 UTC plus 60 gives 09:05.
    platform::UseVirtualClock(1000, utc, 60);
  }
  void TearDown() override {
    platform::UseRealClock();
    ::unsetenv("POKER_DEVICE_ROOT");
  }

  // The unnamed stream closes at once and leaves an empty file, which is what switches logging on.
  void CreateLog() { std::ofstream(folder_.path() / "Debug.log"); }
  std::string LogText() {
    // Binary mode keeps the "\r\n" pairs as they were written.
    std::ifstream in(folder_.path() / "Debug.log", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  TempFolder folder_;
};

TEST_F(LogFileTest, EntriesAreAppendedWithTheirPrefixes) {
  CreateLog();
  LogFile plain(u"\\Debug.log", 0);
  plain.Printf(u"hand %d dealt\r\n", 7);
  plain.Printf(u"%s wins\r\n", u"Ann");
  EXPECT_EQ(LogText(), "hand 7 dealt\r\nAnn wins\r\n");

  // A second LogFile on the same path adds to the entries of the first and does not clear them.
  LogFile prefixed(u"\\Debug.log", LogFile::kPrefixTime | LogFile::kPrefixProcessId);
  prefixed.Printf(u"x\r\n");
  std::string pid = platform::Utf16ToUtf8(
      platform::Format(u"%08x", static_cast<std::uint32_t>(::getpid())));
  EXPECT_EQ(LogText(), "hand 7 dealt\r\nAnn wins\r\n09:05:07:042 (ProcID: 0x" + pid + ") x\r\n");
}

TEST_F(LogFileTest, NothingIsWrittenWithoutAFileOrBeyondTheEntrySize) {
  LogFile log(u"\\Debug.log", 0);
  log.Printf(u"lost");
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "Debug.log"));  // never created

  // The same object writes once the file appears, so the file is looked for at each entry and not
  // only on construction.
  CreateLog();
  // An entry of 1024 characters is dropped whole, not cut; 1023 is the longest that gets through.
  log.Printf(u"%s", std::u16string(1024, u'a'));
  EXPECT_EQ(LogText(), "");
  log.Printf(u"%s", std::u16string(1023, u'b'));
  EXPECT_EQ(LogText(), std::string(1023, 'b'));
}

TEST_F(LogFileTest, StopBannerEndsTheLog) {
  CreateLog();
  LogFile log(u"\\Debug.log", 0);
  log.WriteStopBanner();
  EXPECT_FALSE(log.IsEnabled());
  // Neither this entry nor the second banner may reach the file, as the first banner has disabled
  // the log.
  log.Printf(u"after the end");
  log.WriteStopBanner();
  EXPECT_EQ(LogText(),
            "\r\n/******************************************************\\\r\n"
            "/* OvLog was stoped on: 03 02 2027, at 09:05:07:042 \r\n"
            "\\******************************************************/\r\n\r\n");
}

}  // namespace
