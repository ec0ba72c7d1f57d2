/*
 * Builds skin banks in memory with SkinBankWriter, loads them into a SkinBank and compares pixels,
 * colour keys, positions and opacity by name. Several tests read or patch the bytes between the
 * two steps, so they depend on the layout: a 12-byte header, entries of 108 bytes sorted by name,
 * then picture blocks with a 44-byte header. Entries may share a block, which is decoded and freed
 * once. The last group damages a valid bank in one way per case and expects the load to fail and
 * leave the bank empty.
 */
#include "graphics/skin_bank.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cctype>
#include <functional>
#include <vector>

#include "tools/skinbank/skin_bank_writer.h"

namespace {

namespace sf = skin_format;
using skinbank::BlockKind;
using skinbank::SkinBankWriter;

// A picture whose every pixel differs, so misplaced rows or columns show.
std::vector<std::uint16_t> Gradient565(int width, int height) {
  std::vector<std::uint16_t> words;
  for (int y = 0; y < height; ++y) {
    // A row adds 2113, far more than the 6 * 37 = 222 reached across the widest picture used here,
    // so no two pixels get the same word.
    for (int x = 0; x < width; ++x) words.push_back(static_cast<std::uint16_t>(y * 2113 + x * 37));
  }
  return words;
}

// Gives the bytes a loaded RGB565 picture should have: blue, green, red for each word, rows packed
// without padding.
std::vector<std::uint8_t> Expanded(const std::vector<std::uint16_t>& words) {
  std::vector<std::uint8_t> bgr;
  for (std::uint16_t e : words) {
    const sf::Bgr c = sf::Expand565(e);
    bgr.insert(bgr.end(), {c.blue, c.green, c.red});
  }
  return bgr;
}

// A failed build is recorded with the writer's message but does not stop the caller, since a
// function returning a value cannot use ASSERT.
std::vector<std::uint8_t> Build(const SkinBankWriter& writer) {
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(writer.Build(bytes)) << writer.Error();
  return bytes;
}

// Copies the pixels out of the bank, taking width * height * 3 bytes as a picture without row
// padding. An unknown name gives an empty vector.
std::vector<std::uint8_t> PixelsOf(SkinBank& bank, const std::string& name) {
  int width = 0;
  int height = 0;
  const std::uint8_t* pixels = bank.GetSkinPixels(name, width, height);
  if (!pixels) return {};
  return std::vector<std::uint8_t>(pixels, pixels + width * height * 3);
}

// A small bank of three entries, two of which share one picture.
struct SharedBank {
  std::vector<std::uint16_t> background = Gradient565(7, 5);
  std::vector<std::uint16_t> button = Gradient565(3, 2);
  std::vector<std::uint8_t> bytes;

