/*
 * Checks the byte layout of picture and voice attachments from both sides: what the builders write
 * is compared word by word and read back, and headers made by hand test what the readers refuse.
 * Both kinds carry their kind in the word at offset 4, 1 for a picture and 2 for a voice message.
 * A picture's data follows 40 bytes of header, a voice message's follows 16. The readers return an
 * empty optional for anything they refuse.
 */
#include "online/attachments.h"

#include <gtest/gtest.h>

#include "wire/byte_order.h"

namespace {

using namespace online;

// Does no bounds check, so the attachment's size has to be asserted first.
std::uint32_t Word(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  return wire::ReadU32(bytes.data() + offset);
}

TEST(AttachmentsTest, APictureOf68By50HasItsHeaderAndRows) {
  std::vector<std::uint8_t> rows(68 * 50 * 3);
  // A running pattern, repeating every 256 bytes, makes misplaced or swapped pixels show up in the
  // comparison. The 10200 bytes are 68 x 50 x 3, with no padding between rows.
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<std::uint8_t>(i);
  const std::vector<std::uint8_t> attachment = BuildPictureAttachment(68, 50, rows);
  ASSERT_EQ(attachment.size(), 40u + 10200u);
  EXPECT_EQ(Word(attachment, 0), 0u);
  EXPECT_EQ(Word(attachment, 4), 1u);
  EXPECT_EQ(Word(attachment, 8), 68u);
  EXPECT_EQ(Word(attachment, 12), 0u);
  EXPECT_EQ(Word(attachment, 16), 50u);
  EXPECT_EQ(Word(attachment, 20), 0u);
  EXPECT_EQ(Word(attachment, 24), 10200u);
  for (std::size_t offset = 28; offset < 40; ++offset) EXPECT_EQ(attachment[offset], 0) << offset;

  const auto picture = ReadPictureAttachment(attachment);
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->width, 68u);
  EXPECT_EQ(picture->height, 50u);
  // The form with four iterators also compares the lengths, so missing or surplus pixels fail too.
  EXPECT_TRUE(std::equal(picture->pixels.begin(), picture->pixels.end(), rows.begin(), rows.end()));
  EXPECT_EQ(AttachmentKind(attachment), 1u);
}

TEST(AttachmentsTest, AVoiceMessageHasItsHeaderAndSamples) {
  const std::vector<std::uint8_t> samples = {0x80, 0x7F, 0x81};
  const std::vector<std::uint8_t> attachment = BuildVoiceAttachment(samples);
  ASSERT_EQ(attachment.size(), 16u + 3u);
  EXPECT_EQ(Word(attachment, 0), 0u);
  EXPECT_EQ(Word(attachment, 4), 2u);
  EXPECT_EQ(Word(attachment, 8), 3u);
  EXPECT_EQ(Word(attachment, 12), 0u);
  const auto voice = ReadVoiceAttachment(attachment);
  ASSERT_TRUE(voice.has_value());
  EXPECT_TRUE(std::equal(voice->begin(), voice->end(), samples.begin(), samples.end()));
  EXPECT_FALSE(ReadPictureAttachment(attachment).has_value());
}

// Takes the stated count and the real number of pixel bytes separately, so that a case can make
// them disagree.
std::vector<std::uint8_t> PictureHeader(std::uint32_t width, std::uint32_t height, std::uint32_t count,
                                        std::size_t pixelBytes, std::uint32_t kind = 1) {
  std::vector<std::uint8_t> bytes(40 + pixelBytes, 0);
  wire::WriteU32(bytes.data() + 4, kind);
  wire::WriteU32(bytes.data() + 8, width);
  wire::WriteU32(bytes.data() + 16, height);
  wire::WriteU32(bytes.data() + 24, count);
  return bytes;
}

TEST(AttachmentsTest, ReceivedPicturesWithBadHeadersAreRefused) {
  std::vector<std::uint8_t> shortHeader = PictureHeader(1, 1, 3, 3);
  shortHeader.resize(39);
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"header cut short", shortHeader},
      {"nothing", {}},
      {"voice kind", PictureHeader(1, 1, 3, 3, 2)},
      {"width 0", PictureHeader(0, 1, 0, 0)},
      {"width 701", PictureHeader(701, 1, 2103, 2103)},
      {"height 701", PictureHeader(1, 701, 2103, 2103)},
      {"count not width x height x 3", PictureHeader(2, 2, 11, 12)},
      {"count beyond the bytes", PictureHeader(2, 2, 12, 11)},
      {"wrapping in 32 bits", PictureHeader(0x40000000, 4, 0, 0)},
      {"wrapping with a matching count", PictureHeader(0x55555556, 1, 2, 2)},
  };
  // The two wrapping cases have counts that would match in 32-bit arithmetic: 0x40000000 x 4 x 3
  // comes out as 0, and 0x55555556 x 3 as 2.
  for (const auto& c : cases) EXPECT_FALSE(ReadPictureAttachment(c.bytes).has_value()) << c.name;
  // The side limit of 700 is inclusive, and bytes beyond the count are allowed: 2 x 2 x 3 needs 12
  // and 20 are there.
  EXPECT_TRUE(ReadPictureAttachment(PictureHeader(700, 1, 2100, 2100)).has_value());
  EXPECT_TRUE(ReadPictureAttachment(PictureHeader(2, 2, 12, 20)).has_value());
}

TEST(AttachmentsTest, ReceivedVoiceMustHoldItsCount) {
  std::vector<std::uint8_t> voice(16 + 10, 0);
  wire::WriteU32(voice.data() + 4, 2);
  wire::WriteU32(voice.data() + 8, 11);
  EXPECT_FALSE(ReadVoiceAttachment(voice).has_value());
  wire::WriteU32(voice.data() + 8, 10);
  EXPECT_EQ(ReadVoiceAttachment(voice)->size(), 10u);
  // Adding the 16 header bytes to this count in 32 bits would wrap to 15 and seem to fit.
  wire::WriteU32(voice.data() + 8, 0xFFFFFFFF);
  EXPECT_FALSE(ReadVoiceAttachment(voice).has_value());
  voice.resize(15);
  EXPECT_FALSE(ReadVoiceAttachment(voice).has_value());
  // Seven bytes end before the kind's word is complete; the answer is 0, which is neither kind.
  EXPECT_EQ(AttachmentKind(std::vector<std::uint8_t>(7, 0)), 0u);
}

}  // namespace
