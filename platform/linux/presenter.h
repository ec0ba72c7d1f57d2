#pragma once
// Shows the emulated panel in the SDL window: the 240 x 320 portrait frame buffer turned 90
// degrees clockwise into the 320 x 240 landscape picture, enlarged by a whole factor.
#include <SDL.h>

#include <cstdint>

namespace platform::detail {

void OpenPresenter(SDL_Window* window, int scale);
void ClosePresenter();

// A dirty frame is shown once 16 ms have passed since the last present.
void PresentFrameIfDue();
// Shows a dirty frame now; called before every blocking wait.
void PresentPendingFrame();

}  // namespace platform::detail
