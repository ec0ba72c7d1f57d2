/*
 * Checks rectangle arithmetic at two levels: the platform functions on RECT and the Rect class
 * with its HitShape interface. In both, a point on the right or bottom edge counts as outside. The
 * functions return whether a non-empty rectangle results and write zeros when none does.
 * Subtraction runs from a table of cases, the rest as separate tests.
 */
#include "graphics/rect.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "platform/rect.h"

namespace {

using platform::RECT;

// Expected is a without b where the remainder is still one rectangle, and the whole of a where it
// is not. The result is false when nothing is left.
struct SubtractCase {
  const char* name;
  RECT a, b, expected;
  bool result;
};

class SubtractRectTest : public testing::TestWithParam<SubtractCase> {};

TEST_P(SubtractRectTest, FollowsTheSystemRule) {
  const SubtractCase& c = GetParam();
  // No case expects this value, so a function that leaves its output unwritten fails even where
  // zeros are expected.
  RECT out{9, 9, 9, 9};
  EXPECT_EQ(platform::SubtractRect(&out, &c.a, &c.b), c.result);
  EXPECT_EQ(out, c.expected);
}

// A side is cut just when b spans it fully. In CutsLeftSide b covers rows 0 to 9, so left moves to
// 4. In PartialSideLeavesA b stops at row 9, the remainder would be L-shaped, and a comes back
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, SubtractRectTest,
    testing::Values(
        SubtractCase{"CutsLeftSide", {0, 0, 10, 10}, {-5, -1, 4, 11}, {4, 0, 10, 10}, true},
        SubtractCase{"CutsRightSide", {0, 0, 10, 10}, {6, 0, 20, 10}, {0, 0, 6, 10}, true},
        SubtractCase{"CutsTop", {0, 0, 10, 10}, {0, -3, 10, 2}, {0, 2, 10, 10}, true},
        SubtractCase{"CutsBottom", {0, 0, 10, 10}, {-1, 7, 11, 30}, {0, 0, 10, 7}, true},
        SubtractCase{"MiddleCutLeavesA", {0, 0, 10, 10}, {2, 2, 5, 5}, {0, 0, 10, 10}, true},
        SubtractCase{"PartialSideLeavesA", {0, 0, 10, 10}, {0, 0, 4, 9}, {0, 0, 10, 10}, true},
        SubtractCase{"DisjointLeavesA", {0, 0, 10, 10}, {20, 20, 30, 30}, {0, 0, 10, 10}, true},
        SubtractCase{"CoveredIsEmpty", {2, 2, 5, 5}, {0, 0, 10, 10}, {0, 0, 0, 0}, false},
        SubtractCase{"EmptyAIsEmpty", {5, 5, 5, 9}, {0, 0, 1, 1}, {0, 0, 0, 0}, false}),
    [](const testing::TestParamInfo<SubtractCase>& param) { return param.param.name; });

TEST(RectFunctionsTest, IntersectAndUnionTreatEmptyRectanglesAsTheSystemDoes) {
  const RECT a{0, 0, 10, 10};
  const RECT b{5, 5, 15, 15};
  const RECT far{20, 20, 30, 30};
  const RECT empty{3, 3, 3, 8};
  RECT out;
  EXPECT_TRUE(platform::IntersectRect(&out, &a, &b));
  EXPECT_EQ(out, (RECT{5, 5, 10, 10}));
  EXPECT_FALSE(platform::IntersectRect(&out, &a, &far));
  EXPECT_EQ(out, (RECT{0, 0, 0, 0}));
  // Touching edges do not overlap: right is exclusive.
  const RECT touching{10, 0, 20, 10};
  EXPECT_FALSE(platform::IntersectRect(&out, &a, &touching));

  // The union is the bounding box, so it also covers the gap between the two rectangles.
  EXPECT_TRUE(platform::UnionRect(&out, &a, &far));
  EXPECT_EQ(out, (RECT{0, 0, 30, 30}));
  // The empty rectangle is ignored rather than merged: its left edge of 3 would otherwise pull the
  // result out from 5.
  EXPECT_TRUE(platform::UnionRect(&out, &empty, &b));
  EXPECT_EQ(out, b);
  EXPECT_FALSE(platform::UnionRect(&out, &empty, &empty));
  EXPECT_EQ(out, (RECT{0, 0, 0, 0}));
}

TEST(RectFunctionsTest, NullArgumentsFailAndOffsetWraps) {
  RECT r{INT_MAX, 0, INT_MAX, 1};
  EXPECT_FALSE(platform::OffsetRect(nullptr, 1, 1));
  // The failing call must also leave r alone. Had it cleared r, the offset below would give left =
  // 1 instead of INT_MIN.
  EXPECT_FALSE(platform::IntersectRect(&r, nullptr, &r));
  EXPECT_TRUE(platform::IsRectEmpty(nullptr));
  EXPECT_FALSE(platform::PtInRect(nullptr, {0, 0}));
  // INT_MAX + 1 must wrap round to INT_MIN, which plain signed addition does not guarantee in C++.
  EXPECT_TRUE(platform::OffsetRect(&r, 1, 0));
  EXPECT_EQ(r.left, INT_MIN);
}

// Contains treats right and bottom as exclusive even when the corners were meant as inclusive.
// Columns 10 to 19 are ten, but a hit is reported for 10 to 18 only.
TEST(RectTest, WidgetRectangleMissesItsLastColumnAndRow) {
  const Rect rect(10, 10, 19, 19);  // a 10 x 10 widget, inclusive corners
  EXPECT_TRUE(rect.Contains(10, 10));
  EXPECT_TRUE(rect.Contains(18, 18));
  EXPECT_FALSE(rect.Contains(19, 19));
  EXPECT_FALSE(rect.Contains(platform::POINT{19, 10}));
}

TEST(RectTest, OperationsSetThisRectangle) {
  Rect r;
  EXPECT_FALSE(r.Intersect(Rect(0, 0, 5, 5), Rect(6, 6, 9, 9)));
  EXPECT_EQ(r, Rect(0, 0, 0, 0));
  EXPECT_TRUE(r.Union(Rect(0, 0, 5, 5), Rect(6, 6, 9, 9)));
  EXPECT_EQ(r, Rect(0, 0, 9, 9));
  // The cut lies in the middle, so the first rectangle is kept whole, as with the platform
  // function.
  EXPECT_TRUE(r.Subtract(Rect(0, 0, 10, 10), Rect(2, 2, 4, 4)));
  EXPECT_EQ(r, Rect(0, 0, 10, 10));
  // The offset is added to both corners: (0, 0) becomes (3, -2) and (10, 10) becomes (13, 8).
  EXPECT_NE(r.Offset(3, -2), 0);
  EXPECT_EQ(r, Rect(3, -2, 13, 8));
}

// The caller owns the clone and deletes it through HitShape. Moving it by 10 puts its corner at
// (11, 12), while the original must still answer for its old place.
TEST(RectTest, CloneIsAnIndependentShape) {
  Rect original(1, 2, 3, 4);
  std::unique_ptr<HitShape> clone(original.Clone());
  ASSERT_NE(clone, nullptr);
  clone->Offset(10, 10);
  EXPECT_TRUE(clone->Contains(11, 12));
  EXPECT_TRUE(original.Contains(1, 2));
  EXPECT_FALSE(original.Contains(11, 12));
}

}  // namespace
