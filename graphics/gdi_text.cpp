#include "graphics/gdi_text.h"

#include <algorithm>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "graphics/keyed_rows.h"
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
  const std::uint8_t* pixels = nullptr;

  const std::uint8_t* At(int x, int y) const {
    return pixels + (static_cast<std::size_t>(y - area.top) * width + (x - area.left)) * 3;
  }
};

// Text rendered on its layer, and the height DrawText gave.
struct RenderedText {
  std::vector<std::uint8_t> pixels;
  int height = 0;
};

// The text drawn on a layer of its background, placed as (x0, y0) of the layer says.
void Render(RenderedText& rendered, const TextLayer& layer, int x0, int y0, int width, int height,
            const char16_t* text, unsigned format, const TextStyle& style, Colour background,
            const platform::Font* font) {
  rendered.pixels.resize(static_cast<std::size_t>(layer.width) * layer.height * 3);
  for (std::size_t k = 0; k < rendered.pixels.size(); k += 3)
    Pixel24::Write(&rendered.pixels[k], RgbOf(background));
  const platform::PixelLayer24 target{rendered.pixels.data(), layer.width, layer.height,
                                      layer.width * 3};
  rendered.height = platform::DrawText(target, font, std::u16string_view(text),
                                       {x0, y0, x0 + width, y0 + height}, format,
                                       style.textColour, background);
}

// What a whole text rectangle's rendering depends on.
struct RenderKey {
  std::u16string text;
  std::uint64_t font = 0;
  int width = 0;
  int height = 0;
  unsigned format = 0;
  Colour textColour = 0;
  Colour background = 0;
  bool operator==(const RenderKey&) const = default;
};

struct RenderKeyHash {
  std::size_t operator()(const RenderKey& key) const {
    std::size_t hash = std::hash<std::u16string>{}(key.text);
    for (const std::uint64_t part :
         {key.font, std::uint64_t(key.width), std::uint64_t(key.height), std::uint64_t(key.format),
          std::uint64_t(key.textColour), std::uint64_t(key.background)})
      hash = (hash ^ part) * 0x100000001B3ull;
    return hash;
  }
};

// Short texts rendered lately, kept for their next draw: text boxes draw each character on
// its own, again at every repaint, and a rendering depends on nothing but its key. One store
// per thread, as each bitmap is drawn on by one thread.
class RenderedTexts {
 public:
  static constexpr std::size_t kLongestKept = 64;

  const RenderedText* Find(const RenderKey& key) const {
    const auto found = texts_.find(key);
    return found != texts_.end() ? &found->second : nullptr;
  }
  RenderedText& Keep(const RenderKey& key) {
    if (order_.size() == kKept) {
      texts_.erase(order_.front());
      order_.pop_front();
    }
    order_.push_back(key);
    return texts_[key];
  }

 private:
  static constexpr std::size_t kKept = 1024;
  std::unordered_map<RenderKey, RenderedText, RenderKeyHash> texts_;
  std::deque<RenderKey> order_;
};

// Opaque text over a see-through background, the usual case, is a keyed copy of the layer with
// its background colour as the key; false where the machine has no vectors for that.
bool CopyOpaqueText24(const RasterScope& scope, const TextLayer& layer, Colour layerBackground,
                      std::ptrdiff_t destinationStride) {
  const KeyedRows24 rows{scope.At(layer.area.left, layer.area.top), destinationStride,
                         layer.pixels, static_cast<std::ptrdiff_t>(layer.width) * 3, layer.width,
                         layer.height};
  return CopyRowsKeyed24(rows, KeyColour24{static_cast<std::uint8_t>(BlueOf(layerBackground)),
                                           static_cast<std::uint8_t>(GreenOf(layerBackground)),
                                           static_cast<std::uint8_t>(RedOf(layerBackground))});
}

// Blends the layer into the destination: a pixel of the layer's background colour takes the
// style's background colour and opacity, any other the text opacity.
template <typename Format>
void Blend(const RasterScope& scope, const TextLayer& layer, const TextStyle& style,
           Colour layerBackground, std::ptrdiff_t destinationStride) {
  const bool hasBackground = style.backgroundColour != kNoTextBackground;
  if (Format::kBytes == 3 && hasBackground && style.textOpacity == 100 &&
      style.backgroundOpacity == 0 &&
      CopyOpaqueText24(scope, layer, layerBackground, destinationStride))
    return;
  const Rgb back = RgbOf(layerBackground);
  for (int y = layer.area.top; y <= layer.area.bottom; ++y) {
    for (int x = layer.area.left; x <= layer.area.right; ++x) {
      Rgb source = Pixel24::Read(layer.At(x, y));
      const bool isBackground = hasBackground && source.red == back.red &&
                                source.green == back.green && source.blue == back.blue;
      if (isBackground) source = RgbOf(style.backgroundColour);
      const int opacity = isBackground ? style.backgroundOpacity : style.textOpacity;
      // A see-through pixel leaves the destination, an opaque one replaces it.
      if (opacity == 0) continue;
      if (Format::kBytes == 2) {
        source = Rgb{source.red & 0xF8, source.green & 0xFC, source.blue & 0xF8};
      }
      std::uint8_t* pixel = scope.At(x, y);
      Format::Write(pixel, opacity == 100 ? source : Mix(Format::Read(pixel), source, opacity));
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
  // The text rectangle is exclusive, so the text keeps clear of the last column and row.
  const int x0 = left - layer.area.left;
  const int y0 = top - layer.area.top;
  const auto render = [&](RenderedText& into) {
    Render(into, layer, x0, y0, right - left, bottom - top, text, format, style, background, font);
  };
  thread_local RenderedTexts kept;
  thread_local RenderedText scratch;
  const RenderedText* rendered = &scratch;
  const std::u16string_view whole(text);
  if (x0 == 0 && y0 == 0 && layer.width == right - left + 1 && layer.height == bottom - top + 1 &&
      whole.size() <= RenderedTexts::kLongestKept) {
    const RenderKey key{std::u16string(whole), platform::FontSerial(font), layer.width,
                        layer.height, format, style.textColour, background};
    rendered = kept.Find(key);
    if (rendered == nullptr) {
      RenderedText& made = kept.Keep(key);
      render(made);
      rendered = &made;
    }
  } else {
    render(scratch);
  }
  const int height = rendered->height;
  layer.pixels = rendered->pixels.data();
  if (layer.area.Empty()) return height;
  const RasterScope scope(&destination, nullptr);
  if (!scope.Ready()) return height;
  if (destination.GetBytesPerPixel() == PIXEL_RGB565) {
    Blend<Pixel565>(scope, layer, style, background, destination.GetStride());
  } else {
    Blend<Pixel24>(scope, layer, style, background, destination.GetStride());
  }
  return height;
}

bool MeasureGdiText(const platform::Font* font, const char16_t* text, int length, int& width,
                    int& height) {
  if (text == nullptr || length < 0) return false;
  return platform::MeasureText(font, std::u16string_view(text, static_cast<std::size_t>(length)),
                               width, height);
}
