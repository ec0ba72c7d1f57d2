#pragma once
// The full-screen backdrop and the title bar. Opaque pictures placed over them (the splash
// logos) and the font strips whose letters sit on them draw the same colours.
#include <cairo.h>

#include "tools/resgen/skins/draw.h"

namespace skins {

// Paints the screen backdrop as seen from (left, top) of the screen.
void DrawBackground(cairo_t* cr, double left, double top);
// Paints the title bar (320 x 35).
void DrawTitleBar(cairo_t* cr);
// The colour under the title text in row y of the title bar.
Colour TitleBarAt(int y);

}  // namespace skins
