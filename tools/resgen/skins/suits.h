#pragma once
// The four suit marks as paths, for pictures large enough to draw them smoothly.
#include <cairo.h>

#include <string>

#include "tools/resgen/skins/draw.h"

namespace skins {

// Adds the mark of suit ("spades", "hearts", "diamonds", "clubs") filling the square of
// side size at (x, y) to the current path.
void SuitPath(cairo_t* cr, const std::string& suit, double x, double y, double size);

// Red for hearts and diamonds, black for spades and clubs.
Colour SuitInk(const std::string& suit);

}  // namespace skins
