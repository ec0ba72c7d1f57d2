#pragma once
// Where a blit reads and writes: the source is walked column i, row j from its start, the
// destination follows the rotation. The plan keeps to both bitmaps, so a blit never touches
// memory outside them, and inside them it covers exactly the pixels of the rotation table.
#include <cstddef>
#include <cstdint>

#include "graphics/bitmap.h"

struct BlitPlan {
  std::uint8_t* destination = nullptr;  // the pixel for the first i and j
  const std::uint8_t* source = nullptr;
  std::ptrdiff_t destinationStepI = 0;  // bytes per source column
  std::ptrdiff_t destinationStepJ = 0;  // bytes per source row
  std::ptrdiff_t sourceStride = 0;
  int columns = 0;
  int rows = 0;
  bool Empty() const { return columns <= 0 || rows <= 0; }
};

// The rotation is resolved already (ROT_NONE, 90, -90 or 180); both bitmaps hold pixels.
BlitPlan PlanBlit(const Bitmap& destination, int left, int top, int right, int bottom,
                  const Bitmap& source, int sx, int sy, int rotation);

// Runs op(destination pixel, source pixel) over the plan. When the rotation sends source
// rows down destination columns, bands of source rows are walked column by column, so the
// writes stay within a few cache lines instead of striding over the whole destination.
template <int SourceBytes, typename Op>
void WalkBlit(const BlitPlan& plan, Op op) {
  const auto magnitude = [](std::ptrdiff_t step) { return step < 0 ? -step : step; };
  const bool turned = magnitude(plan.destinationStepI) != SourceBytes &&
                      magnitude(plan.destinationStepJ) < magnitude(plan.destinationStepI);
  if (!turned) {
    for (int j = 0; j < plan.rows; ++j) {
      std::uint8_t* d = plan.destination + j * plan.destinationStepJ;
      const std::uint8_t* s = plan.source + j * plan.sourceStride;
      for (int i = 0; i < plan.columns; ++i, d += plan.destinationStepI, s += SourceBytes) op(d, s);
    }
    return;
  }
  constexpr int kBand = 16;
  for (int band = 0; band < plan.rows; band += kBand) {
    const int end = plan.rows - band < kBand ? plan.rows : band + kBand;
    for (int i = 0; i < plan.columns; ++i) {
      std::uint8_t* d = plan.destination + i * plan.destinationStepI + band * plan.destinationStepJ;
      const std::uint8_t* s = plan.source + band * plan.sourceStride + i * SourceBytes;
      for (int j = band; j < end; ++j, d += plan.destinationStepJ, s += plan.sourceStride) op(d, s);
    }
  }
}
