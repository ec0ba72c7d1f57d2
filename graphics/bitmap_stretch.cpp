// Nearest-pixel scaling between physical corner pairs.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "graphics/bitmap.h"
#include "graphics/pixel_format.h"
#include "graphics/raster_scope.h"

namespace {

using Wide = long long;

// The defaults form an empty span: last lies before first, which is also how a clipped span shows
// that nothing is left.
struct Span {
  Wide first = 0;
  Wide last = -1;  // inclusive
};

// Sorts the two corners and cuts them to 0 .. extent - 1. With extent 10, corners 12 and -3 give
// 0..9, while 12 and 15 give 12..9, an empty span.
Span ClippedSpan(Wide a, Wide b, int extent) {
  return Span{std::max<Wide>(std::min(a, b), 0), std::min<Wide>(std::max(a, b), extent - 1)};
}

// The 24-bit kernel, in fixed point with 10 fractional bits. Destination rows and columns
// whose source falls beyond the source range keep their pixels.
void StretchFixedPoint(Bitmap& destination, const Bitmap& source, Wide x1, Wide y1, Wide x2,
                       Wide y2, Wide sx1, Wide sy1, Wide sx2, Wide sy2) {
  // Both corners belong to the rectangle, so dw and dh are one less than its pixel counts. They
  // are divisors below, so zero has to leave first.
  const Wide dw = std::llabs(x2 - x1);
  const Wide dh = std::llabs(y2 - y1);
  if (dw == 0 || dh == 0) return;
  // Source 0..9 onto destination 0..19 gives a step of (10 << 10) / 19 = 538; the last column, m =
  // 19, then reads (19 * 538) >> 10 = 9.
  const Wide stepX = ((std::llabs(sx2 - sx1) + 1) << 10) / dw;
  const Wide stepY = ((std::llabs(sy2 - sy1) + 1) << 10) / dh;
  // The spans come back sorted, so swapped corners do not mirror the picture here. The loops below
  // count from the clipped starts on both sides.
  const Span columns = ClippedSpan(x1, x2, destination.GetWidth());
  const Span rows = ClippedSpan(y1, y2, destination.GetHeight());
  const Span sourceColumns = ClippedSpan(sx1, sx2, source.GetWidth());
  const Span sourceRows = ClippedSpan(sy1, sy2, source.GetHeight());
  if (sourceColumns.last < sourceColumns.first || sourceRows.last < sourceRows.first) return;
  for (Wide k = 0; rows.first + k <= rows.last; ++k) {
    const Wide sourceRow = sourceRows.first + ((k * stepY) >> 10);
    // sourceRow does not fall as k grows, so the first row past the end settles all later ones.
    // The column loop breaks for the same reason.
    if (sourceRow > sourceRows.last) break;
    std::uint8_t* d = destination.GetPixels() + (rows.first + k) * destination.GetStride();
    const std::uint8_t* s = source.GetPixels() + sourceRow * source.GetStride();
    for (Wide m = 0; columns.first + m <= columns.last; ++m) {
      const Wide sourceColumn = sourceColumns.first + ((m * stepX) >> 10);
      if (sourceColumn > sourceColumns.last) break;
      std::memcpy(d + (columns.first + m) * 3, s + sourceColumn * 3, 3);
    }
  }
}

// Halves round up: 2.5 gives 3, and -2.5 gives -2.
Wide Nearest(double value) { return static_cast<Wide>(std::floor(value + 0.5)); }

// Steps through one axis of the double-precision walk: calls visit(destination, source) and
// stops once the walk has used up the source or left the destination.
template <typename Visit>
void WalkAxis(Wide destinationStart, Wide sourceStart, double ratio, Wide sourceCount,
              int destinationExtent, Visit visit) {
  // travelled is the exact distance along the source and taken the whole pixels already stepped,
  // so source stays at sourceStart + taken.
  double travelled = 0;
  Wide taken = 0;
  Wide source = sourceStart;
  // A negative start is still walked and left to visit to skip, so travelled advances and the
  // visible part keeps its place in the picture.
  for (Wide destination = destinationStart; destination < destinationExtent; ++destination) {
    visit(destination, source);
    travelled += ratio;
    // With ratio 2.5 and five source pixels, the first step moves source by Nearest(2.5) = 3, so
    // destinations 0 and 1 read sources 0 and 3; travelled is then 5 and the walk stops.
    if (travelled - static_cast<double>(taken) >= 1) {
      source += Nearest(travelled - static_cast<double>(taken));
      taken = Nearest(travelled);
    }
    if (travelled >= static_cast<double>(sourceCount)) break;
  }
}

// The kernels that involve RGB565, walking in double precision with the corners in the
// order given. Pixels outside either bitmap are skipped.
template <typename Dst, typename Src>
void StretchWalk(Bitmap& destination, const Bitmap& source, Wide x1, Wide y1, Wide x2, Wide y2,
                 Wide sx1, Wide sy1, Wide sx2, Wide sy2) {
  // Corners are inclusive, hence the + 1. Reversed corners on either side draw nothing, unlike in
  // the fixed-point kernel, which sorts them.
  const Wide sourceColumns = sx2 - sx1 + 1;
  const Wide sourceRows = sy2 - sy1 + 1;
  if (sourceRows < 1 || sourceColumns < 1 || x2 < x1 || y2 < y1) return;
  const double rx = static_cast<double>(sourceColumns) / static_cast<double>(x2 - x1 + 1);
  const double ry = static_cast<double>(sourceRows) / static_cast<double>(y2 - y1 + 1);
  // The row walk runs a whole column walk for each visited row. A return inside either lambda
  // skips just that row or pixel, and the walk goes on.
  WalkAxis(y1, sy1, ry, sourceRows, destination.GetHeight(), [&](Wide y, Wide sy) {
    if (y < 0 || sy < 0 || sy >= source.GetHeight()) return;
    std::uint8_t* d = destination.GetPixels() + y * destination.GetStride();
    const std::uint8_t* s = source.GetPixels() + sy * source.GetStride();
    WalkAxis(x1, sx1, rx, sourceColumns, destination.GetWidth(), [&](Wide x, Wide sx) {
      if (x < 0 || sx < 0 || sx >= source.GetWidth()) return;
      Dst::Write(d + x * Dst::kBytes, Src::Read(s + sx * Src::kBytes));
    });
  });
}

}  // namespace

