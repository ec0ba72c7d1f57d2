#pragma once
// Whether the labels on a screen's light glow panels read: the ink of every label that lies on
// a panel, against the panel's colour.
#include "framework/ui/form.h"
#include "tests/support/headless_driver.h"

namespace game_tests {

// The weakest contrast between the inside of any glow panel of the form and what the labels
// over it show there; 21 when no label lies on a panel.
double WeakestLabelContrastOnPanels(const framework::Form& form,
                                    const test_support::Picture& picture);

}  // namespace game_tests
