/*
 * Converts the 32-bit pixels of a surface to RGB565 words, row by row from the top. Each reads the
 * pixels and passes them, unpacked and with their position, to a converter. Quantise supplies one
 * that handles the key, dithering and rounding, while QuantiseExact supplies one that just cuts
 * off the low bits.
 */
#include "tools/resgen/skins/quantise.h"

#include <algorithm>

namespace skins {
namespace {

struct Rgba {
  std::uint8_t r, g, b, a;
};

// Premultiplied ARGB to straight colour over black (which is what premultiplied already is).
Rgba Unpack(std::uint32_t argb) {
  return {static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
          static_cast<std::uint8_t>(argb), static_cast<std::uint8_t>(argb >> 24)};
}

// Adding half of alpha rounds to nearest: channel 64 at alpha 128 gives (16320 + 64) / 128 = 128.
// The cap matters because dithering can lift a channel above its alpha.
std::uint8_t Unpremultiply(std::uint8_t channel, std::uint8_t alpha) {
  if (alpha == 0) return 0;
  return static_cast<std::uint8_t>(std::min(255, (channel * 255 + alpha / 2) / alpha));
}

// A 4 x 4 Bayer matrix, as offsets in sixteenths of a step around zero.
int BayerOffset(int x, int y) {
  static const int kMatrix[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // The masks repeat the matrix every four pixels. Entries 0 to 15 become the odd numbers -15 to
  // 15, which sum to zero, so the pattern does not shift the average brightness.
  return kMatrix[y & 3][x & 3] * 2 - 15;  // -15 .. 15, in 32nds of a step
}

std::uint8_t Nudge(std::uint8_t channel, int offset, int step) {
  // With step 8 the shift is at most 15 * 8 / 32 = 3, and with step 4 it is 1. Clamping stops dark
  // and bright channels from wrapping round.
  return static_cast<std::uint8_t>(std::clamp(channel + offset * step / 32, 0, 255));
}

template <typename Convert>
std::vector<std::uint16_t> Each(const Surface& surface, Convert convert) {
  cairo_surface_flush(surface.Raw());
  const unsigned char* data = cairo_image_surface_get_data(surface.Raw());
  const int stride = cairo_image_surface_get_stride(surface.Raw());
  std::vector<std::uint16_t> words;
  words.reserve(static_cast<std::size_t>(surface.Width()) * surface.Height());
  for (int y = 0; y < surface.Height(); ++y) {
    // The stride is in bytes and may include padding, so rows are found by it and not by the
    // width.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < surface.Width(); ++x) words.push_back(convert(Unpack(row[x]), x, y));
  }
  return words;
}

}  // namespace

std::uint16_t Nearest565(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  // The cap is needed at the top: red 252 gives 256 / 8 = 32, which would not fit in five bits.
  const int r = std::min(31, (red + 4) / 8);
  const int g = std::min(63, (green + 2) / 4);
  const int b = std::min(31, (blue + 4) / 8);
  return static_cast<std::uint16_t>(r << 11 | g << 5 | b);
}

std::vector<std::uint16_t> Quantise(const Surface& surface, bool keyed, Dither dither) {
  return Each(surface, [keyed, dither](Rgba p, int x, int y) -> std::uint16_t {
    if (keyed && p.a < 128) return kKey565;
    if (dither == Dither::kOrdered) {
      const int offset = BayerOffset(x, y);
      p = {Nudge(p.r, offset, 8), Nudge(p.g, offset, 4), Nudge(p.b, offset, 8), p.a};
    }
    // Keyed pixels that survive are shown at full strength; opaque pictures sit on black.
    const std::uint16_t word =
        keyed ? Nearest565(Unpremultiply(p.r, p.a), Unpremultiply(p.g, p.a), Unpremultiply(p.b, p.a))
              : Nearest565(p.r, p.g, p.b);
    // A colour that happens to round to the key moves one blue level down, to 0xF81E, so it is not
    // taken for a clear pixel.
    return word == kKey565 ? static_cast<std::uint16_t>(kKey565 - 1) : word;
  });
}

std::vector<std::uint16_t> QuantiseExact(const Surface& surface) {
  return Each(surface, [](Rgba p, int, int) -> std::uint16_t {
    return static_cast<std::uint16_t>((p.r >> 3) << 11 | (p.g >> 2) << 5 | (p.b >> 3));
  });
}

}  // namespace skins
