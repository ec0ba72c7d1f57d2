#pragma once
// What the window shows, checked against the picture it should show.
#include "tests/support/headless_driver.h"

namespace test_support {

// Window pixels that do not show the picture enlarged by the window's scale, each channel
// widened with its top bits repeated (white stays white); 0 when the window matches the
// picture, -1 without a window or with one of another shape.
int WindowPixelsUnlike(const Picture& picture);

}  // namespace test_support
