// Solid and translucent fills and the tint, over a logical rectangle.
#include <algorithm>
#include <cstring>

#include "graphics/bitmap.h"
#include "graphics/pixel_format.h"
#include "graphics/raster_scope.h"

namespace {

// Runs op(pixel) over every pixel of the physical rectangle, with the pixel type.
template <typename Op>
void ForEachPixel(const RasterScope& scope, int bytesPerPixel, const PixelRect& area, Op op) {
  // The pixel argument carries only its type, so both formats share this loop, each with its own
  // step and access code fixed at compile time.
  auto walk = [&](auto pixel) {
    using Pixel = decltype(pixel);
    for (int y = area.top; y <= area.bottom; ++y) {
      // The address is taken afresh for each row, so only pixels within a row need to be adjacent.
      std::uint8_t* p = scope.At(area.left, y);
      for (int x = area.left; x <= area.right; ++x, p += Pixel::kBytes) op(pixel, p);
    }
  };
  if (bytesPerPixel == PIXEL_BGR24) {
    walk(Pixel24{});
  } else {
    walk(Pixel565{});
  }
}

}  // namespace

void Bitmap::FillSolid(int left, int top, int right, int bottom, int red, int green, int blue) {
  RasterScope scope(this, nullptr);
  if (!scope.Ready()) return;
  // The rectangle becomes physical here, so the loops below run along memory rows whatever the
  // rotation.
  const PixelRect area = MapLogicalRect(*this, left, top, right, bottom);
  if (area.Empty()) return;
  const Rgb colour{red & 0xFF, green & 0xFF, blue & 0xFF};
  const std::uint16_t word = ToRgb565(colour.red, colour.green, colour.blue);
  // The first row pixel by pixel, the others copies of it.
  const PixelRect firstRow{area.left, area.top, area.right, area.top};
  ForEachPixel(scope, bytesPerPixel_, firstRow, [&](auto pixel, std::uint8_t* p) {
    if constexpr (decltype(pixel)::kBytes == 2) {
      Pixel565::SetWord(p, word);
    } else {
      Pixel24::Write(p, colour);
    }
  });
  // Both edges are inclusive, hence the + 1: columns 2 to 5 at 24 bits are 4 pixels, 12 bytes.
  const std::size_t rowBytes =
      static_cast<std::size_t>(area.right - area.left + 1) * bytesPerPixel_;
  // The first row must be complete by now, since it is the source of each copy; an area one row
  // high skips the loop.
  for (int y = area.top + 1; y <= area.bottom; ++y)
    std::memcpy(scope.At(area.left, y), scope.At(area.left, area.top), rowBytes);
}

void Bitmap::FillTranslucent(int left, int top, int right, int bottom, int red, int green, int blue,
                             int opacity) {
  RasterScope scope(this, nullptr);
  if (!scope.Ready()) return;
  const PixelRect area = MapLogicalRect(*this, left, top, right, bottom);
  if (area.Empty()) return;
  // Keeps both weights, p and 100 - p, from going negative, so a blend stays between fill and
  // destination.
  const int p = std::clamp(opacity, 0, 100);
  Rgb fill{red & 0xFF, green & 0xFF, blue & 0xFF};
  // The fill loses the low bits that RGB565 has no room for before it is weighted, so a red of 255
  // blends as 248.
  if (bytesPerPixel_ == PIXEL_RGB565)
    fill = Rgb{fill.red & 0xF8, fill.green & 0xFC, fill.blue & 0xF8};
  ForEachPixel(scope, bytesPerPixel_, area, [&](auto pixel, std::uint8_t* q) {
    using Pixel = decltype(pixel);
    const Rgb d = Pixel::Read(q);
    // The division truncates: a fill of 200 at 25 percent over 100 gives (5000 + 7500) / 100 =
    // 125. At 0 the component read is written back, at 100 the fill replaces it.
    Pixel::Write(q, Rgb{(fill.red * p + d.red * (100 - p)) / 100,
                        (fill.green * p + d.green * (100 - p)) / 100,
                        (fill.blue * p + d.blue * (100 - p)) / 100});
  });
}

void Bitmap::TintRect(int left, int top, int right, int bottom, int redOffset, int greenOffset,
                      int blueOffset) {
  RasterScope scope(this, nullptr);
  if (!scope.Ready()) return;
  const PixelRect area = MapLogicalRect(*this, left, top, right, bottom);
  if (area.Empty()) return;
  // Offsets beyond a full swing act like a full swing and cannot overflow.
  const int r = std::clamp(redOffset, -255, 255);
  const int g = std::clamp(greenOffset, -255, 255);
  const int b = std::clamp(blueOffset, -255, 255);
  ForEachPixel(scope, bytesPerPixel_, area, [&](auto pixel, std::uint8_t* q) {
    using Pixel = decltype(pixel);
    const Rgb d = Pixel::Read(q);
    // With the offsets limited, the sums passed on lie between -255 and 510; 200 tinted by 100
    // arrives as 300.
    Pixel::Write(
        q, Rgb{ClampComponent(d.red + r), ClampComponent(d.green + g), ClampComponent(d.blue + b)});
  });
}
