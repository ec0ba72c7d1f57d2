// Picture files decoded into 24-bit rows, the bottom row first: every bitmap layout, JPEG
// baseline, progressive and grey, and damaged files refused without harm.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/decoded_picture.h"
#include "tests/support/picture_files.h"

namespace {

using test_pictures::Bgr;
using test_pictures::BmpCoding;
using test_pictures::BmpLayout;

// The decoded colour at (x, y), y = 0 the top row.
Bgr At(const DecodedPicture& picture, int x, int y) {
  // The row table starts at the bottom row, so y is flipped: in a picture 5 high, y = 0 reads
  // GetRows()[4]. A pixel takes three bytes in the order blue, green, red. Nothing is
  // range-checked here, so callers assert the picture's size first.
  const std::uint8_t* p = picture.GetRows()[picture.GetHeight() - 1 - y] + x * 3;
  return {p[0], p[1], p[2]};
}

// An empty vector arrives as size 0 with a data pointer that may be null, which is what the Empty
// cases hand to the decoder.
bool Decode(DecodedPicture& picture, const std::vector<std::uint8_t>& file, int type) {
  return picture.DecodePicture(file.data(), file.size(), type);
}

// One bitmap layout to encode and decode again. The name becomes part of the test's name, so it
// must be unique and made of letters, digits or underscores.
struct BmpCase {
  std::string name;
  BmpLayout layout;
  // Given both to the painter and to the expected colour, so the two agree. One-bit layouts use 2,
  // since a single bit can tell no more colours apart.
  int colours;
};

class BmpLayouts : public ::testing::TestWithParam<BmpCase> {};

TEST_P(BmpLayouts, DecodeToThePaintedPicture) {
  const BmpCase& c = GetParam();
  constexpr int kWidth = 13;  // odd, so that rows carry padding in every depth
  constexpr int kHeight = 5;
  const auto file =
      test_pictures::BmpFile(kWidth, kHeight, c.layout, test_pictures::Pattern(c.colours));
  DecodedPicture picture;
  ASSERT_TRUE(Decode(picture, file, PICTURE_BMP));
  // Wrong sizes must stop the test here, because the loops below index the row table with the
  // constants.
  ASSERT_EQ(picture.GetWidth(), kWidth);
  ASSERT_EQ(picture.GetHeight(), kHeight);
  EXPECT_EQ(picture.GetBitsPerPixel(), 24);
  // The comparison counts rows from the top for bottom-up and top-down files alike, so a layout
  // stored in the wrong direction shows up as mirrored rows.
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      ASSERT_EQ(At(picture, x, y), test_pictures::PatternColour(x, y, c.colours))
          << "at " << x << ", " << y;
    }
  }
  // The size can be read without decoding and must agree with the decoded picture. For the
  // top-down cases the height is still expected as a positive 5, although such files store it
  // negated.
  int width = 0;
  int height = 0;
  EXPECT_TRUE(
      DecodedPicture::ReadPictureSize(file.data(), file.size(), PICTURE_BMP, width, height));
  EXPECT_EQ(width, kWidth);
  EXPECT_EQ(height, kHeight);
}

// The inner braces give bits per pixel, the top-down flag, the coding and the header size in
// bytes. Fields left out keep their defaults, so {24, true} changes just the direction.
INSTANTIATE_TEST_SUITE_P(
    EveryDepth, BmpLayouts,
    ::testing::Values(BmpCase{"OneBit", {1}, 2}, BmpCase{"FourBit", {4}, 8},
                      BmpCase{"EightBit", {8}, 8}, BmpCase{"SixteenBit555", {16}, 8},
                      BmpCase{"TwentyFourBit", {24}, 8}, BmpCase{"ThirtyTwoBit", {32}, 8},
                      BmpCase{"SixteenBitFields565", {16, false, BmpCoding::kBitFields}, 8},
                      BmpCase{"ThirtyTwoBitFields", {32, false, BmpCoding::kBitFields}, 8},
                      BmpCase{
                          "BitFieldsInAVersion5Header", {16, false, BmpCoding::kBitFields, 124}, 8},
                      BmpCase{"TopDown24", {24, true}, 8}, BmpCase{"TopDown8", {8, true}, 8},
                      BmpCase{"TopDown1", {1, true}, 2},
                      BmpCase{"RunLength8", {8, false, BmpCoding::kRunLength}, 8},
                      BmpCase{"RunLength4", {4, false, BmpCoding::kRunLength}, 8},
                      BmpCase{"CoreHeader8", {8, false, BmpCoding::kPlain, 12}, 8},
                      BmpCase{"CoreHeader24", {24, false, BmpCoding::kPlain, 12}, 8},
                      BmpCase{"Version4Header", {24, false, BmpCoding::kPlain, 108}, 8}),
    [](const ::testing::TestParamInfo<BmpCase>& test) { return test.param.name; });