  // The writer sorts by name, so the file holds wndBackground, wndButtonDown and wndButtonUp in
  // that order, not the order of the calls. Tests that patch bytes at fixed offsets rely on this.
  SharedBank() {
    SkinBankWriter writer;
    const int back = writer.AddPicture565(7, 5, background);
    const int shared = writer.AddPicture565(3, 2, button);
    EXPECT_TRUE(writer.AddEntry("wndButtonUp", shared, {sf::ExpandedColourKey(0xF81F), 10, 20}));
    EXPECT_TRUE(writer.AddEntry("wndBackground", back, {}));
    EXPECT_TRUE(writer.AddEntry("wndButtonDown", shared, {sf::kNoColourKey, -3, 4}));
    bytes = Build(writer);
  }
};

TEST(SkinBankTest, RoundTripKeepsPixelsKeysAndPositions) {
  SharedBank source;
  SkinBank bank;
  ASSERT_EQ(bank.LoadSkinBankBytes(source.bytes), 1);
  EXPECT_EQ(bank.GetHeader().magic, 0x4453);
  EXPECT_EQ(bank.GetHeader().version, 5);
  EXPECT_EQ(bank.GetHeader().count, 3u);

  EXPECT_EQ(PixelsOf(bank, "wndBackground"), Expanded(source.background));
  EXPECT_EQ(PixelsOf(bank, "wndButtonUp"), Expanded(source.button));

  Colour key = 0;
  ASSERT_TRUE(bank.GetSkinColourKey("wndButtonUp", key));
  // The key 0xF81F has red and blue at 31 and green at 0, and 31 * 8 = 0xF8 for each of the two.
  EXPECT_EQ(key, 0x00F800F8u);
  ASSERT_TRUE(bank.GetSkinColourKey("wndButtonDown", key));
  EXPECT_EQ(key, 0xFFFFFFFFu);  // stored as -1: true and -1

  int x = 0;
  int y = 0;
  ASSERT_TRUE(bank.GetSkinPosition("wndButtonDown", x, y));
  EXPECT_EQ(x, -3);
  EXPECT_EQ(y, 4);
  int opacity = 0;
  ASSERT_TRUE(bank.GetSkinOpacity("wndButtonUp", opacity));
  // No opacity was given to the writer, so the entry carries full opacity.
  EXPECT_EQ(opacity, 100);
}

// Two names over one stored picture must lead to the same address, not to equal copies.
TEST(SkinBankTest, SharedEntriesGiveOnePixelBuffer) {
  SharedBank source;
  SkinBank bank;
  ASSERT_EQ(bank.LoadSkinBankBytes(source.bytes), 1);
  int width = 0;
  int height = 0;
  const std::uint8_t* up = bank.GetSkinPixels("wndButtonUp", width, height);
  const std::uint8_t* down = bank.GetSkinPixels("wndButtonDown", width, height);
  EXPECT_EQ(up, down);
  EXPECT_EQ(width, 3);
  EXPECT_EQ(height, 2);
  // Both bitmaps alias the block; clearing must free it once (the sanitizer checks).
  EXPECT_EQ(bank.GetSkinBitmap("wndButtonUp")->GetPixels(), up);
  EXPECT_EQ(bank.GetSkinBitmap("wndButtonDown")->GetPixels(), up);
  // The pixel pointers fetched above are no longer valid after this, so just a lookup by name
  // follows.
  bank.Clear();
  // The size variables serve here merely as places for a position.
  EXPECT_FALSE(bank.GetSkinPosition("wndButtonUp", width, height));
}

TEST(SkinBankTest, BitmapsAreMadeOnceAndUnknownNamesGiveEmptyOnes) {
  SharedBank source;
  SkinBank bank;
  ASSERT_EQ(bank.LoadSkinBankBytes(source.bytes), 1);
  Bitmap* background = bank.GetSkinBitmap("wndBackground");
  // The bank keeps the bitmap it made and hands out the same one again, so callers must not delete
  // it.
  EXPECT_EQ(bank.GetSkinBitmap("wndBackground"), background);
  EXPECT_EQ(background->GetWidth(), 7);
  EXPECT_EQ(background->GetHeight(), 5);
  EXPECT_EQ(background->GetBytesPerPixel(), PIXEL_BGR24);
  EXPECT_EQ(background->GetRotation(), ROT_NONE);
  EXPECT_EQ(background->GetOpacity(), 100);
  EXPECT_FALSE(background->HasColourKey());  // the entry's key is asked for separately

  // An unknown name never yields null but an empty bitmap, and that one too is remembered under
  // its name.
  Bitmap* missing = bank.GetSkinBitmap("wndNothing");
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->GetPixels(), nullptr);
  EXPECT_EQ(missing->GetWidth(), 0);
  EXPECT_EQ(bank.GetSkinBitmap("wndNothing"), missing);