// Picks the kernel from the two pixel formats. A null result means no source or a scope that is
// not ready; otherwise pixels_ is returned, even when clipping left nothing to draw.
std::uint8_t* Bitmap::StretchBlit(int x1, int y1, int x2, int y2, Bitmap* source, int sourceX1,
                                  int sourceY1, int sourceX2, int sourceY2) {
  if (source == nullptr) return nullptr;
  RasterScope scope(this, source);
  if (!scope.Ready()) return nullptr;
  // Any format other than PIXEL_BGR24 is handled as RGB565 from here on.
  const bool destination24 = format_ == PIXEL_BGR24;
  const bool source24 = source->GetFormat() == PIXEL_BGR24;
  if (destination24 && source24) {
    StretchFixedPoint(*this, *source, x1, y1, x2, y2, sourceX1, sourceY1, sourceX2, sourceY2);
  } else if (destination24) {
    StretchWalk<Pixel24, Pixel565>(*this, *source, x1, y1, x2, y2, sourceX1, sourceY1, sourceX2,
                                   sourceY2);
  } else if (source24) {
    StretchWalk<Pixel565, Pixel24>(*this, *source, x1, y1, x2, y2, sourceX1, sourceY1, sourceX2,
                                   sourceY2);
  } else {
    StretchWalk<Pixel565, Pixel565>(*this, *source, x1, y1, x2, y2, sourceX1, sourceY1, sourceX2,
                                    sourceY2);
  }
  return pixels_;
}
