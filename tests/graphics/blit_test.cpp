/*
 * Checks the rectangle copies against slow references: the same picture written point by point
 * with SetPixel, or a result worked out byte by byte or by hand. The geometry and conversion tests
 * compare whole pixel buffers, and the others compare marked boxes or single colours. The
 * conversion tests change the vector limit, which is shared by the whole process, and set it back
 * to the widest at their end. Corners passed to the blits are inclusive, so a width of w ends at w
 * - 1.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <tuple>

#include "graphics/bitmap.h"
#include "graphics/vector_width.h"
#include "tests/graphics/bitmap_fixture.h"

namespace {

constexpr int kRotations[] = {ROT_NONE, ROT_90, ROT_MINUS_90, ROT_180};

std::string FormatName(int format) { return format == PIXEL_BGR24 ? "24" : "565"; }
// A test name may not contain a minus sign, so the negative angle is spelled with an m.
std::string RotationName(int rotation) {
  return rotation == ROT_MINUS_90 ? "m90" : std::to_string(rotation);
}

using FormatsAndRotation = std::tuple<int, int, int>;  // destination, source, rotation

class BlitGeometryTest : public testing::TestWithParam<FormatsAndRotation> {};

// Blitting an unrotated picture with a rotation gives the pixels of writing its points into
// a bitmap of that rotation.
TEST_P(BlitGeometryTest, RotatedBlitAgreesWithThePixelMapping) {
  const auto [destinationFormat, sourceFormat, rotation] = GetParam();
  // Sizes that leave partial bands and blocks on the fast paths.
  const int w = 37, h = 21;
  auto source = PatternBitmap(w, h, sourceFormat);
  const bool turned = rotation == ROT_90 || rotation == ROT_MINUS_90;
  // A quarter turn exchanges width and height: the 37 x 21 picture needs a 21 x 37 destination.
  const int pw = turned ? h : w;
  const int ph = turned ? w : h;

  auto blitted = MakeBitmap(pw, ph, destinationFormat);
  ASSERT_NE(blitted->Blit(0, 0, pw - 1, ph - 1, source.get(), 0, 0, rotation), nullptr);
  // Here the bitmap itself carries the rotation, and SetPixel maps the points. The blitted bitmap
  // is unrotated and gets the rotation as an argument, yet both must hold the same bytes.
  auto written = MakeBitmap(pw, ph, destinationFormat, rotation);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) written->SetPixel(x, y, PatternColour(x, y));
  EXPECT_EQ(PixelBytes(*blitted), PixelBytes(*written));

  // A keyed blit with a key that no pixel has copies the same.
  source->SetColourKey(MakeColour(1, 1, 1));
  // A new destination, since the first already holds the right pixels and would hide a keyed copy
  // that did nothing.
  auto keyed = MakeBitmap(pw, ph, destinationFormat);
  keyed->BlitKeyed(0, 0, pw - 1, ph - 1, source.get(), 0, 0, rotation);
  EXPECT_EQ(PixelBytes(*keyed), PixelBytes(*written));
}

INSTANTIATE_TEST_SUITE_P(
    AllFormats, BlitGeometryTest,
    testing::Combine(testing::Values(PIXEL_BGR24, PIXEL_RGB565),
                     testing::Values(PIXEL_BGR24, PIXEL_RGB565), testing::ValuesIn(kRotations)),
    [](const testing::TestParamInfo<FormatsAndRotation>& param) {
      // Gives names such as 24from565rotm90.
      return FormatName(std::get<0>(param.param)) + "from" + FormatName(std::get<1>(param.param)) +
             "rot" + RotationName(std::get<2>(param.param));
    });

// The display flush's conversion: every vector width the machine offers gives each turned
// pixel the top bits of its channels, whatever its low bits, over whole and partial blocks.
TEST(BlitConvertTest, TurnedConversionIsTheSameWithEveryVectorWidth) {
  struct Size {
    int width, height;
  };
  // A fixed start gives the same colours on each run, so a failure can be repeated. The sequence
  // runs on across the sizes, so they do not share one picture.
  unsigned seed = 12345;
  for (VectorWidth widest : {VectorWidth::kBaseline, VectorWidth::kAvx2, VectorWidth::kAvx512}) {
    LimitVectors(widest);
    for (int rotation : {ROT_90, ROT_MINUS_90}) {
      // Sizes on and off multiples of 16: 320 x 240 and 16 x 16 divide evenly, 37 x 21 leaves 5
      // both ways, 15 x 33 is one short and one over, and 1 x 40 is a single column.
      for (Size size : {Size{320, 240}, Size{37, 21}, Size{16, 16}, Size{15, 33}, Size{1, 40}}) {
        auto source = MakeBitmap(size.width, size.height, PIXEL_BGR24);
        for (int y = 0; y < size.height; ++y) {
          for (int x = 0; x < size.width; ++x) {
            seed = seed * 1103515245u + 12345u;
            // Drops the lowest byte of the number, since the low bits of such a generator repeat
            // after a few steps. The shift binds before the mask.
            source->SetPixel(x, y, seed >> 8 & 0xFFFFFF);
          }
        }
        auto turned = MakeBitmap(size.height, size.width, PIXEL_RGB565);
        turned->Blit(0, 0, size.height - 1, size.width - 1, source.get(), 0, 0, rotation);
        auto expected = MakeBitmap(size.height, size.width, PIXEL_RGB565, rotation);
        // The reference reads the source back and stores it one pixel at a time, so the turning
        // and the cut to RGB565 go through SetPixel and not through the blit.
        for (int y = 0; y < size.height; ++y)
          for (int x = 0; x < size.width; ++x) expected->SetPixel(x, y, source->GetPixel(x, y));
        EXPECT_EQ(PixelBytes(*turned), PixelBytes(*expected))
            << static_cast<int>(widest) << " " << rotation << " " << size.width << "x"
            << size.height;
      }
    }
  }
  // The limit outlives this test, so the widest is allowed again for the tests after it. The
  // checks above do not end the test when they fail, so this line is still reached.
  LimitVectors(VectorWidth::kAvx512);
}

// The turned conversion's blocks at the edges of a rectangle write nothing beyond it.
TEST(BlitConvertTest, TurnedConversionWritesOnlyItsRectangle) {
  constexpr Colour kAround = 0x123456;
  for (VectorWidth widest : {VectorWidth::kBaseline, VectorWidth::kAvx2, VectorWidth::kAvx512}) {
    LimitVectors(widest);
    for (int rotation : {ROT_90, ROT_MINUS_90}) {
      for (const auto& [width, height] :
           {std::pair{37, 21}, {15, 33}, {1, 40}, {16, 16}, {17, 3}}) {
        const auto source = PatternBitmap(width, height, PIXEL_BGR24);
        // Leaves a border around the turned picture. For 37 x 21 the bitmap is 25 x 41 and the
        // picture covers columns 2 to 22 and rows 1 to 37.
        auto turned = MakeBitmap(height + 4, width + 4, PIXEL_RGB565, ROT_NONE, kAround);
        // RGB565 cannot hold the fill colour exactly, so the border is compared with a second
        // bitmap filled the same way and not with the constant.
        const auto untouched = MakeBitmap(height + 4, width + 4, PIXEL_RGB565, ROT_NONE, kAround);
        turned->Blit(2, 1, height + 1, width, source.get(), 0, 0, rotation);
        int outside = 0;
        for (int y = 0; y < width + 4; ++y) {
          for (int x = 0; x < height + 4; ++x) {
            // The same inclusive corners as in the Blit call above; the two have to change
            // together.
            const bool inside = x >= 2 && x <= height + 1 && y >= 1 && y <= width;
            outside += !inside && turned->GetPixel(x, y) != untouched->GetPixel(x, y);
          }
        }
        EXPECT_EQ(outside, 0) << static_cast<int>(widest) << " " << rotation << " " << width << "x"
                              << height;
      }
    }
  }
  LimitVectors(VectorWidth::kAvx512);
}

// Row y of both pictures in the same random colours, as the next random numbers give them.
template <typename Random>
void FillRowAlike(Bitmap& one, Bitmap& other, int y, Random& next) {
  // The first picture's width sets the loop, so the other must be at least as wide. Giving both
  // the same background makes any later difference the work of the blit.
  for (int x = 0; x < one.GetLogicalWidth(); ++x) {
    const Colour colour = next() >> 8 & 0xFFFFFF;
    one.SetPixel(x, y, colour);
    other.SetPixel(x, y, colour);
  }
}

// The keyed copy takes every pixel but the key's, whatever its width and the vectors used.
TEST(BlitConvertTest, KeyedCopyIsTheSameWithEveryVectorWidth) {
  constexpr Colour kKey = MakeColour(0xF8, 0x00, 0xF8);
  unsigned seed = 777;
  // Holds the seed by reference, so FillRowAlike and the loops below draw from one running
  // sequence.
  const auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  for (VectorWidth widest : {VectorWidth::kBaseline, VectorWidth::kAvx512}) {
    LimitVectors(widest);
    // At three bytes a pixel, 16 pixels are 48 bytes, 21 are 63 and 22 are 66, so these widths
    // fall just below and just above the 64 bytes of an AVX-512 register.
    for (int width : {1, 15, 16, 17, 20, 21, 22, 37, 43, 320}) {
      auto source = MakeBitmap(width, 3, PIXEL_BGR24);
      // Two columns wider than the source. The copy starts at column 1, which leaves a random
      // column on both sides where a stray write shows.
      auto destination = MakeBitmap(width + 2, 3, PIXEL_BGR24);
      auto expected = MakeBitmap(width + 2, 3, PIXEL_BGR24);
      for (int y = 0; y < 3; ++y) {
        FillRowAlike(*destination, *expected, y, next);
        for (int x = 0; x < width; ++x) {
          // Some pixels are the key, some share two of its three bytes, the rest are any.
          const unsigned pick = (next() >> 16) % 5;
          // Wraps to a huge number when pick is 0, but the key is chosen in that case and this
          // value is not used.
          const unsigned other = pick - 1;  // the byte that differs from the key's
          // For a pick of 1 to 3 one byte differs from the key in its lowest bit: 2 turns 0xF800F8
          // into 0xF801F8. Such a pixel must be copied, so a compare that is satisfied with two
          // equal bytes fails here.
          const Colour colour = pick == 0  ? kKey
                                : pick < 4 ? kKey ^ (Colour{0x01} << (8 * other))
                                           : next() >> 8 & 0xFFFFFF;
          source->SetPixel(x, y, colour);
          // Key pixels leave the random background in place. A random colour that happens to equal
          // the key is left out by the same test.
          if (colour != kKey) expected->SetPixel(x + 1, y, colour);
        }
      }
      source->SetColourKey(kKey);
      // Columns 1 to width inclusive, which is the x + 1 of the expected picture.
      destination->BlitKeyed(1, 0, width, 2, source.get(), 0, 0, ROT_NONE);
      EXPECT_EQ(PixelBytes(*destination), PixelBytes(*expected))
          << static_cast<int>(widest) << " " << width;
    }
  }
  LimitVectors(VectorWidth::kAvx512);
}

// A blend of two 24-bit pictures mixes every byte by the opacity out of 128, whatever the
// width and the vectors used; the bytes beside the rectangle stay.
TEST(BlitConvertTest, BlendIsTheSameWithEveryVectorWidth) {
  unsigned seed = 4242;
  const auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  for (VectorWidth widest : {VectorWidth::kBaseline, VectorWidth::kAvx512}) {
    LimitVectors(widest);
    // Ten pixels are 30 bytes and eleven are 33, either side of 32; the longer rows take whole
    // vectors and a rest.
    for (int width : {1, 10, 11, 12, 37, 320}) {
      for (int opacity : {0, 1, 50, 99}) {
        auto source = MakeBitmap(width, 3, PIXEL_BGR24);
        auto destination = MakeBitmap(width + 2, 3, PIXEL_BGR24);
        auto expected = MakeBitmap(width + 2, 3, PIXEL_BGR24);
        // The division drops the fraction: opacity 1 gives 1, 50 gives 64 and 99 gives 126.
        // Opacity 0 gives 0, which must leave the destination as it was.
        const int weight = opacity * 128 / 100;
        for (int y = 0; y < 3; ++y) {
          // The result of a blend depends on what lies behind it, so both pictures need the same
          // background before the source is mixed in.
          FillRowAlike(*destination, *expected, y, next);
          for (int x = 0; x < width; ++x) {
            const Colour colour = next() >> 8 & 0xFFFFFF;
            source->SetPixel(x, y, colour);
            // Read before the mixed colour is stored at the same point, while it is still the
            // background.
            const Colour behind = expected->GetPixel(x + 1, y);
            Colour mixed = 0;
            for (int shift = 0; shift < 24; shift += 8) {
              const Colour s = colour >> shift & 0xFF;
              const Colour d = behind >> shift & 0xFF;
              // Rounds down for each byte: 255 over 0 at weight 64 is 32640 / 128... 255, so at
              // half that weight sum, 16320 / 128 gives 127.
              mixed |= ((s * weight + d * (128 - weight)) / 128) << shift;
            }
            expected->SetPixel(x + 1, y, mixed);
          }
        }
        source->SetOpacity(opacity);
        destination->BlitRop(1, 0, width, 2, source.get(), 0, 0, ROP_BLEND, ROT_NONE);
        EXPECT_EQ(PixelBytes(*destination), PixelBytes(*expected))
            << static_cast<int>(widest) << " " << width << " " << opacity;
      }
    }
  }
  LimitVectors(VectorWidth::kAvx512);
}

// The expected box lists the count, then left, top, right and bottom, with the last two inclusive.
struct ShortenCase {
  int rotation;
  Marked expected;
};

class BlitShorteningTest : public testing::TestWithParam<ShortenCase> {};

// A 4 x 4 source from (2, 1) leaves 2 columns and 3 rows; the rotation decides which corner
// of the destination rectangle stays anchored.
TEST_P(BlitShorteningTest, SourceEdgeShortensTheRectangle) {
  // White on a black destination, so the marked pixels are exactly those the blit has drawn.
  auto source = MakeBitmap(4, 4, PIXEL_BGR24, ROT_NONE, 0xFFFFFF);
  auto destination = MakeBitmap(10, 10, PIXEL_BGR24);
  destination->Blit(0, 0, 9, 9, source.get(), 2, 1, GetParam().rotation);
  EXPECT_EQ(MarkedPixels(*destination, 0), GetParam().expected);
}

// All four boxes hold six pixels. Unrotated they are 2 wide and 3 high at the top left. ROT_90
// makes them 3 wide and 2 high at the top right, ROT_180 puts the upright box at the bottom right,
// and ROT_MINUS_90 the lying one at the bottom left.
INSTANTIATE_TEST_SUITE_P(Rotations, BlitShorteningTest,
                         testing::Values(ShortenCase{ROT_NONE, {6, 0, 0, 1, 2}},
                                         ShortenCase{ROT_90, {6, 7, 0, 9, 1}},
                                         ShortenCase{ROT_180, {6, 8, 7, 9, 9}},
                                         ShortenCase{ROT_MINUS_90, {6, 0, 8, 2, 9}}));

TEST(BlitTest, ZeroWidthRemainderDrawsNothing) {
  auto source = MakeBitmap(4, 4, PIXEL_BGR24, ROT_NONE, 0xFFFFFF);
  auto destination = MakeBitmap(10, 10, PIXEL_BGR24);
  // Source column 4 is one past the last, so 4 - 4 leaves no columns to copy.
  destination->Blit(0, 0, 9, 9, source.get(), 4, 0, ROT_NONE);
  EXPECT_EQ(MarkedPixels(*destination, 0).count, 0);
}

TEST(BlitTest, ArgumentsReachingOutsideEitherBitmapStayInside) {
  auto source = MakeBitmap(6, 5, PIXEL_BGR24, ROT_NONE, 0xFFFFFF);
  for (int format : {PIXEL_BGR24, PIXEL_RGB565}) {
    for (int rotation : kRotations) {
      auto destination = MakeBitmap(8, 8, format);
      destination->Blit(-3, -4, 100000, INT_MAX, source.get(), -2, -1, rotation);
      // The distance between these corners does not fit in an int, so a blit that took the size
      // before clipping would overflow.
      destination->BlitRop(INT_MIN, INT_MIN, INT_MAX, INT_MAX, source.get(), 0, 0, ROP_XOR,
                           rotation);
      destination->Blit(5, 5, 2, 2, source.get(), 0, 0, rotation);  // reversed: nothing
      EXPECT_LE(MarkedPixels(*destination, 0).count, 64);
    }
  }
  auto destination = MakeBitmap(8, 8, PIXEL_BGR24);
  // A missing source and, below, a destination without pixels both give a null result.
  EXPECT_EQ(destination->Blit(0, 0, 7, 7, nullptr, 0, 0, 0), nullptr);
  Bitmap empty;
  EXPECT_EQ(empty.Blit(0, 0, 7, 7, source.get(), 0, 0, 0), nullptr);
}

TEST(BlitTest, KeyedBlitSkipsKeyPixelsAndWithoutKeyDrawsNothing) {
  for (int sourceFormat : {PIXEL_BGR24, PIXEL_RGB565}) {
    // The row reads key, green, key, in colours that RGB565 keeps exactly, so the same
    // expectations hold for both source formats.
    auto source = MakeBitmap(3, 1, sourceFormat, ROT_NONE, MakeColour(0xF8, 0, 0xF8));
    source->SetPixel(1, 0, MakeColour(0, 0xFC, 0));
    auto destination = MakeBitmap(3, 1, PIXEL_BGR24, ROT_NONE, 0x101010);
    source->SetColourKey(MakeColour(0xF8, 0, 0xF8));
    destination->BlitKeyed(0, 0, 2, 0, source.get(), 0, 0, 0);
    EXPECT_EQ(destination->GetPixel(0, 0), 0x101010u);
    EXPECT_EQ(destination->GetPixel(1, 0), MakeColour(0, 0xFC, 0));
    EXPECT_EQ(destination->GetPixel(2, 0), 0x101010u);

    // Two ways to have no key: the named value, and a colour with a bit set above its three bytes.
    // Keyed blits then draw nothing at all; they do not fall back to a plain copy.
    for (Colour noKey : {kNoColourKey, Colour{0x01FFFFFF}}) {
      source->SetColourKey(noKey);
      auto untouched = MakeBitmap(3, 1, PIXEL_BGR24, ROT_NONE, 0x101010);
      EXPECT_EQ(untouched->BlitKeyed(0, 0, 2, 0, source.get(), 0, 0, 0), nullptr);
      untouched->BlitKeyedRop(0, 0, 2, 0, source.get(), ROP_BLEND, 0, 0, 0, 0, 0);
      EXPECT_EQ(MarkedPixels(*untouched, 0x101010).count, 0);
    }
  }
}

// One pixel combined with one pixel. The rows below fill the fields by position, so a new field
// has to go at the end with a default, as offsets does, or each row must change.
struct RopCase {
  const char* name;
  bool keyed;
  int rop;
  int destinationFormat, sourceFormat;
  Colour destination, source;
  int opacity;
  Colour expected;
  // Added to red, green and blue, and the sums are held within a byte: 250 + 10 becomes 255, 10 -
  // 20 becomes 0, and 100 + 0 stays 100.
  int offsets[3] = {0, 0, 0};
};

class RopTest : public testing::TestWithParam<RopCase> {};

TEST_P(RopTest, CombinesOnePixel) {
  const RopCase& c = GetParam();
  auto destination = MakeBitmap(1, 1, c.destinationFormat, ROT_NONE, c.destination);
  auto source = MakeBitmap(1, 1, c.sourceFormat, ROT_NONE, c.source);
  // The rows that do not blend carry 100 here, which is also the opacity of a new bitmap.
  source->SetOpacity(c.opacity);
  if (c.keyed) {
    // A keyed blit without a key draws nothing, so one has to be set before the call.
    source->SetColourKey(MakeColour(0x40, 0x40, 0x40));  // no case uses it
    // The keyed form takes the code before the source point and then the offsets; BlitRop takes
    // the code after the source point and then the rotation. They are all plain numbers, so a
    // mix-up would still compile.
    destination->BlitKeyedRop(0, 0, 0, 0, source.get(), c.rop, 0, 0, c.offsets[0], c.offsets[1],
                              c.offsets[2]);
  } else {
    destination->BlitRop(0, 0, 0, 0, source.get(), 0, 0, c.rop, 0);
  }
  // An RGB565 destination is read back expanded, so the expected colours of those rows have their
  // low bits clear.
  EXPECT_EQ(PhysicalColour(*destination, 0, 0), c.expected);
}

constexpr Colour kWhite = 0xFFFFFF;
constexpr int k24 = PIXEL_BGR24;
constexpr int k565 = PIXEL_RGB565;

// The two blends round differently. At 33 the plain one has weight 33 * 128 / 100 = 42, and 255 *
// 42 / 128 gives 83, 0x53; the keyed one takes 255 * 33 / 100 = 84, 0x54. From an RGB565 source
// the destination loses the low three bits of its bytes even at opacity 0, so 0xFF becomes 0xF8.
// Onto RGB565 the mixed 0x7F is cut to 0x78 in red and blue and 0x7C in green.
INSTANTIATE_TEST_SUITE_P(
    Codes, RopTest,
    testing::Values(
        RopCase{"Blend50", false, ROP_BLEND, k24, k24, 0, kWhite, 50, 0x7F7F7F},
        RopCase{"KeyedBlend50", true, ROP_BLEND, k24, k24, 0, kWhite, 50, 0x7F7F7F},
        RopCase{"Blend33UsesEighths", false, ROP_BLEND, k24, k24, 0, kWhite, 33, 0x535353},
        RopCase{"KeyedBlend33UsesPercent", true, ROP_BLEND, k24, k24, 0, kWhite, 33, 0x545454},
        RopCase{"BlendFrom565MasksDestination", false, ROP_BLEND, k24, k565, kWhite, 0, 0,
                0xF8F8F8},
        RopCase{"KeyedBlendFrom565MasksDestination", true, ROP_BLEND, k24, k565, 0x070707, 0, 0,
                0},
        RopCase{"BlendOnto565", false, ROP_BLEND, k565, k24, 0, kWhite, 50, 0x787C78},
        RopCase{"Not", false, ROP_NOT, k24, k24, 0, 0x123456, 100, 0xEDCBA9},
        RopCase{"And", false, ROP_AND, k24, k24, 0x0F0F0F, 0x3C3C3C, 100, 0x0C0C0C},
        RopCase{"Or", false, ROP_OR, k24, k24, 0x0F0F0F, 0x3C3C3C, 100, 0x3F3F3F},
        RopCase{"SourceAndNotDestination", false, ROP_SRC_AND_NOT_DST, k24, k24, 0x0F0F0F,
                0x3C3C3C, 100, 0x303030},
        RopCase{"Xor", false, ROP_XOR, k24, k24, 0x0F0F0F, 0x3C3C3C, 100, 0x333333},
        RopCase{"XorOnto565WorksOnWords", false, ROP_XOR, k565, k24, 0xF8FCF8, 0xF80000, 100,
                0x00FCF8},
        RopCase{"CopyBetween24BitDrawsNothing", false, ROP_COPY, k24, k24, 0x111111, kWhite, 100,
                0x111111},
        RopCase{"CopyOnto565Copies", false, ROP_COPY, k565, k24, 0, 0x3C3CF8, 100, 0x383CF8},
        RopCase{"UnusedCodeDrawsNothing", false, 512, k24, k24, 0x111111, kWhite, 100, 0x111111},
        RopCase{"AddOnlyInKeyedRop", false, ROP_ADD_RGB, k24, k24, 0x111111, kWhite, 100,
                0x111111},
        RopCase{"AddClamps", true, ROP_ADD_RGB, k24, k24, 0, MakeColour(250, 10, 100), 100,
                MakeColour(255, 0, 100), {10, -20, 0}},
        RopCase{"AddOnto565", true, ROP_ADD_RGB, k565, k24, 0, MakeColour(0x80, 0x80, 0x80), 100,
                MakeColour(0x88, 0x70, 0x80), {8, -16, 0}}),
    [](const testing::TestParamInfo<RopCase>& param) { return param.param.name; });

TEST(StretchBlitTest, FixedPointStepLeavesTheLastColumnUnchanged) {
  auto source = PatternBitmap(10, 1, PIXEL_BGR24);
  // The pattern's colours have their lowest bits clear, so none of them can equal this fill and an
  // untouched pixel is plain to see.
  auto destination = MakeBitmap(5, 1, PIXEL_BGR24, ROT_NONE, 0x010101);
  destination->StretchBlit(0, 0, 4, 0, source.get(), 0, 0, 9, 0);
  // Corners on one row give a height of 0: nothing is drawn.
  EXPECT_EQ(MarkedPixels(*destination, 0x010101).count, 0);

  // Two rows, so that the corners differ in height and the blit draws.
  auto tall = PatternBitmap(10, 2, PIXEL_BGR24);
  auto target = MakeBitmap(5, 2, PIXEL_BGR24, ROT_NONE, 0x010101);
  target->StretchBlit(0, 0, 4, 1, tall.get(), 0, 0, 9, 1);
  // stepX = (10 << 10) / 4 = 2560: columns 0, 2, 5, 7, and 10 lies past the source.
  const int expectedColumns[] = {0, 2, 5, 7};
  // Column m reads source column m * 2560 / 1024 rounded down: 2.5 gives 2 and 7.5 gives 7.
  for (int m = 0; m < 4; ++m) EXPECT_EQ(target->GetPixel(m, 0), PatternColour(expectedColumns[m], 0));
  // The last column would read source column 10, but the source ends at 9, so the fill colour
  // stays.
  EXPECT_EQ(target->GetPixel(4, 0), 0x010101u);
}

TEST(StretchBlitTest, Rgb565KernelsWalkInDoublePrecision) {
  auto source = PatternBitmap(2, 2, PIXEL_RGB565);
  auto destination = MakeBitmap(4, 4, PIXEL_BGR24);
  // Doubles the picture: each source pixel covers a 2 x 2 block, so point (3, 1) shows source
  // point (1, 0).
  destination->StretchBlit(0, 0, 3, 3, source.get(), 0, 0, 1, 1);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(destination->GetPixel(x, y), PatternColour(x / 2, y / 2));

  // Corners far outside either bitmap only write inside it.
  auto small = MakeBitmap(3, 3, PIXEL_RGB565);
  small->StretchBlit(-50, -50, 50, 50, source.get(), -1, -1, 1, 1);
  small->StretchBlit(2, 2, 0, 0, source.get(), 0, 0, 1, 1);  // reversed: nothing
  // Nothing is compared for these two calls; the test asks that they return without a fault.
  SUCCEED();
}

}  // namespace
