#include "platform/linux/presenter.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/clock.h"
#include "platform/window.h"

namespace platform {

void PanelToLandscape(const std::uint16_t* panel, std::uint16_t* landscape) {
  constexpr int kWide = kPanelHeight;
  constexpr int kHigh = kPanelWidth;
  for (int y = 0; y < kHigh; ++y) {
    for (int x = 0; x < kWide; ++x)
      landscape[y * kWide + x] = panel[(kWide - 1 - x) * kPanelWidth + y];
  }
}

namespace detail {
namespace {

constexpr std::uint32_t kFrameInterval = 16;
constexpr int kWide = kPanelHeight;
constexpr int kHigh = kPanelWidth;
constexpr int kLargestScale = 8;

// The part of the landscape picture that changed, inclusive; empty when left > right.
struct Area {
  int left = 0;
  int top = 0;
  int right = -1;
  int bottom = -1;

  bool Empty() const { return left > right; }
};

// RGB565 values as pixels of the texture's format. Each channel converts on its own, so three
// small tables stay in the first-level cache where one of every value would not.
struct ColourTable {
  std::array<std::uint32_t, 32> red{};
  std::array<std::uint32_t, 64> green{};
  std::array<std::uint32_t, 32> blue{};

  std::uint32_t Of(std::uint16_t pixel) const {
    return red[pixel >> 11] | green[(pixel >> 5) & 0x3F] | blue[pixel & 0x1F];
  }
};

// The window's picture is built here at window size, a whole factor up from the panel, so
// that a frame costs in proportion to what changed and the renderer never has to scale.
struct Presenter {
  const std::uint16_t* panel = nullptr;
  bool dirty = false;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  // The software renderer keeps its window surface between frames, so only the changed part
  // needs copying; other renderers start every frame from a cleared back buffer.
  bool keepsBackBuffer = false;
  // The texture has never been filled: the next present converts the whole panel.
  bool textureStale = true;
  int scale = 1;
  std::uint32_t lastPresent = 0;
  std::uint32_t presented = 0;
  // The panel as last shown, to find what changed since.
  std::array<std::uint16_t, kPanelWidth * kPanelHeight> shown{};
  ColourTable colours;
};

Presenter& State() {
  static Presenter presenter;
  return presenter;
}

// Rows are compared four pixels at a time; the rows differ somewhere.
int FirstDifference(const std::uint16_t* now, const std::uint16_t* before) {
  int i = 0;
  for (; i + 4 <= kPanelWidth; i += 4) {
    if (std::memcmp(now + i, before + i, 8) != 0) break;
  }
  while (now[i] == before[i]) ++i;
  return i;
}

int LastDifference(const std::uint16_t* now, const std::uint16_t* before) {
  int i = kPanelWidth;
  for (; i >= 4; i -= 4) {
    if (std::memcmp(now + i - 4, before + i - 4, 8) != 0) break;
  }
  --i;
  while (now[i] == before[i]) --i;
  return i;
}

// Panel row r is landscape column kWide - 1 - r and panel column c is landscape row c.
Area ChangedArea(const std::uint16_t* panel, const std::uint16_t* shown) {
  Area area{kWide, kHigh, -1, -1};
  for (int row = 0; row < kPanelHeight; ++row) {
    const std::uint16_t* now = panel + row * kPanelWidth;
    const std::uint16_t* before = shown + row * kPanelWidth;
    if (std::memcmp(now, before, kPanelWidth * sizeof(std::uint16_t)) == 0) continue;
    const int first = FirstDifference(now, before);
    const int last = LastDifference(now, before);
    const int x = kWide - 1 - row;
    area.left = std::min(area.left, x);
    area.right = std::max(area.right, x);
    area.top = std::min(area.top, first);
    area.bottom = std::max(area.bottom, last);
  }
  return area;
}

// Writes the area of the landscape picture, enlarged, into the locked texture rectangle. The
// factor is a constant so the pixel loop unrolls.
template <int S>
void EnlargeBy(const Presenter& p, const Area& area, std::uint8_t* pixels, int pitch) {
  for (int y = area.top; y <= area.bottom; ++y) {
    std::uint8_t* first = pixels + (y - area.top) * S * pitch;
    auto* o = reinterpret_cast<std::uint32_t*>(first);
    for (int x = area.left; x <= area.right; ++x) {
      const std::uint32_t colour = p.colours.Of(p.panel[(kWide - 1 - x) * kPanelWidth + y]);
      for (int i = 0; i < S; ++i) *o++ = colour;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(area.right - area.left + 1) * S * 4;
    for (int i = 1; i < S; ++i) std::memcpy(first + i * pitch, first, rowBytes);
  }
}

template <int S = 1>
void Enlarge(const Presenter& p, const Area& area, std::uint8_t* pixels, int pitch) {
  if constexpr (S < kLargestScale) {
    if (p.scale != S) return Enlarge<S + 1>(p, area, pixels, pitch);
  }
  EnlargeBy<S>(p, area, pixels, pitch);
}

void RememberShown(Presenter& p, const Area& area) {
  for (int x = area.left; x <= area.right; ++x) {
    const int row = (kWide - 1 - x) * kPanelWidth + area.top;
    std::memcpy(&p.shown[row], p.panel + row, (area.bottom - area.top + 1) * sizeof(std::uint16_t));
  }
}

// The area's place in the window.
SDL_Rect WindowRect(const Presenter& p, const Area& area) {
  return SDL_Rect{area.left * p.scale, area.top * p.scale, (area.right - area.left + 1) * p.scale,
                  (area.bottom - area.top + 1) * p.scale};
}

bool UpdateTexture(Presenter& p, const Area& area) {
  const SDL_Rect rect = WindowRect(p, area);
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(p.texture, &rect, &pixels, &pitch) != 0) return false;
  Enlarge(p, area, static_cast<std::uint8_t*>(pixels), pitch);
  SDL_UnlockTexture(p.texture);
  return true;
}

// A window of another size than the picture (a desktop that resized it) gets the whole
// picture stretched onto a fresh surface.
bool OutputMatchesTexture(const Presenter& p) {
  int width = 0;
  int height = 0;
  return SDL_GetRendererOutputSize(p.renderer, &width, &height) == 0 && width == kWide * p.scale &&
         height == kHigh * p.scale;
}

void Present() {
  Presenter& p = State();
  if (p.texture == nullptr || p.panel == nullptr || !p.dirty) return;
  p.dirty = false;
  Area area = p.textureStale ? Area{0, 0, kWide - 1, kHigh - 1}
                             : ChangedArea(p.panel, p.shown.data());
  if (!area.Empty() && UpdateTexture(p, area)) {
    p.textureStale = false;
    RememberShown(p, area);
  } else {
    area = Area{};
  }
  if (p.keepsBackBuffer && OutputMatchesTexture(p)) {
    if (!area.Empty()) {
      const SDL_Rect rect = WindowRect(p, area);
      SDL_RenderCopy(p.renderer, p.texture, &rect, &rect);
    }
  } else {
    SDL_RenderClear(p.renderer);
    SDL_RenderCopy(p.renderer, p.texture, nullptr, nullptr);
  }
  SDL_RenderPresent(p.renderer);
  p.lastPresent = GetTickCount();
  ++p.presented;
}

// The table comes from SDL's own blit, scaled or not as the window is, which converts
// colours slightly differently in each case: every pixel of the window stays as it was when
// SDL enlarged the panel itself.
bool ConvertColours(std::uint32_t format, int scale, ColourTable* table) {
  constexpr int kCount = 32 + 64 + 32;
  const int step = scale == 1 ? 1 : 2;
  SDL_Surface* primaries = SDL_CreateRGBSurfaceWithFormat(0, kCount, 1, 16, SDL_PIXELFORMAT_RGB565);
  SDL_Surface* converted = SDL_CreateRGBSurfaceWithFormat(0, step * kCount, step, 32, format);
  bool done = false;
  if (primaries != nullptr && converted != nullptr) {
    auto* in = static_cast<std::uint16_t*>(primaries->pixels);
    for (int v = 0; v < 32; ++v) in[v] = static_cast<std::uint16_t>(v << 11);
    for (int v = 0; v < 64; ++v) in[32 + v] = static_cast<std::uint16_t>(v << 5);
    for (int v = 0; v < 32; ++v) in[96 + v] = static_cast<std::uint16_t>(v);
    SDL_SetSurfaceBlendMode(primaries, SDL_BLENDMODE_NONE);
    if (SDL_BlitScaled(primaries, nullptr, converted, nullptr) == 0) {
      const auto* out = static_cast<const std::uint32_t*>(converted->pixels);
      for (int v = 0; v < 32; ++v) table->red[v] = out[step * v];
      for (int v = 0; v < 64; ++v) table->green[v] = out[step * (32 + v)];
      for (int v = 0; v < 32; ++v) table->blue[v] = out[step * (96 + v)];
      done = true;
    }
  }
  SDL_FreeSurface(converted);
  SDL_FreeSurface(primaries);
  return done;
}

}  // namespace

}  // namespace detail

void AttachPanel(const std::uint16_t* pixels) {
  detail::State().panel = pixels;
  detail::State().dirty = pixels != nullptr;
  detail::State().textureStale = true;
}

std::uint32_t PresentedFrameCount() { return detail::State().presented; }

const std::uint16_t* AttachedPanel() { return detail::State().panel; }

void MarkPanelDirty() {
  detail::State().dirty = true;
  detail::PresentFrameIfDue();
}

namespace detail {

void OpenPresenter(SDL_Window* window, int scale) {
  Presenter& p = State();
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  // Without a real display there is no point in loading a GPU driver, not even to show the
  // software renderer's surface.
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool headless = driver != nullptr && (std::strcmp(driver, "offscreen") == 0 ||
                                              std::strcmp(driver, "dummy") == 0);
  if (headless) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!headless) p.renderer = SDL_CreateRenderer(window, -1, 0);
  if (p.renderer == nullptr) p.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (p.renderer == nullptr) return;
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(p.renderer, &info);
  p.keepsBackBuffer = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // The software renderer copies without converting when the texture has the window's format.
  std::uint32_t format = SDL_PIXELFORMAT_ARGB8888;
  const std::uint32_t windowFormat = SDL_GetWindowPixelFormat(window);
  if (p.keepsBackBuffer && SDL_BYTESPERPIXEL(windowFormat) == 4 &&
      !SDL_ISPIXELFORMAT_FOURCC(windowFormat))
    format = windowFormat;
  p.scale = scale;
  if (ConvertColours(format, scale, &p.colours))
    p.texture = SDL_CreateTexture(p.renderer, format, SDL_TEXTUREACCESS_STREAMING, kWide * scale,
                                  kHigh * scale);
  // The picture is opaque: a copy, never a blend, even in a format with alpha.
  if (p.texture != nullptr) SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_NONE);
  p.textureStale = true;
  p.lastPresent = GetTickCount();
}

void ClosePresenter() {
  Presenter& p = State();
  if (p.texture) SDL_DestroyTexture(p.texture);
  if (p.renderer) SDL_DestroyRenderer(p.renderer);
  p.texture = nullptr;
  p.renderer = nullptr;
}

void PresentFrameIfDue() {
  if (GetTickCount() - State().lastPresent >= kFrameInterval) Present();
}

void PresentPendingFrame() { Present(); }

}  // namespace detail
}  // namespace platform
