#pragma once
// Whether the text on a screen's light glow panels reads: the ink of every label that lies on
// a panel, against the panel's colour, and the rows of the lists drawn on panels.
#include <cstdint>
#include <initializer_list>

#include "framework/ui/form.h"
#include "tests/support/headless_driver.h"

namespace game_tests {

// The weakest contrast between the inside of any glow panel of the form and what the labels
// over it show there; 21 when no label lies on a panel. The widgets named by captionIds
// count as labels too: text buttons on a see-through plate, whose caption lies on the panel.
double WeakestLabelContrastOnPanels(const framework::Form& form,
                                    const test_support::Picture& picture,
                                    std::initializer_list<std::int32_t> captionIds = {});

// A rectangle of the screen, right and bottom exclusive.
struct ScreenArea {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// The weakest contrast between the commonest colour of the area, the ground its text lies
// on, and every other pixel of it; 21 for an area of one colour.
double WeakestContrastOnGround(const test_support::Picture& picture, const ScreenArea& area);

// The weakest contrast between the pixels of the ink in the area and the pixels of other
// colours that touch them, side or corner: how the ink reads against what directly surrounds
// it. 1 when the ink is nowhere in the area, which reads as nothing.
double WeakestContrastAroundInk(const test_support::Picture& picture, const ScreenArea& area,
                                std::uint16_t ink);

}  // namespace game_tests
