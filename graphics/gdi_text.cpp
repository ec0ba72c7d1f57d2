#include "graphics/gdi_text.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "graphics/pixel_format.h"
#include "graphics/raster_scope.h"

namespace {

Rgb RgbOf(Colour colour) { return Rgb{RedOf(colour), GreenOf(colour), BlueOf(colour)}; }

int Mix(int destination, int source, int opacity) {
  return (destination * (100 - opacity) + source * opacity) / 100;
}

Rgb Mix(Rgb destination, Rgb source, int opacity) {
  return Rgb{Mix(destination.red, source.red, opacity),
             Mix(destination.green, source.green, opacity),
             Mix(destination.blue, source.blue, opacity)};
}

// The part of the text rectangle that lies inside the destination, top row first.
struct TextLayer {
  PixelRect area;  // in destination coordinates
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  const std::uint8_t* At(int x, int y) const {
    return pixels.data() +
           (static_cast<std::size_t>(y - area.top) * width + (x - area.left)) * 3;
  }
};

// Blends the layer into the destination: a pixel of the layer's background colour takes the
// style's background colour and opacity, any other the text opacity.
template <typename Format>
void Blend(const RasterScope& scope, const TextLayer& layer, const TextStyle& style,
           Colour layerBackground) {
  const bool hasBackground = style.backgroundColour != kNoTextBackground;
  const Rgb back = RgbOf(layerBackground);
  for (int y = layer.area.top; y <= layer.area.bottom; ++y) {
    for (int x = layer.area.left; x <= layer.area.right; ++x) {
      Rgb source = Pixel24::Read(layer.At(x, y));
      const bool isBackground = hasBackground && source.red == back.red &&
                                source.green == back.green && source.blue == back.blue;
      if (isBackground) source = RgbOf(style.backgroundColour);
      const int opacity = isBackground ? style.backgroundOpacity : style.textOpacity;
      if (Format::kBytes == 2) {
        source = Rgb{source.red & 0xF8, source.green & 0xFC, source.blue & 0xF8};
      }
      std::uint8_t* pixel = scope.At(x, y);
      Format::Write(pixel, Mix(Format::Read(pixel), source, opacity));
    }
  }
}

// Far beyond any screen; keeps the rectangle arithmetic from overflowing.
constexpr long long kMaxTextExtent = 1 << 20;

}  // namespace

int DrawTextGdi(Bitmap& destination, int left, int top, int right, int bottom,
                const char16_t* text, unsigned format, const TextStyle& style,
                const platform::Font* font) {
  if (text == nullptr || right < left || bottom < top ||
      static_cast<long long>(right) - left >= kMaxTextExtent ||
      static_cast<long long>(bottom) - top >= kMaxTextExtent) {
    return 0;
  }
  // The layer's background must differ from the text, or text in the background's own
  // colour (white on a see-through white background) would blend as background.
  const bool backgroundIsText =
      (style.backgroundColour & 0x00FFFFFF) == (style.textColour & 0x00FFFFFF);
  const Colour background = style.backgroundColour == kNoTextBackground || backgroundIsText
                                ? (~style.textColour & 0x00FFFFFF)
                                : style.backgroundColour;
  // Only the part inside the destination is rendered and blended; the text is still laid
  // out in the whole rectangle.
  TextLayer layer;
  layer.area = PixelRect{std::max(left, 0), std::max(top, 0),
                         std::min(right, destination.GetWidth() - 1),
                         std::min(bottom, destination.GetHeight() - 1)};
  if (!layer.area.Empty()) {
    layer.width = layer.area.right - layer.area.left + 1;
    layer.height = layer.area.bottom - layer.area.top + 1;
  }
  layer.pixels.resize(static_cast<std::size_t>(layer.width) * layer.height * 3);
  for (std::size_t k = 0; k < layer.pixels.size(); k += 3) {
    Pixel24::Write(&layer.pixels[k], RgbOf(background));
  }

  // The text rectangle is exclusive, so the text keeps clear of the last column and row.
  const int x0 = left - layer.area.left;
  const int y0 = top - layer.area.top;
  const platform::PixelLayer24 target{layer.pixels.data(), layer.width, layer.height,
                                      layer.width * 3};
  const int height = platform::DrawText(target, font, std::u16string_view(text),
                                        {x0, y0, x0 + (right - left), y0 + (bottom - top)},
                                        format, style.textColour, background);
  if (layer.area.Empty()) return height;
  const RasterScope scope(&destination, nullptr);
  if (!scope.Ready()) return height;
  if (destination.GetBytesPerPixel() == PIXEL_RGB565) {
    Blend<Pixel565>(scope, layer, style, background);
  } else {
    Blend<Pixel24>(scope, layer, style, background);
  }
  return height;
}

bool MeasureGdiText(const platform::Font* font, const char16_t* text, int length, int& width,
                    int& height) {
  if (text == nullptr || length < 0) return false;
  return platform::MeasureText(font, std::u16string_view(text, static_cast<std::size_t>(length)),
                               width, height);
}