TEST(PictureDecoding, RowsArePackedBottomFirst) {
  // 5 x 2 at 24 bits: 15 bytes a row in the file padded to 16, packed when decoded.
  const auto file = test_pictures::BmpFile(5, 2, {24}, test_pictures::Pattern(8));
  DecodedPicture picture;
  ASSERT_TRUE(Decode(picture, file, PICTURE_BMP));
  EXPECT_EQ(picture.GetRows()[0], picture.GetPixels());
  // 5 pixels of 3 bytes make 15, so the next row up starts right after this one without the file's
  // padding byte.
  EXPECT_EQ(picture.GetRows()[1] - picture.GetRows()[0], 15);
  // The first bytes are the bottom row's first pixel.
  const Bgr bottomLeft = test_pictures::PatternColour(0, 1, 8);
  // In a picture two rows high y = 1 is the bottom, so its first pixel opens the buffer, with blue
  // at offset 0 and red at offset 2.
  EXPECT_EQ(picture.GetPixels()[0], bottomLeft.blue);
  EXPECT_EQ(picture.GetPixels()[2], bottomLeft.red);
}

// JPEG loses detail, so colours are compared within a tolerance. The same expectations hold for
// baseline and progressive files.
TEST(PictureDecoding, JpegBaselineProgressiveAndGrey) {
  const Bgr red{20, 30, 220};
  const Bgr blue{220, 40, 10};
  for (bool progressive : {false, true}) {
    const auto file =
        test_pictures::JpegFile(64, 48, progressive, test_pictures::Halves(red, blue, 64));
    DecodedPicture picture;
    ASSERT_TRUE(Decode(picture, file, PICTURE_JPEG)) << progressive;
    ASSERT_EQ(picture.GetWidth(), 64);
    ASSERT_EQ(picture.GetHeight(), 48);
    // Columns 8 and 56 lie 24 columns from the middle of the 64-wide picture, away from the seam
    // where compression smears the two colours into each other.
    for (auto [x, expected] : {std::pair{8, red}, std::pair{56, blue}}) {
      const Bgr got = At(picture, x, 24);
      EXPECT_NEAR(got.blue, expected.blue, 12) << progressive << " x " << x;
      EXPECT_NEAR(got.green, expected.green, 12) << progressive << " x " << x;
      EXPECT_NEAR(got.red, expected.red, 12) << progressive << " x " << x;
    }
  }
  const auto grey = test_pictures::JpegFile(
      16, 16, false,
      [](int, int) {
        // The grey file is expected to carry the green value itself as its brightness. A weighted
        // luminance would give about 0.587 * 120 = 70, far outside the tolerance of 3 below.
        return Bgr{0, 120, 0};
      },
      true);
  DecodedPicture picture;
  ASSERT_TRUE(Decode(picture, grey, PICTURE_JPEG));
  const Bgr got = At(picture, 8, 8);
  EXPECT_NEAR(got.blue, 120, 3);
  // The single grey component is repeated into all three bytes, so these must match exactly even
  // though the value itself may be slightly off.
  EXPECT_EQ(got.blue, got.green);
  EXPECT_EQ(got.green, got.red);
}

// PNG is lossless, so the colours must match exactly. The points (4, 2) and (0, 0) lie in the
// bottom and the top row, which shows a picture decoded upside down.
TEST(PictureDecoding, PngDecodesToo) {
  const auto file = test_pictures::PngFile(7, 3, test_pictures::Pattern(8));
  DecodedPicture picture;
  ASSERT_TRUE(Decode(picture, file, PICTURE_PNG));
  ASSERT_EQ(picture.GetWidth(), 7);
  EXPECT_EQ(At(picture, 4, 2), test_pictures::PatternColour(4, 2, 8));
  EXPECT_EQ(At(picture, 0, 0), test_pictures::PatternColour(0, 0, 8));
}

