#pragma once
// How well text reads on the ground it is drawn on: the contrast ratio of two colours'
// relative luminances, from 1 (the same) to 21 (black on white); 4.5 is the usual floor for
// small text.
#include <cstdint>

namespace test_support {

// Of two RGB565 pixels as the panel shows them.
double ContrastRatio(std::uint16_t a, std::uint16_t b);

}  // namespace test_support
