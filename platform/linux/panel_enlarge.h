#pragma once
// Writes a part of the panel into the window's pixels: turned into the 320 x 240 landscape
// picture and enlarged by a whole factor, every RGB565 pixel converted through a table of the
// window format's colours.
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/window.h"

namespace platform::detail {

// A part of the landscape picture, inclusive; empty when left > right.
struct PictureArea {
  int left = 0;
  int top = 0;
  int right = -1;
  int bottom = -1;

  bool Empty() const { return left > right || top > bottom; }
  void Add(const PictureArea& other);
};

// RGB565 values as pixels of the window's format. Each channel converts on its own, so three
// small tables stay in the first-level cache where one of every value would not.
struct ColourTable {
  std::array<std::uint32_t, 32> red{};
  std::array<std::uint32_t, 64> green{};
  std::array<std::uint32_t, 32> blue{};
  // The table holds the widened channels at the places of 0x00RRGGBB, with one constant
  // (alpha) or'ed in: vectors can compute it.
  bool widenedRgb = false;
  std::uint32_t widenedConstant = 0;

  // Fills the two fields above from the tables.
  void Classify();

  std::uint32_t Of(std::uint16_t pixel) const {
    return red[pixel >> 11] | green[(pixel >> 5) & 0x3F] | blue[pixel & 0x1F];
  }
};

inline constexpr int kLargestScale = 8;

// Landscape column x shows panel row kPanelHeight - 1 - x; landscape row y shows panel column
// y: the offset of column x's first pixel in the panel.
constexpr std::size_t PanelRowOf(int x) {
  return static_cast<std::size_t>(kPanelHeight - 1 - x) * kPanelWidth;
}

// A channel of bits bits widened to 8, its top bits repeated below.
constexpr std::uint8_t WidenedChannel(std::uint32_t value, int bits) {
  return static_cast<std::uint8_t>((value << (8 - bits)) | (value >> (2 * bits - 8)));
}

// Writes the area of the panel's picture, enlarged by scale (1 to kLargestScale), into 32-bit
// pixels whose rows are pitch bytes apart, the area's top left at pixels.
void EnlargePanelArea(const std::uint16_t* panel, const PictureArea& area, int scale,
                      const ColourTable& colours, std::uint8_t* pixels, int pitch);

// Test hook: the same without vector instructions, to check one against the other.
void EnlargePanelAreaOneByOne(const std::uint16_t* panel, const PictureArea& area, int scale,
                              const ColourTable& colours, std::uint8_t* pixels, int pitch);

}  // namespace platform::detail
