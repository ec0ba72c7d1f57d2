#include "platform/linux/presenter.h"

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

struct Presenter {
  const std::uint16_t* panel = nullptr;
  bool dirty = false;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  std::uint32_t lastPresent = 0;
  std::uint32_t presented = 0;
  std::array<std::uint16_t, kPanelWidth * kPanelHeight> landscape{};
};

Presenter& State() {
  static Presenter presenter;
  return presenter;
}

void Present() {
  Presenter& p = State();
  if (p.texture == nullptr || p.panel == nullptr || !p.dirty) return;
  p.dirty = false;
  PanelToLandscape(p.panel, p.landscape.data());
  SDL_UpdateTexture(p.texture, nullptr, p.landscape.data(), kPanelHeight * 2);
  SDL_RenderClear(p.renderer);
  SDL_RenderCopy(p.renderer, p.texture, nullptr, nullptr);
  SDL_RenderPresent(p.renderer);
  p.lastPresent = GetTickCount();
  ++p.presented;
}

}  // namespace

}  // namespace detail

void AttachPanel(const std::uint16_t* pixels) {
  detail::State().panel = pixels;
  detail::State().dirty = pixels != nullptr;
}

std::uint32_t PresentedFrameCount() { return detail::State().presented; }

const std::uint16_t* AttachedPanel() { return detail::State().panel; }

void MarkPanelDirty() {
  detail::State().dirty = true;
  detail::PresentFrameIfDue();
}

namespace detail {

void OpenPresenter(SDL_Window* window, int) {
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
  p.texture = SDL_CreateTexture(p.renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                kPanelHeight, kPanelWidth);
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
