#pragma once
// Shows the emulated panel in the SDL window: the 240 x 320 portrait frame buffer turned 90
// degrees clockwise into the 320 x 240 landscape picture, enlarged by a whole factor.
#include <SDL.h>

#include <cstdint>
#include <functional>

namespace platform::detail {

void OpenPresenter(SDL_Window* window, int scale);
void ClosePresenter();

// A drawing operation wrote this part of the panel (inclusive, panel pixels); the frame is
// dirty and is shown once 16 ms have passed since the last present.
void MarkPanelAreaDirty(int left, int top, int right, int bottom);
// A dirty frame is shown once 16 ms have passed since the last present, unless frames are held.
void PresentFrameIfDue();
// Holds (true) the frames due while several drawing operations make one, and lets them go
// (false); holds nest.
void HoldFrames(bool hold);
// Shows a dirty frame now; called before every blocking wait.
void PresentPendingFrame();

// The window's surface, for tests that read what the window shows; null without a window.
SDL_Surface* WindowSurface();
// Test hook: called after every frame shown, with the panel then shown.
void SetFrameObserver(std::function<void(const std::uint16_t* panel)> observer);

}  // namespace platform::detail
