/*
 * Tests a bitmap by itself: its memory layout, the mapping of logical points to physical ones, its
 * colour key and opacity, and the handing over of its pixel memory. SetPixel and GetPixel work in
 * logical coordinates, while the fixture's PhysicalColour and MarkedPixels read the rows directly,
 * so a wrong rotation shows as a difference between the two.
 */
#include "graphics/bitmap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "tests/graphics/bitmap_fixture.h"

namespace {

TEST(BitmapTest, EmptyBitmapHasNoPixelsNoKeyFullOpacity) {
  const Bitmap bitmap;
  EXPECT_EQ(bitmap.GetPixels(), nullptr);
  EXPECT_EQ(bitmap.GetRows(), nullptr);
  EXPECT_EQ(bitmap.GetLogicalWidth(), 0);
  EXPECT_FALSE(bitmap.HasColourKey());
  EXPECT_EQ(bitmap.GetOpacity(), 100);
  EXPECT_EQ(bitmap.GetRotation(), ROT_NONE);
}

TEST(BitmapTest, PaddedRowsAreRemovedWithoutChangingPixels) {
  Bitmap bitmap;
  ASSERT_NE(bitmap.Create(5, 3, PIXEL_BGR24, 0, true), nullptr);
  // Five pixels take 15 bytes, padded to the next multiple of four, 16; three such rows make 48
  // bytes.
  EXPECT_EQ(bitmap.GetStride(), 16);
  EXPECT_EQ(bitmap.GetTotalBytes(), 48);
  EXPECT_EQ(bitmap.GetRotation(), ROT_NONE);  // 0 is stored as none
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) bitmap.SetPixel(x, y, PatternColour(x, y));
  // The result is the new row length. The rows move together in place, so the row pointers have to
  // follow: row 1 now starts at byte 15.
  EXPECT_EQ(bitmap.RemoveRowPadding(), 15);
  EXPECT_EQ(bitmap.GetTotalBytes(), 45);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(bitmap.GetPixel(x, y), PatternColour(x, y));
  EXPECT_EQ(bitmap.GetRows()[1], bitmap.GetPixels() + 15);

  Bitmap aligned;
  aligned.Create(8, 2, PIXEL_BGR24, ROT_NONE, true);
  // Eight pixels are 24 bytes, already a multiple of four, so there is no padding to remove.
  EXPECT_EQ(aligned.RemoveRowPadding(), 24);
}

TEST(BitmapTest, ZeroSizeCreateSucceedsAndBadGeometryFails) {
  Bitmap empty;
  // An empty picture is not an error, so its result differs from the null of the failed calls
  // below.
  EXPECT_NE(empty.Create(0, 0, PIXEL_BGR24, ROT_NONE, true), nullptr);
  Bitmap negative;
  EXPECT_EQ(negative.Create(-4, 10, PIXEL_BGR24, ROT_NONE, false), nullptr);
  Bitmap huge;
  // This would need 3 x 2^40 bytes, a size whose low 32 bits are all zero, so a product taken in
  // 32 bits would look like an empty bitmap.
  EXPECT_EQ(huge.Create(1 << 20, 1 << 20, PIXEL_BGR24, ROT_NONE, false), nullptr);
  Bitmap oddFormat;
  EXPECT_EQ(oddFormat.Create(4, 4, 4, ROT_NONE, false), nullptr);
}

// One logical point and the physical point where it must land under the rotation.
struct MappingCase {
  int rotation;
  int x, y;    // logical
  int px, py;  // physical
};

class PixelMappingTest : public testing::TestWithParam<MappingCase> {};

// A 240 x 320 physical bitmap under each rotation.
TEST_P(PixelMappingTest, LogicalPointLandsOnItsPhysicalPoint) {
  const MappingCase& c = GetParam();
  for (int format : {PIXEL_BGR24, PIXEL_RGB565}) {
    auto bitmap = MakeBitmap(240, 320, format, c.rotation, 0);
    const bool turned = c.rotation == ROT_90 || c.rotation == ROT_MINUS_90;
    EXPECT_EQ(bitmap->GetLogicalWidth(), turned ? 320 : 240);
    // This colour passes through RGB565 unchanged, so one expected value serves both formats.
    bitmap->SetPixel(c.x, c.y, 0xF8, 0xFC, 0xF8);
    EXPECT_EQ(PhysicalColour(*bitmap, c.px, c.py), MakeColour(0xF8, 0xFC, 0xF8));
    EXPECT_EQ(MarkedPixels(*bitmap, 0).count, 1);
  }
}

// On 240 x 320, ROT_90 takes (x, y) to (239 - y, x), so (10, 20) lands on (219, 10). ROT_MINUS_90
// takes it to (y, 319 - x) and ROT_180 to (239 - x, 319 - y).
INSTANTIATE_TEST_SUITE_P(
    Rotations, PixelMappingTest,
    testing::Values(MappingCase{ROT_NONE, 3, 7, 3, 7}, MappingCase{ROT_MINUS_90, 0, 0, 0, 319},
                    MappingCase{ROT_MINUS_90, 319, 239, 239, 0}, MappingCase{ROT_90, 0, 0, 239, 0},
                    MappingCase{ROT_90, 10, 20, 219, 10}, MappingCase{ROT_180, 0, 0, 239, 319}));

