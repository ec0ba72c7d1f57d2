/*
 * Lays black over one fixed picture step by step: FadeForm wraps DrawFormLayers in a callback, and
 * FadeScreen runs that callback once, then copies its result to the display anew for each step.
 */
#include "game/screen_fade.h"

#include "framework/app/application.h"
#include "framework/ui/form.h"
#include "graphics/canvas.h"
#include "platform/clock.h"

namespace game {

void DrawFormLayers(const framework::Form& form, Canvas& canvas) {
  for (const auto& layer : form.GetLayers()) layer->Draw(&canvas);
}

void FadeForm(framework::Form& form, std::span<const int> opacities, std::uint32_t pauseMs) {
  FadeScreen([&form](Canvas& canvas) { DrawFormLayers(form, canvas); }, opacities, pauseMs);
}

void FadeScreen(const std::function<void(Canvas&)>& render, std::span<const int> opacities,
                std::uint32_t pauseMs) {
  Canvas* display = framework::GetAppCanvas();
  if (display == nullptr) return;
  const int width = display->GetWidth();
  const int height = display->GetHeight();
  Canvas picture(width, height);
  render(picture);

  for (int opacity : opacities) {
    display->BeginUpdate(nullptr, nullptr);
    // The unshaded picture goes down again before each fill, as black laid over the last frame
    // would add up: 90 over 100 would still be fully black.
    display->DrawBitmap(0, 0, width, height, picture.GetBitmap(), 0, 0, kNoDrawKey, 100, ROT_NONE);
    // FillRect covers one column and row more than it is given.
    display->FillRect(0, 0, width - 1, height - 1, 0, 0, opacity);
    display->EndUpdate(nullptr);
    platform::Sleep(pauseMs);
  }
}

}  // namespace game