// An unknown type counts as success with no picture, unlike a damaged file, which returns false. A
// caller must therefore not take true as a promise of pixels.
TEST(PictureDecoding, AnUnknownTypeGivesAnEmptyPicture) {
  const auto file = test_pictures::BmpFile(4, 4, {24}, test_pictures::Pattern(8));
  DecodedPicture picture;
  EXPECT_TRUE(Decode(picture, file, 4));
  EXPECT_EQ(picture.GetWidth(), 0);
  EXPECT_EQ(picture.GetHeight(), 0);
  EXPECT_EQ(picture.GetPixels(), nullptr);
}

// Patches a little-endian 32-bit field of a file.
std::vector<std::uint8_t> With32(std::vector<std::uint8_t> file, std::size_t at,
                                 std::uint32_t value) {
  // Writes the lowest byte first. The file is taken by value, so the source stays intact and calls
  // can be nested to patch several fields. The offset must leave room for four bytes.
  for (int i = 0; i < 4; ++i) file[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
  return file;
}

// Drops bytes from the end and returns the shortened copy. The count must not exceed the file's
// size, since the subtraction is unsigned and would wrap.
std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> file, std::size_t bytes) {
  file.resize(file.size() - bytes);
  return file;
}

// The name does more than label a failure: SizesRefusedFromTheHeadersAlone picks its cases by
// finding "Huge" or "Zero" in it, so renaming a case can add it there or drop it.
struct DamagedCase {
  std::string name;
  std::vector<std::uint8_t> file;
  int type;
};

// Derives the damaged files from valid ones, so that a refusal comes from the patched or missing
// part. The patch offsets assume a 14-byte file header followed by a 40-byte info header.
std::vector<DamagedCase> DamagedFiles() {
  const auto bmp = test_pictures::BmpFile(20, 10, {24}, test_pictures::Pattern(8));
  const auto bmp8 = test_pictures::BmpFile(20, 10, {8}, test_pictures::Pattern(8));
  const auto fields =
      test_pictures::BmpFile(20, 10, {16, false, BmpCoding::kBitFields}, test_pictures::Pattern(8));
  const auto runs =
      test_pictures::BmpFile(20, 10, {8, false, BmpCoding::kRunLength}, test_pictures::Pattern(8));
  const auto jpeg = test_pictures::JpegFile(32, 32, false, test_pictures::Pattern(8));
  const auto progressive = test_pictures::JpegFile(32, 32, true, test_pictures::Pattern(8));
  auto hugeJpeg = jpeg;
  // At 3 bytes a pixel this claims 10.8 billion bytes, more than a 32-bit size can hold.
  test_pictures::SetJpegSize(hugeJpeg, 60000, 60000);
  auto flatJpeg = jpeg;
  test_pictures::SetJpegSize(flatJpeg, 32, 0);
  auto badSignature = bmp;
  badSignature[0] = 'X';
  // Planes and depth share the word at 26: 0x00180002 means 2 planes of 24 bits, 0x00070001 one
  // plane of 7. Mask 0xF0F0 has a gap, 0xFFFF overlaps its neighbours and 0xF8000 reaches above
  // bit 15. The palette cut to 60 bytes has 6 of its 1024 bytes left after the 54 header bytes.
  return {
      {"BmpTruncatedPixels", Cut(bmp, 7), PICTURE_BMP},
      {"BmpOnlyHeaders", Cut(bmp, bmp.size() - 54), PICTURE_BMP},
      {"BmpTooShortForAHeader", Cut(bmp, bmp.size() - 20), PICTURE_BMP},
      {"BmpHugeSize", With32(With32(bmp, 18, 100000), 22, 100000), PICTURE_BMP},
      {"BmpOverflowingSize", With32(With32(bmp, 18, 0x7FFFFFFF), 22, 0x7FFFFFFF), PICTURE_BMP},
      {"BmpMostNegativeHeight", With32(bmp, 22, 0x80000000), PICTURE_BMP},
      {"BmpZeroWidth", With32(bmp, 18, 0), PICTURE_BMP},
      {"BmpZeroHeight", With32(bmp, 22, 0), PICTURE_BMP},
      {"BmpNegativeWidth", With32(bmp, 18, 0xFFFFFFF0), PICTURE_BMP},
      {"BmpBadSignature", badSignature, PICTURE_BMP},
      {"BmpUnknownHeaderSize", With32(bmp, 14, 41), PICTURE_BMP},
      {"BmpTwoPlanes", With32(bmp, 26, 0x00180002), PICTURE_BMP},
      {"BmpSevenBitsPerPixel", With32(bmp, 26, 0x00070001), PICTURE_BMP},
      {"BmpUnknownCompression", With32(bmp, 30, 9), PICTURE_BMP},
      {"BmpRunLengthIn24Bits", With32(bmp, 30, 1), PICTURE_BMP},
      {"BmpPixelsBeforeTheHeaders", With32(bmp, 10, 20), PICTURE_BMP},
      {"BmpPixelsAfterTheEnd", With32(bmp, 10, 0x10000000), PICTURE_BMP},
      {"BmpPaletteTooLong", With32(bmp8, 46, 257), PICTURE_BMP},
      {"BmpPaletteOutsideTheFile", With32(Cut(bmp8, bmp8.size() - 60), 46, 256), PICTURE_BMP},
      {"BmpBrokenMask", With32(fields, 54, 0xF0F0), PICTURE_BMP},
      {"BmpOverlappingMasks", With32(fields, 58, 0xFFFF), PICTURE_BMP},
      {"BmpMaskWiderThanThePixel", With32(fields, 54, 0xF8000), PICTURE_BMP},
      {"BmpRunLengthWithoutItsEnd", Cut(runs, 20), PICTURE_BMP},
      {"BmpRunLengthTopDown", With32(runs, 22, static_cast<std::uint32_t>(-10)), PICTURE_BMP},
      {"JpegTruncated", Cut(jpeg, jpeg.size() / 2), PICTURE_JPEG},
      {"ProgressiveJpegTruncated", Cut(progressive, progressive.size() / 3), PICTURE_JPEG},
      {"JpegHugeSize", hugeJpeg, PICTURE_JPEG},
      {"JpegZeroHeight", flatJpeg, PICTURE_JPEG},
      {"JpegHeaderOnly", Cut(jpeg, jpeg.size() - 2), PICTURE_JPEG},
      {"BmpReadAsJpeg", bmp, PICTURE_JPEG},
      {"JpegReadAsBmp", jpeg, PICTURE_BMP},
      {"Empty", {}, PICTURE_BMP},
      {"EmptyJpeg", {}, PICTURE_JPEG},
      {"EmptyPng", {}, PICTURE_PNG},
  };
}

