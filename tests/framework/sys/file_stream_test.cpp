/*
 * Runs FileStream against real files in a temporary folder that stands in for the device's root.
 * The tests follow the file position through reads, writes and seeks, then check that failures
 * report false or zero bytes.
 */
#include "framework/sys/file_stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/platform/temp_folder.h"

namespace {

using framework::FileStream;
using namespace platform;

// The variable must be set before a stream is opened, since device paths such as \Temp\a are
// looked up below that folder.
class FileStreamTest : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv("POKER_DEVICE_ROOT", folder_.path().c_str(), 1); }
  void TearDown() override { ::unsetenv("POKER_DEVICE_ROOT"); }
  TempFolder folder_;
};

TEST_F(FileStreamTest, WritesReadsAndSeeksInBytes) {
  FileStream stream;
  ASSERT_TRUE(stream.Open(u"\\Temp\\sound.ogg", GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL));
  const char data[] = "abcdefghijkl";
  EXPECT_EQ(stream.Write(data, 4, 3), 12u);  // bytes, not items
  EXPECT_EQ(stream.GetSize(), 12u);
  // The second argument is the origin: 0 the start, 1 the current position, 2 the end. Here the
  // position becomes 10 of 12.
  EXPECT_TRUE(stream.Seek(-2, 2));
  char tail[8] = {};
  EXPECT_EQ(stream.Read(tail, 2, 4), 2u);  // only two bytes were left
  EXPECT_EQ(std::string(tail, 2), "kl");
  EXPECT_EQ(stream.Read(tail, 1, 8), 0u);  // at the end

  // Position 3 is 'd'; SkipByte passes over it, so the next read gives 'e'.
  EXPECT_TRUE(stream.Seek(3, 0));
  EXPECT_TRUE(stream.SkipByte());
  EXPECT_EQ(stream.Read(tail, 1, 1), 1u);
  EXPECT_EQ(tail[0], 'e');
  // The position is 5, so going back 100 would land before the start.
  EXPECT_FALSE(stream.Seek(-100, 1));
  // The product is 2 to the 32nd, which would wrap to 0 in 32 bits.
  EXPECT_EQ(stream.Read(tail, 0x10000, 0x10000), 0u);  // more than a transfer can hold
  EXPECT_TRUE(stream.Flush());
  EXPECT_TRUE(stream.Close());
  EXPECT_FALSE(stream.Close());
}

TEST_F(FileStreamTest, FailedOpenLeavesTheStreamClosed) {
  FileStream stream;
  EXPECT_FALSE(stream.Open(u"\\Temp\\missing.ogg", GENERIC_READ, 0, OPEN_EXISTING, 0));
  EXPECT_FALSE(stream.IsOpen());
  char byte = 0;
  EXPECT_EQ(stream.Read(&byte, 1, 1), 0u);
  EXPECT_FALSE(stream.Seek(0, 0));
  EXPECT_FALSE(stream.SkipByte());
  // A path that climbs out of the root with ".." is refused, even when creating.
  EXPECT_FALSE(stream.Open(u"\\..\\escape", GENERIC_WRITE, 0, CREATE_ALWAYS, 0));
}

TEST_F(FileStreamTest, WriteToAReadOnlyStreamWritesNothing) {
  FileStream writer;
  ASSERT_TRUE(writer.Open(u"\\Temp\\a", GENERIC_WRITE, 0, CREATE_NEW, 0));
  EXPECT_EQ(writer.Write("xyz", 1, 3), 3u);
  writer.Close();

  FileStream reader;
  ASSERT_TRUE(reader.Open(u"\\Temp\\a", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0));
  // The refused write must not move the position, as the read below still starts at 'x'.
  EXPECT_EQ(reader.Write("q", 1, 1), 0u);
  char back[3] = {};
  EXPECT_EQ(reader.Read(back, 1, 3), 3u);
  EXPECT_EQ(std::string(back, 3), "xyz");
  // Opening again replaces the open file rather than leaking it.
  EXPECT_TRUE(reader.Open(u"\\Temp\\a", GENERIC_READ, 0, OPEN_EXISTING, 0));
  // The new open starts at the beginning again, although the old one had read to the end.
  EXPECT_EQ(reader.Read(back, 1, 1), 1u);
  EXPECT_EQ(back[0], 'x');
}

}  // namespace
