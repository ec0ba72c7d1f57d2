#pragma once
// The game's glow panel: a light green rectangle whose frame shades towards a dark green,
// with darkened corners, computed at draw time.
#include <cstdint>

#include "graphics/bitmap.h"

class Canvas;

namespace game {

// The panel's look; every glow widget uses the defaults.
struct GlowParameters {
  std::int32_t outerColour = 0x09583C;
  std::int32_t innerColour = 0x11B078;
  std::int32_t curve = 1;
  std::int32_t thickness = 3;
};

// Fills tightly packed 24-bit pixels (blue, green, red; rows top to bottom) with the panel.
// Nothing happens for null pixels, a negative curve or a size of zero.
void GradientFill(std::uint8_t* pixels, int width, int height, Colour inner, Colour outer,
                  int thickness, int curve);

// Draws a width x height panel at (x, y) with the colour key (-1: none) and opacity.
void DrawGlowPanel(Canvas* canvas, int x, int y, int width, int height,
                   const GlowParameters& glow, std::int32_t colourKey, int opacity);

}  // namespace game