// A good 3 x 2 picture is decoded first, so that there is something to lose. The failed decode
// must report false and keep the old size and buffer.
TEST(PictureDecoding, DamagedFilesDecodeToNothingAndLeaveThePictureAsItWas) {
  const auto good = test_pictures::BmpFile(3, 2, {24}, test_pictures::Pattern(8));
  for (const DamagedCase& c : DamagedFiles()) {
    DecodedPicture picture;
    ASSERT_TRUE(Decode(picture, good, PICTURE_BMP));
    // The address is compared afterwards, so a decoder that swapped in a new buffer before finding
    // the damage would be noticed.
    std::uint8_t* pixels = picture.GetPixels();
    EXPECT_FALSE(Decode(picture, c.file, c.type)) << c.name;
    EXPECT_EQ(picture.GetWidth(), 3) << c.name;
    EXPECT_EQ(picture.GetHeight(), 2) << c.name;
    EXPECT_EQ(picture.GetPixels(), pixels) << c.name;
  }
}

// The cases chosen by name have a zero or an excessive size in their headers, so they must be
// refused without any pixels being decoded. Truncated files are passed over, since their headers
// can still be sound.
TEST(PictureDecoding, SizesRefusedFromTheHeadersAlone) {
  for (const DamagedCase& c : DamagedFiles()) {
    if (c.name.find("Huge") == std::string::npos && c.name.find("Zero") == std::string::npos)
      continue;
    int width = -1;
    int height = -1;
    EXPECT_FALSE(
        DecodedPicture::ReadPictureSize(c.file.data(), c.file.size(), c.type, width, height))
        << c.name;
  }
  // The size is there before the pixels are: a 701 x 701 JPEG is known from its headers.
  auto big = test_pictures::JpegFile(16, 16, false, test_pictures::Pattern(8));
  // Just the stored size is patched while the data still describes 16 x 16 pixels, so success
  // shows that the data was not decoded. Unequal sides would reveal width and height swapped.
  test_pictures::SetJpegSize(big, 701, 702);
  int width = 0;
  int height = 0;
  ASSERT_TRUE(DecodedPicture::ReadPictureSize(big.data(), big.size(), PICTURE_JPEG, width, height));
  EXPECT_EQ(width, 701);
  EXPECT_EQ(height, 702);
}

}  // namespace