  int width = -1;
  int height = -1;
  EXPECT_EQ(bank.GetSkinPixels("wndNothing", width, height), nullptr);
  // The starting value of -1 shows that a failed lookup leaves the outputs untouched.
  EXPECT_EQ(width, -1);
  EXPECT_EQ(height, -1);
  Colour key = 0;
  int x = 0;
  EXPECT_FALSE(bank.GetSkinColourKey("wndNothing", key));
  EXPECT_FALSE(bank.GetSkinOpacity("wndNothing", x));
  EXPECT_EQ(bank.DecodeSkinBlock("wndNothing"), 0);
  // The block was already decoded at load, and asking again still reports success.
  EXPECT_EQ(bank.DecodeSkinBlock("wndBackground"), 1);
}

TEST(SkinBankTest, ExpandsRgb565WithoutReplicatingHighBits) {
  SkinBankWriter writer;
  writer.AddEntry("white", writer.AddPicture565(1, 1, {0xFFFF}));
  SkinBank bank;
  ASSERT_EQ(bank.LoadSkinBankBytes(Build(writer)), 1);
  // 31 is shifted to 0xF8 and 63 to 0xFC with the low bits left at zero. Copying the high bits
  // down would turn white into 0xFF throughout.
  EXPECT_EQ(PixelsOf(bank, "white"), (std::vector<std::uint8_t>{0xF8, 0xFC, 0xF8}));
}

TEST(SkinBankTest, EveryBlockKindLoads) {
  const std::vector<std::uint16_t> words = Gradient565(4, 3);
  const std::vector<std::uint8_t> bgr = [] {
    std::vector<std::uint8_t> bytes;
    // The 36 bytes run from 1 to 35 * 7 + 1 = 246, so they all differ and a shifted or swapped
    // byte shows.
    for (int k = 0; k < 4 * 3 * 3; ++k) bytes.push_back(static_cast<std::uint8_t>(k * 7 + 1));
    return bytes;
  }();
  SkinBankWriter writer;
  writer.AddEntry("a.raw565", writer.AddPicture565(4, 3, words, BlockKind::kRaw565));
  writer.AddEntry("b.zip565", writer.AddPicture565(4, 3, words, BlockKind::kCompressed565));
  writer.AddEntry("c.raw24", writer.AddPicture24(4, 3, bgr, BlockKind::kRaw24));
  writer.AddEntry("d.zip24", writer.AddPicture24(4, 3, bgr, BlockKind::kCompressed24));
  SkinBank bank;
  ASSERT_EQ(bank.LoadSkinBankBytes(Build(writer)), 1);
  EXPECT_EQ(PixelsOf(bank, "a.raw565"), Expanded(words));
  EXPECT_EQ(PixelsOf(bank, "b.zip565"), Expanded(words));
  // 24-bit pictures come back byte for byte, while the two 16-bit ones above are expanded.
  EXPECT_EQ(PixelsOf(bank, "c.raw24"), bgr);
  EXPECT_EQ(PixelsOf(bank, "d.zip24"), bgr);
}

