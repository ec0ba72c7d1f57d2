#pragma once
// Fades a screen in from black or out to black on the display: the screen is drawn once off
// screen, then shown step by step under black of falling or rising opacity. The GUI thread
// waits for the whole fade.
#include <array>
#include <cstdint>
#include <functional>
#include <span>

class Canvas;

namespace framework {
class Form;
}

namespace game {

// Percent of black over the screen, one value a step.
inline constexpr std::array<int, 11> kFadeFromBlack{100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 0};
inline constexpr std::array<int, 11> kFadeToBlack{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
inline constexpr std::array<int, 6> kQuickFadeFromBlack{100, 80, 60, 40, 20, 0};

// Shows the form under each opacity of black in turn, pausing after each; nothing without a
// display canvas. The form's layers are drawn even before it counts as shown, since screens
// fade in from their show step.
void FadeForm(framework::Form& form, std::span<const int> opacities, std::uint32_t pauseMs);

// The same for a screen that draws more than its layers: render paints the whole picture on
// the off-screen canvas it is given.
void FadeScreen(const std::function<void(Canvas&)>& render, std::span<const int> opacities,
                std::uint32_t pauseMs);

// The form's layers on the canvas, whether or not the form is shown.
void DrawFormLayers(const framework::Form& form, Canvas& canvas);

}  // namespace game
