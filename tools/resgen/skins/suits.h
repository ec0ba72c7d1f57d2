#pragma once
// The four suit marks as paths, for pictures large enough to draw them smoothly.
#include <cairo.h>

#include <string>

namespace skins {

// Adds the mark of suit ("spades", "hearts", "diamonds", "clubs") filling the square of
// side size at (x, y) to the current path.
void SuitPath(cairo_t* cr, const std::string& suit, double x, double y, double size);

}  // namespace skins
