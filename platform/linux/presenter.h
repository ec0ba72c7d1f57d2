#pragma once
// Shows the emulated panel in the SDL window: the 240 x 320 portrait frame buffer turned 90
// degrees clockwise into the 320 x 240 landscape picture, enlarged by a whole factor.
#include <SDL.h>

#include <cstdint>

namespace platform::detail {

void OpenPresenter(SDL_Window* window, int scale);
void ClosePresenter();

// A drawing operation wrote this part of the panel (inclusive, panel pixels); the frame is
// dirty and is shown once 16 ms have passed since the last present.
void MarkPanelAreaDirty(int left, int top, int right, int bottom);
// A dirty frame is shown once 16 ms have passed since the last present.
void PresentFrameIfDue();
// Shows a dirty frame now; called before every blocking wait.
void PresentPendingFrame();

// The window's surface, for tests that read what the window shows; null without a window.
SDL_Surface* WindowSurface();

}  // namespace platform::detail
