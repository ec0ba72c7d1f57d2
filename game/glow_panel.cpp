/*
 * Computes a framed panel in memory and draws it through a temporary bitmap. GradientFill paints
 * rings from the outer colour towards the inner, darkens the top corners, completes one row below
 * the frame, then copies finished rows for the rest. The order matters, because the copies carry
 * the frame's sides down and the darkened corners to the bottom. PanelBuffer borrows the pixels
 * and leaves it to the loops to keep rows and columns in range.
 */
#include "game/glow_panel.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "graphics/canvas.h"

namespace game {
namespace {

constexpr int kBytesPerPixel = 3;

// Channels in the buffer's order: blue, green, red.
using Channels = std::array<int, 3>;

Channels ChannelsOf(Colour colour) { return {BlueOf(colour), GreenOf(colour), RedOf(colour)}; }

// The fraction bent by the curve; a curve of 1 keeps it straight.
double Shape(double t, int curve) { return t / ((1.0 - curve) * t + curve); }

class PanelBuffer {
 public:
  PanelBuffer(std::uint8_t* pixels, int width) : pixels_(pixels), width_(width) {}

  std::uint8_t* At(int row, int column) const {
    return pixels_ + (static_cast<std::size_t>(row) * width_ + column) * kBytesPerPixel;
  }
  void Set(int row, int column, const Channels& colour) const {
    std::uint8_t* pixel = At(row, column);
    for (int c = 0; c < 3; ++c) pixel[c] = static_cast<std::uint8_t>(colour[c]);
  }
  void SetSpan(int row, int from, int to, const Channels& colour) const {
    for (int column = from; column <= to; ++column) Set(row, column, colour);
  }
  // Adds the raise to each channel, truncated and kept within a byte.
  void Raise(int row, int column, const std::array<double, 3>& raise) const {
    std::uint8_t* pixel = At(row, column);
    for (int c = 0; c < 3; ++c) {
      pixel[c] = static_cast<std::uint8_t>(std::clamp(static_cast<int>(pixel[c] + raise[c]), 0, 255));
    }
  }
  void CopyRow(int from, int to) const {
    std::memcpy(At(to, 0), At(from, 0), static_cast<std::size_t>(width_) * kBytesPerPixel);
  }

 private:
  std::uint8_t* pixels_;
  int width_;
};

// Ring i is an upside-down U: row i, then a column on each side down to row thickness. That last
// row lies just below the frame and is included because GradientFill copies it, sides and all,
// downwards.
void FillRings(const PanelBuffer& buffer, int width, int height, const Channels& outer,
               const Channels& diff, int thickness, int curve) {
  for (int i = 0; i < thickness; ++i) {
    // With the default colours, thickness 3 and curve 1, k is 0, 1/3 and 2/3, so green goes 88,
    // 117, 146 before the inner 176. A curve of 2 would bend 1/2 to 1/3.
    const double k = Shape(static_cast<double>(i) / thickness, curve);
    Channels ring{};
    for (int c = 0; c < 3; ++c) ring[c] = static_cast<int>(outer[c] - diff[c] * k);
    if (i < height) buffer.SetSpan(i, i, width - 1 - i, ring);
    for (int row = i; row <= thickness && row < height; ++row) {
      if (i < width) buffer.Set(row, i, ring);
      if (width - 1 - i >= 0) buffer.Set(row, width - 1 - i, ring);
    }
  }
}

// Each pixel of the two top corner squares is darkened once, most at the very corner.
void DarkenCorners(const PanelBuffer& buffer, int width, int height, const Channels& diff,
                   int thickness, int curve) {
  for (int i = 0; i < thickness && i < height; ++i) {
    // e is 1 at the corner and falls inwards. diff is negative where the outer channel is the
    // lower, so the raise darkens: the default green of 88 at the very corner takes -44 and ends
    // at 44.
    const double e = Shape(static_cast<double>(thickness - i) / thickness, curve);
    std::array<double, 3> raise{};
    for (int c = 0; c < 3; ++c) raise[c] = (diff[c] / 2) * e;
    for (int column = 0; column <= i && column < width; ++column) {
      buffer.Raise(i, column, raise);
      // In a narrow panel this test keeps the mirrored pixel off the columns just darkened from
      // the left in this row.
      if (width - 1 - column > i) buffer.Raise(i, width - 1 - column, raise);
    }
    if (i == 0 || i >= width) continue;
    // Row i already holds the pixel where the two meet, so the column stops one short; together
    // they form an L round the smaller square.
    for (int row = 0; row < i; ++row) {
      buffer.Raise(row, i, raise);
      if (width - 1 - i > i) buffer.Raise(row, width - 1 - i, raise);
    }
  }
}

}  // namespace

void GradientFill(std::uint8_t* pixels, int width, int height, Colour inner, Colour outer,
                  int thickness, int curve) {
  if (pixels == nullptr || curve < 0 || width <= 0 || height <= 0) return;
  const PanelBuffer buffer(pixels, width);
  const Channels innerChannels = ChannelsOf(inner);
  const Channels outerChannels = ChannelsOf(outer);
  Channels diff{};
  for (int c = 0; c < 3; ++c) diff[c] = outerChannels[c] - innerChannels[c];
  if (thickness > 0) {
    FillRings(buffer, width, height, outerChannels, diff, thickness, curve);
    DarkenCorners(buffer, width, height, diff, thickness, curve);
  }
  const int n = std::max(thickness, 0);
  if (n < width - n && n < height) buffer.SetSpan(n, n, width - 1 - n, innerChannels);
  // With height 10 and thickness 3, row 3 is copied to rows 4 to 6, then rows 0 to 2 go to rows 9
  // to 7.
  for (int row = n + 1; row < height - n; ++row) buffer.CopyRow(n, row);
  // The bottom mirrors the top; a panel lower than its frame keeps what the rings drew.
  for (int i = 0; i < n && height - 1 - i > i; ++i) buffer.CopyRow(i, height - 1 - i);
}

void DrawGlowPanel(Canvas* canvas, int x, int y, int width, int height,
                   const GlowParameters& glow, std::int32_t colourKey, int opacity) {
  if (canvas == nullptr || width <= 0 || height <= 0) return;
  Bitmap panel;
  std::uint8_t* pixels = panel.Create(width, height, PIXEL_BGR24, ROT_NONE, false);
  if (pixels == nullptr) return;
  std::memset(pixels, 0, static_cast<std::size_t>(width) * height * kBytesPerPixel);
  GradientFill(pixels, width, height, static_cast<Colour>(glow.innerColour),
               static_cast<Colour>(glow.outerColour), glow.thickness, glow.curve);
  canvas->DrawBitmap(x, y, width, height, &panel, 0, 0, colourKey, opacity, ROT_NONE);
}

}  // namespace game
