/*
 * Turns each RGB565 pixel into a relative luminance and divides the lighter by the darker, 0.05
 * added to both, so the order of the arguments does not matter.
 */
#include "tests/support/text_contrast.h"

#include <algorithm>
#include <cmath>

namespace test_support {
namespace {

double Linear(int channel, int bits) {
  // Five bits run to 31 and six bits to 63, so a full channel gives exactly 1.
  const double c = channel / static_cast<double>((1 << bits) - 1);
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(std::uint16_t p) {
  return 0.2126 * Linear(p >> 11, 5) + 0.7152 * Linear((p >> 5) & 0x3F, 6) +
         0.0722 * Linear(p & 0x1F, 5);
}

}  // namespace

double ContrastRatio(std::uint16_t a, std::uint16_t b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace test_support