TEST(BitmapTest, PixelAccessOutsideTheBitmapIsIgnored) {
  auto bitmap = MakeBitmap(4, 4, PIXEL_BGR24, ROT_NONE, 0);
  bitmap->SetPixel(-1, 0, 0xFFFFFF);
  bitmap->SetPixel(4, 0, 0xFFFFFF);
  // A row this large would overflow a 32-bit byte offset, so the coordinate has to be refused
  // before any offset is made from it.
  bitmap->SetPixel(0, 1 << 30, 0xFFFFFF);
  EXPECT_EQ(MarkedPixels(*bitmap, 0).count, 0);
  EXPECT_EQ(bitmap->GetPixel(-1, -1), 0u);
}

TEST(BitmapTest, ColourKeyKeepsItsRgb565FormAndComponentsUseLowBytes) {
  auto bitmap = MakeBitmap(2, 1, PIXEL_RGB565);
  // The setters return the earlier value: no key here, and full opacity further down.
  EXPECT_EQ(bitmap->SetColourKey(MakeColour(0xFF, 0x80, 0x10)), kNoColourKey);
  EXPECT_TRUE(bitmap->HasColourKey());
  EXPECT_EQ(bitmap->GetColourKey16(), ToRgb565(0xFF, 0x80, 0x10));
  // A value with bits above the three colour bytes means no key.
  bitmap->SetColourKey(0x01000000);
  EXPECT_FALSE(bitmap->HasColourKey());
  EXPECT_EQ(bitmap->SetOpacity(40), 100);

  // 0x1FF becomes 0xFF, 0x100 becomes 0 and 0x2F8 becomes 0xF8; RGB565 then cuts the red to 0xF8.
  bitmap->SetPixel(0, 0, 0x1FF, 0x100, 0x2F8);  // only the low eight bits count
  EXPECT_EQ(PhysicalColour(*bitmap, 0, 0), MakeColour(0xF8, 0, 0xF8));
  bitmap->SetPixel16(1, 0, 0x07E0);
  EXPECT_EQ(PhysicalColour(*bitmap, 1, 0), MakeColour(0, 0xFC, 0));
}

TEST(BitmapTest, Rgb565ExpansionDoesNotReplicateLowBits) {
  // Five bits of ones shift up to 0xF8 and six to 0xFC; copying the high bits into the low ones
  // would give 0xFF.
  EXPECT_EQ(FromRgb565(0xFFFF).red, 0xF8);
  EXPECT_EQ(FromRgb565(0xFFFF).green, 0xFC);
  EXPECT_EQ(FromRgb565(0xFFFF).blue, 0xF8);
  EXPECT_EQ(ToRgb565(0x12, 0x34, 0x56), ((0x12 >> 3) << 11) | ((0x34 >> 2) << 5) | (0x56 >> 3));
}

TEST(BitmapTest, FlipVerticalExchangesPhysicalRows) {
  auto bitmap = PatternBitmap(3, 5, PIXEL_BGR24);
  bitmap->FlipVertical();
  // Row 0 changes places with row 4 and row 1 with row 3; the middle row stays.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(bitmap->GetPixel(x, y), PatternColour(x, 4 - y));
}

TEST(BitmapTest, SwapAndReinitHandOverPixelsWithoutFreeing) {
  // The 24 bytes fit both shapes used below, 4 x 2 and 2 x 4 at three bytes a pixel.
  auto* pixels = static_cast<std::uint8_t*>(std::malloc(4 * 2 * 3));
  std::memset(pixels, 0x40, 4 * 2 * 3);
  Bitmap bitmap(nullptr, STORAGE_HEAP, 4, 2, PIXEL_BGR24, ROT_NONE);
  bitmap.SetColourKey(0x123456);
  bitmap.SetOpacity(30);
  EXPECT_EQ(bitmap.SwapPixels(pixels), nullptr);
  EXPECT_EQ(bitmap.GetRows()[1], pixels + 12);
  EXPECT_EQ(bitmap.GetPixel(3, 1), MakeColour(0x40, 0x40, 0x40));

  // Takes the same block in a new shape and returns the old pointer without freeing it; freeing
  // would leave the bitmap on dead memory.
  std::uint8_t* previous = bitmap.Reinit(pixels, STORAGE_HEAP, 2, 4, PIXEL_BGR24, ROT_90);
  EXPECT_EQ(previous, pixels);
  EXPECT_EQ(bitmap.GetLogicalWidth(), 4);
  // Two pixels of three bytes, with no padding to a multiple of four.
  EXPECT_EQ(bitmap.GetStride(), 6);
  EXPECT_EQ(bitmap.GetColourKey(), 0x123456u);
  EXPECT_EQ(bitmap.GetOpacity(), 30);
  // The bitmap frees heap pixels it holds when deleted; detaching keeps them with the owner.
  EXPECT_EQ(bitmap.SwapPixels(nullptr), pixels);
  EXPECT_EQ(bitmap.GetRows(), nullptr);
  // The bitmap has let go of the block by now, so this is its one release.
  std::free(pixels);
}

}  // namespace
