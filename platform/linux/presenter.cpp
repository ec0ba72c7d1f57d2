#include "platform/linux/presenter.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <vector>

#include "platform/clock.h"
#include "platform/linux/panel_enlarge.h"
#include "platform/linux/panel_tiles.h"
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

using Area = PictureArea;

constexpr Area kWholePicture{0, 0, kWide - 1, kHigh - 1};
// Rectangles handed to the desktop for one frame; more are merged into the last.
constexpr std::size_t kMostShownRects = 16;

// The window shows the picture on its own surface, enlarged by a whole factor: a frame writes
// only the tiles of the panel that changed and hands only those to the desktop. No renderer
// is made, so no graphics driver (and none of its threads) is loaded.
struct Presenter {
  SDL_Window* window = nullptr;
  const std::uint16_t* panel = nullptr;
  bool dirty = false;
  // What the drawing operations wrote since the last present.
  PanelTiles written;
  // The window has to receive the whole picture: it is new, was uncovered or resized.
  std::atomic<bool> windowStale{true};
  // The desktop uncovered the window: the picture goes back even when nothing new was drawn,
  // since a paused game draws nothing.
  std::atomic<bool> uncovered{false};
  // A window surface the picture cannot be written into directly (another size or pixel
  // format) gets it through this one, of the picture's size, blitted by SDL.
  SDL_Surface* staging = nullptr;
  // The format the colour table was made for.
  std::uint32_t coloursFormat = SDL_PIXELFORMAT_UNKNOWN;
  int scale = 1;
  int holds = 0;
  std::uint32_t lastPresent = 0;
  std::uint32_t presented = 0;
  // The panel as last shown, to find what changed since.
  std::array<std::uint16_t, kPanelWidth * kPanelHeight> shown{};
  ColourTable colours;
  std::function<void(const std::uint16_t*)> observer;
};

Presenter& State() {
  static Presenter presenter;
  return presenter;
}

void RememberShown(Presenter& p, const Area& area) {
  const std::size_t bytes = static_cast<std::size_t>(area.bottom - area.top + 1) * 2;
  for (int x = area.left; x <= area.right; ++x) {
    std::memcpy(p.shown.data() + PanelRowOf(x) + area.top, p.panel + PanelRowOf(x) + area.top,
                bytes);
  }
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
  EnlargePanelArea(p.panel, area, p.scale, p.colours, pixels, surface->pitch);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

// Each channel of a panel pixel widened to 8 bits, its top bits repeated below (31 and 63
// become 255), in the window's format.
void WindowColours(const SDL_PixelFormat& format, ColourTable* table) {
  for (std::uint32_t v = 0; v < 32; ++v) {
    table->red[v] = SDL_MapRGB(&format, WidenedChannel(v, 5), 0, 0);
    table->blue[v] = SDL_MapRGB(&format, 0, 0, WidenedChannel(v, 5));
  }
  for (std::uint32_t v = 0; v < 64; ++v)
    table->green[v] = SDL_MapRGB(&format, 0, WidenedChannel(v, 6), 0);
  table->Classify();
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

// A change of format repaints the picture.
void UseColoursOf(Presenter& p, const SDL_Surface* surface) {
  if (p.coloursFormat == surface->format->format) return;
  WindowColours(*surface->format, &p.colours);
  p.coloursFormat = surface->format->format;
  p.windowStale = true;
}

void Present() {
  Presenter& p = State();
  if (p.window == nullptr || p.panel == nullptr) return;
  if (!p.uncovered.exchange(false) && !p.dirty) return;
  p.dirty = false;
  // A resized window gets a new surface here.
  SDL_Surface* window = SDL_GetWindowSurface(p.window);
  SDL_Surface* target = window != nullptr ? Target(p, window) : nullptr;
  if (target == nullptr) return;
  UseColoursOf(p, target);
  std::vector<Area> runs;
  if (p.windowStale.exchange(false)) {
    p.written.Clear();
    RememberShown(p, kWholePicture);
    runs.push_back(kWholePicture);
  } else {
    runs = p.written.TakeChanged(p.panel, p.shown.data());
  }
  for (const Area& area : MergedDownwards(runs, runs.size())) WriteArea(p, target, area);
  std::vector<SDL_Rect> rects;
  for (const Area& area : MergedDownwards(runs, kMostShownRects))
    rects.push_back(PictureRect(p, area));
  if (target != window) {
    SDL_BlitScaled(target, nullptr, window, nullptr);
    SDL_UpdateWindowSurface(p.window);
  } else if (!rects.empty()) {
    SDL_UpdateWindowSurfaceRects(p.window, rects.data(), static_cast<int>(rects.size()));
  }
  p.lastPresent = GetTickCount();
  ++p.presented;
  if (p.observer) p.observer(p.panel);
}

// Runs on whichever thread queues an event: it only notes what the next present must do.
int WatchWindow(void*, SDL_Event* event) {
  if (event->type != SDL_WINDOWEVENT) return 0;
  Presenter& p = State();
  switch (event->window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
      p.uncovered = true;
      p.windowStale = true;
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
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
  if (first <= last && firstRow <= lastRow) {
    p.written.MarkWritten(Area{kWide - 1 - lastRow, first, kWide - 1 - firstRow, last});
  }
  p.dirty = true;
  PresentFrameIfDue();
}

void PresentFrameIfDue() {
  if (State().holds == 0 && GetTickCount() - State().lastPresent >= kFrameInterval) Present();
}

void HoldFrames(bool hold) {
  Presenter& p = State();
  p.holds = std::max(0, p.holds + (hold ? 1 : -1));
  if (!hold && p.holds == 0) PresentFrameIfDue();
}

void PresentPendingFrame() { Present(); }

void SetFrameObserver(std::function<void(const std::uint16_t* panel)> observer) {
  State().observer = std::move(observer);
}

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