TEST(SkinBankTest, WriterLaysOutTheFormatFields) {
  SkinBankWriter writer;
  const int picture = writer.AddPicture565(320, 240, std::vector<std::uint16_t>(320 * 240, 0x07E0));
  writer.AddEntry("wndBackgroundAll", picture);
  const std::vector<std::uint8_t> bytes = Build(writer);

  const std::vector<std::uint8_t> header(bytes.begin(), bytes.begin() + 12);
  // Numbers are stored lowest byte first: the magic 0x4453 as 53 44, then version 5, with the
  // entry count 1 at byte 8.
  EXPECT_EQ(header, (std::vector<std::uint8_t>{0x53, 0x44, 5, 0, 0, 0, 0, 0, 1, 0, 0, 0}));
  EXPECT_STREQ(reinterpret_cast<const char*>(&bytes[12]), "wndBackgroundAll");
  // 12 header bytes and one entry of 108 put the first block at 120. In an entry the block offset
  // is at 68, the colour key at 72 and the opacity at 76.
  EXPECT_EQ(sf::ReadU32(bytes, 12 + 68), 120u);  // the block right after the one entry
  EXPECT_EQ(sf::ReadU32(bytes, 12 + 72), 0xFFFFFFFFu);
  EXPECT_EQ(sf::ReadU32(bytes, 12 + 76), 100u);

  const std::size_t block = 120;
  EXPECT_EQ(sf::ReadU32(bytes, block + 0), 1u);  // share count
  EXPECT_EQ(sf::ReadU32(bytes, block + 4), 320u);
  EXPECT_EQ(sf::ReadU32(bytes, block + 8), 240u);
  EXPECT_EQ(sf::ReadU32(bytes, block + 12), 1u);  // zlib RGB565
  EXPECT_EQ(bytes[block + 19], 1);                // decode at load
  EXPECT_EQ(bytes[block + 20], 1);                // encoded
  const std::uint32_t packed = sf::ReadU32(bytes, block + 24);
  // The packed data follows the 44-byte block header and ends the file, with nothing after it.
  EXPECT_EQ(bytes.size(), block + 44 + packed);

  // The 16 spare bytes let a stream that is slightly too long unpack and show its real length,
  // instead of failing for lack of room.
  std::vector<std::uint8_t> inflated(320 * 240 * 2 + 16);
  uLongf length = static_cast<uLongf>(inflated.size());
  ASSERT_EQ(uncompress(inflated.data(), &length, &bytes[block + 44], packed), Z_OK);
  // 320 * 240 words of 2 bytes. Once loaded they become 3 bytes a pixel, the 230400 checked below.
  EXPECT_EQ(length, 153600u);

  SkinBank bank;
  ASSERT_EQ(bank.LoadSkinBankBytes(bytes), 1);
  EXPECT_EQ(PixelsOf(bank, "wndBackgroundAll").size(), 230400u);
}

TEST(SkinBankTest, WriterSortsEntriesAndStoresSharedBlocksOnce) {
  SkinBankWriter writer;
  const int shared = writer.AddPicture565(2, 2, Gradient565(2, 2));
  writer.AddEntry("fontMM_HL", shared);
  writer.AddEntry("fontMM", shared);
  writer.AddEntry("1.Smile", writer.AddPicture565(1, 1, {1}));
  const std::vector<std::uint8_t> bytes = Build(writer);
  // Entry k starts at 12 + 108 * k with its zero-terminated name.
  auto name = [&](int k) { return std::string(reinterpret_cast<const char*>(&bytes[12 + 108 * k])); };
  EXPECT_EQ(name(0), "1.Smile");
  EXPECT_EQ(name(1), "fontMM");
  EXPECT_EQ(name(2), "fontMM_HL");
  // Entries 1 and 2 are the two font names. They must carry the same block offset, and the block's
  // first field then counts both users.
  const std::uint32_t offset = sf::ReadU32(bytes, 12 + 108 + 68);
  EXPECT_EQ(sf::ReadU32(bytes, 12 + 216 + 68), offset);
  EXPECT_EQ(sf::ReadU32(bytes, offset), 2u);
}

TEST(SkinBankTest, WriterRefusesBadEntries) {
  SkinBankWriter writer;
  const int picture = writer.AddPicture565(1, 1, {0});
  // Adding a picture returns its index for AddEntry, and -1 marks a refusal.
  EXPECT_EQ(writer.AddPicture565(0, 1, {}), -1);
  EXPECT_EQ(writer.AddPicture565(2, 2, {0}), -1);  // too few words
  EXPECT_FALSE(writer.AddEntry("", picture));
  // The name field has 64 bytes including the terminating zero, so 63 letters are the longest
  // name. Repeating that name is refused as well.
  EXPECT_FALSE(writer.AddEntry(std::string(64, 'a'), picture));
  EXPECT_TRUE(writer.AddEntry(std::string(63, 'a'), picture));
  EXPECT_FALSE(writer.AddEntry(std::string(63, 'a'), picture));
  // A name with bytes outside ASCII is refused.
  EXPECT_FALSE(writer.AddEntry("w\xC3\xA4hrung", picture));
  EXPECT_FALSE(writer.AddEntry("none", picture + 1));
  std::vector<std::uint8_t> bytes;
  // A writer without entries has nothing to build.
  EXPECT_FALSE(SkinBankWriter().Build(bytes));
}

