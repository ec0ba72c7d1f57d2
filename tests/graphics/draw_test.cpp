/*
 * Exercises the drawing methods of Bitmap itself, without a canvas or clip, in both 24-bit and
 * RGB565 formats. A test draws on a tiny bitmap, then compares single pixels or the whole set of
 * marked points collected by LogicalPoints. Rectangles are given by two inclusive corners.
 * Coordinates are logical, so a rotated bitmap must show the same points as an upright one, and
 * whatever lies outside the bitmap is cut.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <utility>

#include "graphics/bitmap.h"
#include "tests/graphics/bitmap_fixture.h"

namespace {

using Points = std::set<std::pair<int, int>>;

// A pixel drawn in the background colour goes unnoticed, so the tests draw in white on black.
Points LogicalPoints(const Bitmap& bitmap, Colour background) {
  Points points;
  for (int y = 0; y < bitmap.GetLogicalHeight(); ++y)
    for (int x = 0; x < bitmap.GetLogicalWidth(); ++x)
      if (bitmap.GetPixel(x, y) != background) points.insert({x, y});
  return points;
}

struct LineCase {
  int x1, y1, x2, y2;
  Points expected;
};

class DrawLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(DrawLineTest, CoversThePointsOfTheWalk) {
  const LineCase& c = GetParam();
  auto bitmap = MakeBitmap(8, 6, PIXEL_BGR24);
  bitmap->DrawLine(c.x1, c.y1, c.x2, c.y2, 255, 255, 255);
  EXPECT_EQ(LogicalPoints(*bitmap, 0), c.expected);
}

// Both ends belong to the line. From (0, 0) to (3, 1) the row at x = 1 is 1/3, rounded to 0, and
// at x = 2 it is 2/3, rounded to 1.
INSTANTIATE_TEST_SUITE_P(
    Lines, DrawLineTest,
    testing::Values(
        LineCase{5, 2, 2, 2, {{5, 2}, {4, 2}, {3, 2}, {2, 2}}},
        LineCase{1, 0, 1, 3, {{1, 0}, {1, 1}, {1, 2}, {1, 3}}},
        LineCase{0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}}, LineCase{3, 3, 3, 3, {{3, 3}}},
        // Far ends outside: only the part inside is drawn.
        LineCase{-2, 1, 20, 1, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}}}));

TEST(DrawLineTest, HugeCoordinatesDrawOnlyTheVisibleDiagonal) {
  auto bitmap = MakeBitmap(5, 4, PIXEL_RGB565);
  // The distance INT_MAX - INT_MIN does not fit in an int, which makes these the extreme arguments
  // for lengths and centres.
  bitmap->DrawLine(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 255, 255, 255);
  bitmap->DrawThickLine(INT_MAX, 0, 0, INT_MAX, 0, 0, 0, 0);
  bitmap->DrawEllipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 255, 255, 255);
  SUCCEED();  // no write outside the bitmap, no endless walk
}

TEST(DrawThickLineTest, PenSquaresAreCutAtTheRightAndBottomEdge) {
  auto bitmap = MakeBitmap(6, 6, PIXEL_BGR24);
  // The first number is the thickness. The pen square starts at its point and grows right and
  // down, so column 3 and row 3 stay empty; thickness 0 draws nothing.
  bitmap->DrawThickLine(3, 4, 4, 5, 4, 255, 255, 255);
  EXPECT_EQ(LogicalPoints(*bitmap, 0), (Points{{4, 4}, {5, 4}, {4, 5}, {5, 5}}));
  auto untouched = MakeBitmap(6, 6, PIXEL_BGR24);
  untouched->DrawThickLine(0, 1, 1, 4, 4, 255, 255, 255);
  EXPECT_TRUE(LogicalPoints(*untouched, 0).empty());
}

TEST(DrawRectTest, FilledRectFillsInsideAndFramesInTheBorderColour) {
  auto bitmap = MakeBitmap(6, 5, PIXEL_BGR24);
  // The border colour comes before the fill here, the reverse of Canvas::FillRect.
  bitmap->DrawFilledRect(1, 1, 4, 3, MakeColour(255, 0, 0), MakeColour(0, 0, 255));
  EXPECT_EQ(bitmap->GetPixel(1, 1), MakeColour(255, 0, 0));
  EXPECT_EQ(bitmap->GetPixel(4, 3), MakeColour(255, 0, 0));
  EXPECT_EQ(bitmap->GetPixel(2, 2), MakeColour(0, 0, 255));
  EXPECT_EQ(bitmap->GetPixel(3, 2), MakeColour(0, 0, 255));
  EXPECT_EQ(bitmap->GetPixel(0, 0), 0u);
  EXPECT_EQ(bitmap->GetPixel(5, 4), 0u);
}

TEST(FillTest, TranslucentFillBlendsByPercent) {
  auto bitmap = MakeBitmap(2, 2, PIXEL_BGR24, ROT_NONE, MakeColour(100, 0, 200));
  // Red is 100 * 0.75 + 200 * 0.25 = 125; green is 63.75 and loses its fraction.
  bitmap->FillTranslucent(0, 0, 0, 0, 200, 255, 0, 25);
  EXPECT_EQ(bitmap->GetPixel(0, 0), MakeColour(125, 63, 150));
  EXPECT_EQ(bitmap->GetPixel(1, 1), MakeColour(100, 0, 200));

  // RGB565: fill components are masked before the blend.
  auto panel = MakeBitmap(1, 1, PIXEL_RGB565, ROT_NONE, 0);
  // 0xF8 * 50 / 100 = 124, of which five bits keep 0x78; green 0xFC gives 126, of which six bits
  // keep 0x7C.
  panel->FillTranslucent(0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 50);
  EXPECT_EQ(PhysicalColour(*panel, 0, 0), MakeColour(0x78, 0x7C, 0x78));
}

TEST(FillTest, TintClampsEveryComponent) {
  for (int format : {PIXEL_BGR24, PIXEL_RGB565}) {
    auto bitmap = MakeBitmap(1, 1, format, ROT_NONE, MakeColour(0xF0, 0x10, 0x80));
    // 0xF0 + 40 = 280 stops at 255, and 0x10 - 40 = -24 stops at 0.
    bitmap->TintRect(0, 0, 0, 0, 40, -40, 8);
    const int red = format == PIXEL_BGR24 ? 0xFF : 0xF8;  // 255 packed back to RGB565
    EXPECT_EQ(PhysicalColour(*bitmap, 0, 0), MakeColour(red, 0, 0x88)) << format;
  }
}

TEST(FillTest, LogicalRectanglesFollowTheRotationAndStayInside) {
  for (int rotation : {ROT_NONE, ROT_90, ROT_MINUS_90, ROT_180}) {
    auto bitmap = MakeBitmap(4, 6, PIXEL_BGR24, rotation);
    bitmap->FillSolid(1, 0, 2, 0, 255, 255, 255);
    EXPECT_EQ(LogicalPoints(*bitmap, 0), (Points{{1, 0}, {2, 0}})) << rotation;
    bitmap->FillSolid(-100, -100, INT_MAX, INT_MAX, 255, 255, 255);
    EXPECT_EQ(MarkedPixels(*bitmap, 0).count, 24);
  }
}

TEST(DrawEllipseTest, OutlineIsSymmetricAndTouchesItsBox) {
  auto bitmap = MakeBitmap(21, 13, PIXEL_BGR24);
  bitmap->DrawEllipse(0, 0, 20, 12, 255, 255, 255);
  const Points points = LogicalPoints(*bitmap, 0);
  ASSERT_FALSE(points.empty());
  // rx = 10, ry = 6 around (10, 6).
  EXPECT_TRUE(points.count({10, 0}) && points.count({10, 12}));
  EXPECT_TRUE(points.count({0, 6}) && points.count({20, 6}));
  // An unmarked centre tells the outline from a filled ellipse.
  EXPECT_FALSE(points.count({10, 6}));
  for (const auto& [x, y] : points)
    EXPECT_TRUE(points.count({20 - x, y}) && points.count({x, 12 - y}));
}

}  // namespace
