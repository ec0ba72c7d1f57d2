#pragma once
// Turning a drawn picture into the RGB565 words the skin loader expands.
#include <cstdint>
#include <vector>

#include "tools/resgen/skins/surface.h"

namespace skins {

// Magenta: the one colour key of every keyed picture; it expands to 0xF800F8.
inline constexpr std::uint16_t kKey565 = 0xF81F;
// White: the background of the keyboard mask; it expands to 0xF8FCF8.
inline constexpr std::uint16_t kMaskBackground565 = 0xFFFF;

// The nearest RGB565 word of an 8-bit colour under the loader's expansion (no replicated
// low bits, so 0xF8 is the brightest red the program sees).
std::uint16_t Nearest565(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

enum class Dither { kNone, kOrdered };

// keyed: pixels less than half covered become the key; every other pixel is made opaque
// (over black) and never lands on the key. Not keyed: every pixel is made opaque and none
// is the key. Ordered dithering hides the bands RGB565 leaves in wide soft gradients.
std::vector<std::uint16_t> Quantise(const Surface& surface, bool keyed, Dither dither = Dither::kNone);

// Exact: no rounding and no key avoidance (mask colours must stay what they are).
std::vector<std::uint16_t> QuantiseExact(const Surface& surface);

}  // namespace skins