TEST(SkinBankTest, BlocksNotMarkedForLoadDecodeOnRequest) {
  SharedBank source;
  std::vector<std::uint8_t> bytes = source.bytes;
  const std::uint32_t offset = sf::ReadU32(bytes, 12 + 68);  // the first entry's block
  // Byte 19 of a block asks for decoding during the load. With it cleared the load must still
  // succeed, and DecodeSkinBlock does the work afterwards.
  bytes[offset + 19] = 0;
  SkinBank bank;
  ASSERT_EQ(bank.LoadSkinBankBytes(bytes), 1);
  EXPECT_EQ(bank.DecodeSkinBlock("wndBackground"), 1);
  EXPECT_EQ(PixelsOf(bank, "wndBackground"), Expanded(source.background));
}

TEST(SkinBankTest, LaterEntryOfTheSameNameReplacesTheEarlier) {
  SharedBank source;
  std::vector<std::uint8_t> bytes = source.bytes;
  const char renamed[] = "wndButtonDown";  // over "wndButtonUp", the third entry
  // The copy includes the terminating zero. Entry 2 starts at byte 228, and its other fields stay
  // those of wndButtonUp.
  std::copy(renamed, renamed + sizeof renamed, &bytes[12 + 2 * 108]);
  SkinBank bank;
  ASSERT_EQ(bank.LoadSkinBankBytes(bytes), 1);
  // The header keeps the stored count of 3 although just two different names remain.
  EXPECT_EQ(bank.GetHeader().count, 3u);
  int x = 0;
  int y = 0;
  ASSERT_TRUE(bank.GetSkinPosition("wndButtonDown", x, y));
  // 10 comes from the renamed entry, where the earlier wndButtonDown had -3.
  EXPECT_EQ(x, 10);
  EXPECT_FALSE(bank.GetSkinPosition("wndButtonUp", x, y));
  // The block's stored share count (2) no longer matches its one user: still freed once.
  EXPECT_EQ(PixelsOf(bank, "wndButtonDown"), Expanded(source.button));
}

TEST(SkinBankTest, MissingResourceFails) {
  SkinBank bank;
  EXPECT_EQ(bank.LoadSkinBank(999), 0);
  // After a failed load the bank can still be asked, and answers as for any unknown name.
  EXPECT_EQ(bank.GetSkinBitmap("wndBackgroundAll")->GetPixels(), nullptr);
}

// Damage to a valid bank: each must be refused with 0 and leave the bank empty.
struct Damage {
  // Also the source of the test's name once spaces are dropped, so two descriptions must not
  // shrink to the same letters.
  const char* what;
  std::function<void(std::vector<std::uint8_t>&)> apply;
};

// The first entry after sorting is wndBackground, so this is the offset of its 7 x 5 compressed
// block.
std::uint32_t FirstBlock(const std::vector<std::uint8_t>& bytes) {
  return sf::ReadU32(bytes, 12 + 68);
}

class DamagedSkinBankTest : public testing::TestWithParam<Damage> {};

TEST_P(DamagedSkinBankTest, IsRefusedAndLeavesTheBankEmpty) {
  SharedBank source;
  std::vector<std::uint8_t> bytes = source.bytes;
  GetParam().apply(bytes);
  SkinBank bank;
  // The valid bank goes in first, so the checks below prove that a failed load clears old contents
  // and does not merely add nothing.
  ASSERT_EQ(bank.LoadSkinBankBytes(source.bytes), 1);  // a loaded bank is emptied by the failure
  EXPECT_EQ(bank.LoadSkinBankBytes(bytes), 0);
  EXPECT_EQ(bank.GetHeader().count, 0u);
  int x = 0;
  int y = 0;
  EXPECT_FALSE(bank.GetSkinPosition("wndBackground", x, y));
  EXPECT_FALSE(bank.GetSkinPosition("wndButtonUp", x, y));
}

