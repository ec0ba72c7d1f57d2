#pragma once
// System-font text on bitmaps: the text is drawn into a 24-bit layer of the rectangle's size,
// filled first with its background, and then blended into the bitmap pixel by pixel with one
// opacity for the text and another for the background.
#include <cstdint>

#include "graphics/bitmap.h"
#include "platform/text.h"

// A background of kNoTextBackground means none: the layer is then filled with the complement
// of the text colour and every pixel is blended at the text opacity.
inline constexpr Colour kNoTextBackground = 0xFF000000;

struct TextStyle {
  Colour textColour = 0;
  Colour backgroundColour = kNoTextBackground;
  int textOpacity = 100;        // percent
  int backgroundOpacity = 100;  // percent
};

// Draws the zero-terminated text into the inclusive rectangle (physical coordinates of the
// destination) with the DT_ format flags; a null font is the default font. Returns the height
// of the drawn text. Nothing is written outside the destination.
int DrawTextGdi(Bitmap& destination, int left, int top, int right, int bottom,
                const char16_t* text, unsigned format, const TextStyle& style,
                const platform::Font* font);

// The extent of the first length characters of the text in the font (null: the default
// font): width and cell height. False when the text service has no fonts.
bool MeasureGdiText(const platform::Font* font, const char16_t* text, int length, int& width,
                    int& height);
