/*
 * Works out which pixels a rotated blit covers and how to step through them. PlanBlit gets from
 * MappingFor the corner and directions that tie source columns i and rows j to destination x and
 * y, then narrows the ranges of i and j against both bitmaps. What is left becomes start pointers,
 * byte steps and counts, so a loop over the plan needs no bounds checks of its own.
 */
#include "graphics/blit_plan.h"

#include <algorithm>

namespace {

using Wide = long long;

// Empty once high <= low; KeepInside can only shrink it.
struct Range {
  Wide low = 0;   // inclusive
  Wide high = 0;  // exclusive
};

// Keeps k where base + sign * k lies in 0 .. extent - 1.
void KeepInside(Range& range, Wide base, int sign, int extent) {
  // Solves the bounds for k. With base 9, sign -1 and extent 5, k is kept to 5..9, which lands on
  // 4 down to 0.
  if (sign > 0) {
    range.low = std::max(range.low, -base);
    range.high = std::min(range.high, static_cast<Wide>(extent) - base);
  } else {
    range.low = std::max(range.low, base - extent + 1);
    range.high = std::min(range.high, base + 1);
  }
}

// The destination point of source column i and row j is
// (xBase + xSign * (i or j), yBase + ySign * (j or i)).
struct Mapping {
  Wide xBase, yBase;
  int xSign, ySign;
  bool xFollowsI;  // x moves with i (and y with j), else the other way round
};

// Each rotation starts at the corner where source pixel (0, 0) of the blit lands; for ROT_90 that
// is the top right, with rows stepping left and columns stepping down. Other values count as
// unrotated.
Mapping MappingFor(int rotation, Wide left, Wide top, Wide right, Wide bottom) {
  switch (rotation) {
    case ROT_90:
      return Mapping{right, top, -1, +1, false};
    case ROT_180:
      return Mapping{right, bottom, -1, -1, true};
    case ROT_MINUS_90:
      return Mapping{left, bottom, +1, -1, false};
    default:
      return Mapping{left, top, +1, +1, true};
  }
}

}  // namespace

BlitPlan PlanBlit(const Bitmap& destination, int left, int top, int right, int bottom,
                  const Bitmap& source, int sx, int sy, int rotation) {
  const Mapping map = MappingFor(rotation, left, top, right, bottom);
  const Wide spanX = static_cast<Wide>(right) - left + 1;
  const Wide spanY = static_cast<Wide>(bottom) - top + 1;
  // In a quarter turn i runs along the destination height, so the two spans change places.
  Range i{0, map.xFollowsI ? spanX : spanY};
  Range j{0, map.xFollowsI ? spanY : spanX};
  KeepInside(i, sx, +1, source.GetWidth());
  KeepInside(j, sy, +1, source.GetHeight());
  KeepInside(map.xFollowsI ? i : j, map.xBase, map.xSign, destination.GetWidth());
  KeepInside(map.xFollowsI ? j : i, map.yBase, map.ySign, destination.GetHeight());

  BlitPlan plan;
  // The default plan has zero columns and rows, so Empty() holds and its null pointers need not be
  // read.
  if (i.high <= i.low || j.high <= j.low) return plan;
  const std::ptrdiff_t bpp = destination.GetBytesPerPixel();
  const std::ptrdiff_t stride = destination.GetStride();
  const std::ptrdiff_t stepX = map.xSign * bpp;
  const std::ptrdiff_t stepY = map.ySign * stride;
  plan.destinationStepI = map.xFollowsI ? stepX : stepY;
  plan.destinationStepJ = map.xFollowsI ? stepY : stepX;
  // Clipping may have raised the low ends, so the start is the mapped point of the first kept i
  // and j, not the corner itself.
  const Wide firstX = map.xBase + map.xSign * (map.xFollowsI ? i.low : j.low);
  const Wide firstY = map.yBase + map.ySign * (map.xFollowsI ? j.low : i.low);
  plan.destination = destination.GetPixels() + firstY * stride + firstX * bpp;
  plan.source = source.GetPixels() + (sy + j.low) * source.GetStride() +
                (sx + i.low) * source.GetBytesPerPixel();
  plan.sourceStride = source.GetStride();
  plan.columns = static_cast<int>(i.high - i.low);
  plan.rows = static_cast<int>(j.high - j.low);
  return plan;
}
