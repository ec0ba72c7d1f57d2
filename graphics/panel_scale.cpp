/*
 * Scales 16-bit pixels from one row table to another, redrawing just the part that a source
 * rectangle covers. Both scalers turn the inclusive rectangle into a clipped span of destination
 * positions, then walk it and map each position back to the source. The doubling one halves
 * positions; the smooth one works in fixed point, with 1024 as one pixel, and blends four
 * neighbours.
 */
#include "graphics/panel_scale.h"

#include <algorithm>

#include "graphics/pixel_format.h"

namespace {

using Wide = long long;

std::uint16_t WordAt(const std::uint8_t* row, Wide x) { return Pixel565::Word(row + x * 2); }

void SetWordAt(std::uint8_t* row, Wide x, std::uint16_t word) {
  Pixel565::SetWord(row + x * 2, word);
}

bool Usable(const ScaleTarget& destination, const ScaleSource& source) {
  return destination.rows != nullptr && source.rows != nullptr && destination.width > 0 &&
         destination.height > 0 && source.width > 0 && source.height > 0;
}

// The fraction of a fixed-point position, raised through the weight power.
Wide Weight(Wide position, int power) {
  const Wide fraction = position % 1024;
  Wide value = fraction;
  // Each step multiplies by the fraction again, pulling the weight towards zero: position 1536 has
  // the fraction 512, which gives 512 at power 0, 256 at power 1 and 128 at power 2.
  for (int step = 0; step < power; ++step) value = fraction * value / 1024;
  return value;
}

struct ScaleSpan {
  Wide first = 0;
  Wide last = -1;
};

// Destination positions covering source positions low .. high at the factor.
ScaleSpan SpanFor(Wide low, Wide high, Wide factor, int sourceExtent, int destinationExtent) {
  ScaleSpan span{std::max<Wide>(0, low * factor / 1024), high * factor / 1024};
  const Wide whole = sourceExtent * factor / 1024;
  if (whole < span.last) span.last = whole - 1;
  span.last = std::min<Wide>(span.last, destinationExtent - 1);
  return span;
}

}  // namespace

void ScaleDouble565(const ScaleTarget& destination, const ScaleSource& source, int left, int top,
                    int right, int bottom) {
  if (!Usable(destination, source)) return;
  const Wide firstRow = std::max<Wide>(0, 2LL * top);
  // Source row n fills destination rows 2n and 2n + 1, so a bottom of 3 reaches row 7 before
  // clipping.
  const Wide lastRow = std::min(
      {2LL * bottom + 1, 2LL * source.height - 1, static_cast<Wide>(destination.height) - 1});
  const Wide firstColumn = std::max<Wide>(0, 2LL * left);
  const Wide lastColumn =
      std::min({2LL * right + 1, 2LL * source.width - 1, static_cast<Wide>(destination.width) - 1});
  for (Wide y = firstRow; y <= lastRow; ++y) {
    const std::uint8_t* from = source.rows[y / 2];
    std::uint8_t* to = destination.rows[y];
    for (Wide x = firstColumn; x <= lastColumn; ++x) SetWordAt(to, x, WordAt(from, x / 2));
  }
}

void ScaleSmooth565(const ScaleTarget& destination, const ScaleSource& source, int left, int top,
                    int right, int bottom, int weightPower) {
  if (!Usable(destination, source)) return;
  // Destination pixels per source pixel, times 1024: widening 100 pixels to 200 gives 2058, and
  // from that a stepX of 509.
  const Wide fx = (static_cast<Wide>(destination.width) * 1024 + 1023) / source.width;
  const Wide fy = (static_cast<Wide>(destination.height) * 1024 + 1023) / source.height;
  // A source over a thousand times larger than its destination can give a factor of 0, which the
  // divisions below cannot take.
  if (fx <= 0 || fy <= 0) return;
  const Wide stepX = 0x100000 / fx;
  const Wide stepY = 0x100000 / fy;
  const ScaleSpan columns = SpanFor(left, right, fx, source.width, destination.width);
  const ScaleSpan rows = SpanFor(top, bottom, fy, source.height, destination.height);
  for (Wide y = rows.first; y <= rows.last; ++y) {
    const Wide sy = y * stepY;
    const Wide row = sy / 1024;
    // The blend also reads the row below, so a position without one is left as it was.
    if (row + 1 >= source.height) continue;
    const Wide ty = Weight(sy, weightPower);
    const std::uint8_t* upper = source.rows[row];
    const std::uint8_t* lower = source.rows[row + 1];
    std::uint8_t* to = destination.rows[y];
    for (Wide x = columns.first; x <= columns.last; ++x) {
      const Wide sx = x * stepX;
      const Wide column = sx / 1024;
      if (column + 1 >= source.width) continue;
      if (weightPower == -1) {
        SetWordAt(to, x, WordAt(upper, column));
        continue;
      }
      const Wide tx = Weight(sx, weightPower);
      const Wide br = ty * tx / 1024;
      const Wide bl = (1024 - tx) * ty / 1024;
      const Wide tr = (1024 - ty) * tx / 1024;
      // Taking the remainder makes the weights add up to exactly 1024 despite truncation, so four
      // equal components keep their value: tx 256 and ty 512 give br 128, bl 384, tr 128 and tl
      // 384.
      const Wide tl = 1024 - br - bl - tr;
      const Rgb a = FromRgb565(WordAt(upper, column));
      const Rgb b = FromRgb565(WordAt(upper, column + 1));
      const Rgb c = FromRgb565(WordAt(lower, column));
      const Rgb d = FromRgb565(WordAt(lower, column + 1));
      const auto mix = [&](int Rgb::*component) {
        return static_cast<int>((tl * (a.*component) + tr * (b.*component) + bl * (c.*component) +
                                 br * (d.*component)) /
                                1024);
      };
      SetWordAt(to, x, ToRgb565(mix(&Rgb::red), mix(&Rgb::green), mix(&Rgb::blue)));
    }
  }
}
