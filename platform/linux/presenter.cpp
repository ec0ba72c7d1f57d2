#include "platform/linux/presenter.h"

#include <algorithm>
#include <array>
#include <atomic>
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

// A part of the landscape picture, inclusive; empty when left > right.
struct Area {
  int left = 0;
  int top = 0;
  int right = -1;
  int bottom = -1;

  bool Empty() const { return left > right || top > bottom; }
  void Add(const Area& other) {
    if (other.Empty()) return;
    if (Empty()) {
      *this = other;
      return;
    }
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
  }
};

constexpr Area kWholePicture{0, 0, kWide - 1, kHigh - 1};

// RGB565 values as pixels of the window's format. Each channel converts on its own, so three
// small tables stay in the first-level cache where one of every value would not.
struct ColourTable {
  std::array<std::uint32_t, 32> red{};
  std::array<std::uint32_t, 64> green{};
  std::array<std::uint32_t, 32> blue{};

  std::uint32_t Of(std::uint16_t pixel) const {
    return red[pixel >> 11] | green[(pixel >> 5) & 0x3F] | blue[pixel & 0x1F];
  }
};

// The window shows the picture on its own surface, enlarged by a whole factor: a frame writes
// only the part of the panel that changed and hands only that rectangle to the desktop. No
// renderer is made, so no graphics driver (and none of its threads) is loaded.
struct Presenter {
  SDL_Window* window = nullptr;
  const std::uint16_t* panel = nullptr;
  bool dirty = false;
  // What the drawing operations wrote since the last present.
  Area written;
  // The window has to receive the whole picture: it is new, was uncovered or resized.
  std::atomic<bool> windowStale{true};
  // A window surface the picture cannot be written into directly (another size or pixel
  // format) gets it through this one, of the picture's size, blitted by SDL.
  SDL_Surface* staging = nullptr;
  // The format the colour table was made for.
  std::uint32_t coloursFormat = SDL_PIXELFORMAT_UNKNOWN;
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

// Landscape column x shows panel row kWide - 1 - x; landscape row y shows panel column y.
constexpr std::size_t PanelRowOf(int x) { return static_cast<std::size_t>(kWide - 1 - x) * kPanelWidth; }

// The part of the area whose pixels differ from what the window shows.
Area ChangedArea(const Presenter& p, const Area& area) {
  Area changed;
  const std::size_t bytes = static_cast<std::size_t>(area.bottom - area.top + 1) * 2;
  for (int x = area.left; x <= area.right; ++x) {
    const std::uint16_t* now = p.panel + PanelRowOf(x) + area.top;
    const std::uint16_t* before = p.shown.data() + PanelRowOf(x) + area.top;
    if (std::memcmp(now, before, bytes) == 0) continue;
    int first = 0;
    while (now[first] == before[first]) ++first;
    int last = area.bottom - area.top;
    while (now[last] == before[last]) --last;
    changed.Add(Area{x, area.top + first, x, area.top + last});
  }
  return changed;
}

void RememberShown(Presenter& p, const Area& area) {
  const std::size_t bytes = static_cast<std::size_t>(area.bottom - area.top + 1) * 2;
  for (int x = area.left; x <= area.right; ++x) {
    std::memcpy(p.shown.data() + PanelRowOf(x) + area.top, p.panel + PanelRowOf(x) + area.top,
                bytes);
  }
}

// Writes the area of the picture, enlarged, into 32-bit pixels whose rows are pitch bytes
// apart, the area's top left at pixels. The factor is a constant so the pixel loop unrolls.
template <int S>
void EnlargeBy(const Presenter& p, const Area& area, std::uint8_t* pixels, int pitch) {
  const int width = area.right - area.left + 1;
  const std::size_t rowBytes = static_cast<std::size_t>(width) * S * 4;
  for (int y = area.top; y <= area.bottom; ++y) {
    std::uint8_t* first = pixels + static_cast<std::ptrdiff_t>(y - area.top) * S * pitch;
    auto* o = reinterpret_cast<std::uint32_t*>(first);
    const std::uint16_t* in = p.panel + PanelRowOf(area.left) + y;
    for (int x = 0; x < width; ++x, in -= kPanelWidth) {
      const std::uint32_t colour = p.colours.Of(*in);
      for (int i = 0; i < S; ++i) *o++ = colour;
    }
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

// The area's place in the picture at window size.
SDL_Rect PictureRect(const Presenter& p, const Area& area) {
  return SDL_Rect{area.left * p.scale, area.top * p.scale, (area.right - area.left + 1) * p.scale,
                  (area.bottom - area.top + 1) * p.scale};
}

bool WritesDirectly(const Presenter& p, const SDL_Surface* surface) {
  return surface->format->BytesPerPixel == 4 && surface->w == kWide * p.scale &&
         surface->h == kHigh * p.scale;
}

void WriteArea(const Presenter& p, SDL_Surface* surface, const Area& area) {
  const SDL_Rect rect = PictureRect(p, area);
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  auto* pixels = static_cast<std::uint8_t*>(surface->pixels) +
                 static_cast<std::ptrdiff_t>(rect.y) * surface->pitch + rect.x * 4;
  Enlarge(p, area, pixels, surface->pitch);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

// The table comes from SDL's own conversion, so the window's colours are the ones SDL gives
// the panel's pixels in the window's format.
bool ConvertColours(const SDL_PixelFormat& format, ColourTable* table) {
  constexpr int kCount = 32 + 64 + 32;
  SDL_Surface* primaries = SDL_CreateRGBSurfaceWithFormat(0, kCount, 1, 16, SDL_PIXELFORMAT_RGB565);
  SDL_Surface* converted = SDL_CreateRGBSurfaceWithFormat(0, kCount, 1, 32, format.format);
  bool done = false;
  if (primaries != nullptr && converted != nullptr) {
    auto* in = static_cast<std::uint16_t*>(primaries->pixels);
    for (int v = 0; v < 32; ++v) in[v] = static_cast<std::uint16_t>(v << 11);
    for (int v = 0; v < 64; ++v) in[32 + v] = static_cast<std::uint16_t>(v << 5);
    for (int v = 0; v < 32; ++v) in[96 + v] = static_cast<std::uint16_t>(v);
    SDL_SetSurfaceBlendMode(primaries, SDL_BLENDMODE_NONE);
    if (SDL_BlitSurface(primaries, nullptr, converted, nullptr) == 0) {
      const auto* out = static_cast<const std::uint32_t*>(converted->pixels);
      for (int v = 0; v < 32; ++v) table->red[v] = out[v];
      for (int v = 0; v < 64; ++v) table->green[v] = out[32 + v];
      for (int v = 0; v < 32; ++v) table->blue[v] = out[96 + v];
      done = true;
    }
  }
  SDL_FreeSurface(converted);
  SDL_FreeSurface(primaries);
  return done;
}

// The surface the picture is written into: the window's own when the picture fits it as it
// is, else the staging surface; null when there is none to write.
SDL_Surface* Target(Presenter& p, SDL_Surface* window) {
  if (WritesDirectly(p, window)) {
    SDL_FreeSurface(p.staging);
    p.staging = nullptr;
    return window;
  }
  if (p.staging == nullptr) {
    p.staging = SDL_CreateRGBSurfaceWithFormat(0, kWide * p.scale, kHigh * p.scale, 32,
                                               SDL_PIXELFORMAT_XRGB8888);
    if (p.staging != nullptr) SDL_SetSurfaceBlendMode(p.staging, SDL_BLENDMODE_NONE);
  }
  return p.staging;
}

// False when the surface's colours cannot be had; a change of format repaints the picture.
bool UseColoursOf(Presenter& p, const SDL_Surface* surface) {
  if (p.coloursFormat == surface->format->format) return true;
  if (!ConvertColours(*surface->format, &p.colours)) return false;
  p.coloursFormat = surface->format->format;
  p.windowStale = true;
  return true;
}

void Present() {
  Presenter& p = State();
  if (p.window == nullptr || p.panel == nullptr || !p.dirty) return;
  p.dirty = false;
  // A resized window gets a new surface here.
  SDL_Surface* window = SDL_GetWindowSurface(p.window);
  SDL_Surface* target = window != nullptr ? Target(p, window) : nullptr;
  if (target == nullptr || !UseColoursOf(p, target)) return;
  const bool stale = p.windowStale.exchange(false);
  const Area area = stale ? kWholePicture : ChangedArea(p, p.written);
  p.written = Area{};
  if (!area.Empty()) {
    WriteArea(p, target, area);
    RememberShown(p, area);
  }
  if (target != window) {
    SDL_BlitScaled(target, nullptr, window, nullptr);
    SDL_UpdateWindowSurface(p.window);
  } else if (!area.Empty()) {
    const SDL_Rect rect = PictureRect(p, area);
    SDL_UpdateWindowSurfaceRects(p.window, &rect, 1);
  }
  p.lastPresent = GetTickCount();
  ++p.presented;
}

// Runs on whichever thread queues an event: it only notes what the next present must do.
int WatchWindow(void*, SDL_Event* event) {
  if (event->type != SDL_WINDOWEVENT) return 0;
  Presenter& p = State();
  switch (event->window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
      p.windowStale = true;
      break;
    default:
      break;
  }
  return 0;
}

}  // namespace

void OpenPresenter(SDL_Window* window, int scale) {
  Presenter& p = State();
  // The desktop's own surface (shared memory on X11) is the fastest way to show a picture
  // drawn in software; without this SDL would load the graphics driver to decide.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_GetWindowSurface(window) == nullptr) return;
  p.window = window;
  p.coloursFormat = SDL_PIXELFORMAT_UNKNOWN;
  p.scale = std::clamp(scale, 1, kLargestScale);
  p.windowStale = true;
  p.dirty = p.panel != nullptr;
  p.lastPresent = GetTickCount();
  SDL_AddEventWatch(&WatchWindow, nullptr);
}

void ClosePresenter() {
  Presenter& p = State();
  if (p.window == nullptr) return;
  SDL_DelEventWatch(&WatchWindow, nullptr);
  SDL_FreeSurface(p.staging);
  p.staging = nullptr;
  p.window = nullptr;
}

void MarkPanelAreaDirty(int left, int top, int right, int bottom) {
  Presenter& p = State();
  const int first = std::max(left, 0);
  const int last = std::min(right, kPanelWidth - 1);
  const int firstRow = std::max(top, 0);
  const int lastRow = std::min(bottom, kPanelHeight - 1);
  if (first <= last && firstRow <= lastRow)
    p.written.Add(Area{kWide - 1 - lastRow, first, kWide - 1 - firstRow, last});
  p.dirty = true;
  PresentFrameIfDue();
}

void PresentFrameIfDue() {
  if (GetTickCount() - State().lastPresent >= kFrameInterval) Present();
}

void PresentPendingFrame() { Present(); }

SDL_Surface* WindowSurface() {
  Presenter& p = State();
  return p.window != nullptr ? SDL_GetWindowSurface(p.window) : nullptr;
}

}  // namespace detail

void AttachPanel(const std::uint16_t* pixels) {
  detail::Presenter& p = detail::State();
  p.panel = pixels;
  p.dirty = pixels != nullptr;
  p.windowStale = true;
}

std::uint32_t PresentedFrameCount() { return detail::State().presented; }

const std::uint16_t* AttachedPanel() { return detail::State().panel; }

void MarkPanelDirty() {
  detail::MarkPanelAreaDirty(0, 0, kPanelWidth - 1, kPanelHeight - 1);
}

}  // namespace platform
