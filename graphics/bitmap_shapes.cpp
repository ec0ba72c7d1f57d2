// Lines, rectangle outlines and the ellipse outline, in logical coordinates.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "graphics/bitmap.h"
#include "graphics/pixel_format.h"
#include "graphics/raster_scope.h"

namespace {

using Wide = long long;
__extension__ typedef __int128 Huge;

// The line walk: n + 1 plots from (x1, y1), the first point twice, each axis stepping when
// its error term passes n. Point p is computed directly, so a line reaching far outside
// the bitmap only visits the points that can land in the window.
class LineWalk {
 public:
  LineWalk(int x1, int y1, int x2, int y2)
      : x1_(x1),
        y1_(y1),
        ax_(std::llabs(static_cast<Wide>(x2) - x1) + 1),
        ay_(std::llabs(static_cast<Wide>(y2) - y1) + 1),
        n_(std::max(ax_, ay_)),
        stepX_(x2 < x1 ? -1 : 1),
        stepY_(y2 < y1 ? -1 : 1) {}

  Wide Count() const { return n_ + 1; }
  Wide X(Wide p) const { return x1_ + stepX_ * Moves(p, ax_); }
  Wide Y(Wide p) const { return y1_ + stepY_ * Moves(p, ay_); }

  // Calls plot(x, y) for every point p whose x lies in low..high-x and y in low..high-y.
  template <typename Plot>
  void Visit(Wide lowX, Wide highX, Wide lowY, Wide highY, Plot plot) const {
    const Wide first =
        std::max(Entry(lowX, highX, stepX_, true), Entry(lowY, highY, stepY_, false));
    const Wide end = std::min(Exit(lowX, highX, stepX_, true), Exit(lowY, highY, stepY_, false));
    for (Wide p = first; p < end; ++p) plot(static_cast<int>(X(p)), static_cast<int>(Y(p)));
  }

 private:
  // Steps taken along an axis by the time point p is plotted.
  Wide Moves(Wide p, Wide a) const {
    return p == 0 ? 0 : static_cast<Wide>((static_cast<Huge>(p) * a - 1) / n_);
  }
  Wide Coordinate(Wide p, bool isX) const { return isX ? X(p) : Y(p); }

  // The first p for which pred holds, pred being false then true over 0 .. Count().
  template <typename Pred>
  Wide FirstWhere(Pred pred) const {
    Wide low = 0, high = Count();
    while (low < high) {
      const Wide middle = low + (high - low) / 2;
      if (pred(middle)) {
        high = middle;
      } else {
        low = middle + 1;
      }
    }
    return low;
  }
  Wide Entry(Wide low, Wide high, int step, bool isX) const {
    return FirstWhere([&](Wide p) {
      const Wide c = Coordinate(p, isX);
      return step > 0 ? c >= low : c <= high;
    });
  }
  Wide Exit(Wide low, Wide high, int step, bool isX) const {
    return FirstWhere([&](Wide p) {
      const Wide c = Coordinate(p, isX);
      return step > 0 ? c > high : c < low;
    });
  }

  Wide x1_, y1_, ax_, ay_, n_;
  int stepX_, stepY_;
};

void Plot(const RasterScope& scope, int bytesPerPixel, int x, int y, const Rgb& colour) {
  std::uint8_t* p = scope.LogicalPixel(x, y);
  if (p == nullptr) return;
  if (bytesPerPixel == PIXEL_BGR24) {
    Pixel24::Write(p, colour);
  } else {
    Pixel565::Write(p, colour);
  }
}

Rgb ColourOf(int red, int green, int blue) { return Rgb{red & 0xFF, green & 0xFF, blue & 0xFF}; }

}  // namespace

void Bitmap::DrawLine(int x1, int y1, int x2, int y2, int red, int green, int blue) {
  RasterScope scope(this, nullptr);
  if (!scope.Ready()) return;
  const Rgb colour = ColourOf(red, green, blue);
  LineWalk(x1, y1, x2, y2)
      .Visit(0, GetLogicalWidth() - 1, 0, GetLogicalHeight() - 1,
             [&](int x, int y) { Plot(scope, bytesPerPixel_, x, y, colour); });
}

