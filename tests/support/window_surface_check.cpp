/*
 * Compares the window's surface with a picture pixel by pixel: each window pixel is traced back to
 * the picture pixel it enlarges, whose RGB565 value is looked up in a table of ready window
 * pixels. The table is kept between calls, so the conversion is not repeated for every pixel.
 */
#include "tests/support/window_surface_check.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/linux/panel_enlarge.h"
#include "platform/linux/presenter.h"

namespace test_support {

namespace {

// Every RGB565 value as a pixel of the format, each channel widened with its top bits repeated.
const std::vector<std::uint32_t>& WindowColours(const SDL_PixelFormat& format) {
  // Refilled when a call brings another pixel format; a reference returned earlier then shows the
  // new colours.
  static std::vector<std::uint32_t> colours;
  static std::uint32_t madeFor = SDL_PIXELFORMAT_UNKNOWN;
  if (madeFor == format.format && !colours.empty()) return colours;
  using platform::detail::WidenedChannel;
  colours.resize(0x10000);
  for (std::uint32_t pixel = 0; pixel < colours.size(); ++pixel) {
    colours[pixel] = SDL_MapRGB(&format, WidenedChannel(pixel >> 11, 5),
                                WidenedChannel(pixel >> 5 & 0x3F, 6), WidenedChannel(pixel & 0x1F, 5));
  }
  madeFor = format.format;
  return colours;
}

}  // namespace

int WindowPixelsUnlike(const Picture& picture) {
  SDL_Surface* window = platform::detail::WindowSurface();
  if (window == nullptr || picture.pixels.empty()) return -1;
  const int scale = window->w / Picture::kWidth;
  // The scale comes from the width alone, so the height has to agree with it.
  if (scale < 1 || window->h != Picture::kHeight * scale) return -1;
  const std::vector<std::uint32_t>& colours = WindowColours(*window->format);
  int unlike = 0;
  for (int y = 0; y < window->h; ++y) {
    // Rows lie pitch bytes apart, which can be more than the pixels need, so the step is taken in
    // bytes before the cast.
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(
                                                                 window->pixels) +
                                                             y * window->pitch);
    // At scale 2, window columns 0 and 1 both read picture column 0.
    for (int x = 0; x < window->w; ++x)
      unlike += row[x] != colours[picture.At(x / scale, y / scale)];
  }
  return unlike;
}

}  // namespace test_support