// Offsets in a block are 4 for width, 8 for height, 12 for the kind, 20 for the encoded mark, 24
// for the data size and 44 for the data. The stream unpacks to 7 * 5 * 2 = 70 bytes, so a height
// of 4 needs 56 and makes it too long, and 6 needs 84 and makes it too short.
const Damage kDamages[] = {
    {"empty", [](auto& b) { b.clear(); }},
    {"short header", [](auto& b) { b.resize(11); }},
    {"magic", [](auto& b) { b[0] = 'X'; }},
    {"version", [](auto& b) { b[2] = 4; }},
    {"count past the end", [](auto& b) { sf::WriteU32(b, 8, 1000); }},
    {"count overflowing", [](auto& b) { sf::WriteU32(b, 8, 0xFFFFFFFF); }},
    {"name without terminator", [](auto& b) { std::fill_n(&b[12], 64, 'n'); }},
    {"block offset past the end", [](auto& b) { sf::WriteU32(b, 12 + 68, 0xFFFFFFF0); }},
    {"truncated data", [](auto& b) { b.resize(b.size() - 1); }},
    {"data size past the end", [](auto& b) { sf::WriteU32(b, FirstBlock(b) + 24, 0x7FFFFFFF); }},
    {"zero width", [](auto& b) { sf::WriteU32(b, FirstBlock(b) + 4, 0); }},
    {"huge picture", [](auto& b) {
       // 0x10000 * 0x10000 is 2 to the power of 32, which becomes 0 in 32 bits, so a narrow
       // product would pass as a tiny picture.
       sf::WriteU32(b, FirstBlock(b) + 4, 0x10000);
       sf::WriteU32(b, FirstBlock(b) + 8, 0x10000);
     }},
    {"unknown kind", [](auto& b) { sf::WriteU32(b, FirstBlock(b) + 12, 4); }},
    {"stream longer than the picture", [](auto& b) { sf::WriteU32(b, FirstBlock(b) + 8, 4); }},
    {"stream shorter than the picture", [](auto& b) { sf::WriteU32(b, FirstBlock(b) + 8, 6); }},
    {"corrupt stream", [](auto& b) { b[FirstBlock(b) + 44 + 3] ^= 0x55; }},
    {"raw data smaller than the picture", [](auto& b) {
       sf::WriteU32(b, FirstBlock(b) + 12, 0);
       // One byte less than the 70 that 35 raw words need.
       sf::WriteU32(b, FirstBlock(b) + 24, 7 * 5 * 2 - 1);
     }},
    {"unencoded data smaller than the picture", [](auto& b) {
       sf::WriteU32(b, FirstBlock(b) + 12, 0);
       // 70 bytes would be enough for 16-bit words. With the encoded mark cleared they must still
       // be refused, and 24-bit rows would take 7 * 5 * 3 = 105.
       sf::WriteU32(b, FirstBlock(b) + 24, 7 * 5 * 2);
       b[FirstBlock(b) + 20] = 0;
     }},
    // The shared block is then not recorded, so the second entry points at nothing loaded.
    {"shared block with share count 1", [](auto& b) {
       // Entry 1 is wndButtonDown, the first of the two names that use this block.
       sf::WriteU32(b, sf::ReadU32(b, 12 + 108 + 68), 1);
     }},
};

INSTANTIATE_TEST_SUITE_P(Damages, DamagedSkinBankTest, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& damage) {
                           std::string name;
                           for (const char* c = damage.param.what; *c; ++c) {
                             // Test names may not contain spaces, so "zero width" becomes
                             // "zerowidth". The cast is needed because isalnum is undefined for
                             // negative char values.
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           }
                           return name;
                         });

}  // namespace