void Bitmap::DrawThickLine(int penWidth, int x1, int y1, int x2, int y2, int red, int green,
                           int blue) {
  if (penWidth <= 0) return;
  const int right = GetLogicalWidth() - 1;
  const int bottom = GetLogicalHeight() - 1;
  const Wide reach = static_cast<Wide>(penWidth) - 1;
  LineWalk(x1, y1, x2, y2).Visit(-reach, right, -reach, bottom, [&](int x, int y) {
    FillSolid(x, y, static_cast<int>(std::min<Wide>(x + reach, right)),
              static_cast<int>(std::min<Wide>(y + reach, bottom)), red, green, blue);
  });
}

void Bitmap::DrawRect(int left, int top, int right, int bottom, int red, int green, int blue) {
  DrawLine(left, top, right, top, red, green, blue);
  DrawLine(left, top + 1, left, bottom - 1, red, green, blue);
  DrawLine(right, top + 1, right, bottom - 1, red, green, blue);
  DrawLine(left, bottom, right, bottom, red, green, blue);
}

void Bitmap::DrawFilledRect(int left, int top, int right, int bottom, Colour border, Colour fill) {
  FillSolid(left + 1, top + 1, right - 1, bottom - 1, RedOf(fill), GreenOf(fill), BlueOf(fill));
  DrawRect(left, top, right, bottom, RedOf(border), GreenOf(border), BlueOf(border));
}

void Bitmap::DrawEllipse(int x1, int y1, int x2, int y2, int red, int green, int blue) {
  const Wide rx = (std::llabs(static_cast<Wide>(x2) - x1) + 1) / 2;
  const Wide ry = (std::llabs(static_cast<Wide>(y2) - y1) + 1) / 2;
  // Far larger than any bitmap: not worth walking.
  constexpr Wide kLargest = 1 << 16;
  if (rx > kLargest || ry > kLargest) return;
  RasterScope scope(this, nullptr);
  if (!scope.Ready()) return;
  const Wide cx = std::min(x1, x2) + rx;
  const Wide cy = std::min(y1, y2) + ry;
  const Rgb colour = ColourOf(red, green, blue);
  auto plot4 = [&](Wide x, Wide y) {
    const Wide xs[2] = {cx + x, cx - x};
    const Wide ys[2] = {cy + y, cy - y};
    for (Wide px : xs)
      for (Wide py : ys)
        Plot(scope, bytesPerPixel_, static_cast<int>(px), static_cast<int>(py), colour);
  };
  const Wide rx2 = rx * rx;
  const Wide ry2 = ry * ry;
  if (rx2 + ry2 == 0) {
    plot4(0, 0);
    return;
  }
  // Decision terms are scaled by 4 to stay in integers.
  const Wide xLimit =
      static_cast<Wide>(static_cast<double>(rx2) / std::sqrt(static_cast<double>(rx2 + ry2)));
  Wide x = 0;
  Wide y = ry;
  Wide d = 4 * ry2 - 4 * rx2 * ry + rx2;
  while (x <= xLimit) {
    plot4(x, y);
    ++x;
    if (d < 0) {
      d += 4 * ry2 * (2 * x + 1);
    } else {
      --y;
      d += 4 * ry2 * (2 * x + 1) - 8 * rx2 * y;
    }
  }
  // From here on y steps down to the axis.
  d = ry2 * (2 * x + 1) * (2 * x + 1) + 4 * rx2 * (y - 1) * (y - 1) - 4 * rx2 * ry2;
  while (y >= 0) {
    plot4(x, y);
    --y;
    if (d > 0) {
      d += 4 * rx2 - 8 * rx2 * y;
    } else {
      ++x;
      d += 8 * ry2 * x - 8 * rx2 * y + 4 * rx2;
    }
  }
}
