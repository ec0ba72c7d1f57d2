#pragma once
// Drawing helpers shared by the painters: colours, shapes, gradients and bevels.
#include <cairo.h>

#include <cstdint>
#include <initializer_list>

namespace skins {

struct Colour {
  double r = 0, g = 0, b = 0, a = 1;
};

// #RRGGBB as written in the art direction.
constexpr Colour Hex(std::uint32_t rgb, double alpha = 1.0) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}
Colour Mix(Colour a, Colour b, double t);
std::uint32_t ToArgb(Colour c);  // premultiplied, for Surface::SetPixel

void SetColour(cairo_t* cr, Colour c);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void FillRect(cairo_t* cr, double x, double y, double w, double h, Colour c);
struct ColourStop {
  double offset;
  Colour colour;
};
// Fills the current path with a gradient pattern given its stops; takes the pattern over.
void FillGradient(cairo_t* cr, cairo_pattern_t* pattern, std::initializer_list<ColourStop> stops);
// Fills the current path with a top-to-bottom gradient.
void FillVertical(cairo_t* cr, double y0, double y1, Colour top, Colour bottom);
// A 1-pixel line through pixel centres from (x0, y0) to (x1, y1), both included.
void PixelLine(cairo_t* cr, int x0, int y0, int x1, int y1, Colour c);
// 1-pixel highlight on the top and left, shade on the bottom and right of a rectangle.
void Bevel(cairo_t* cr, int x, int y, int w, int h, Colour light, Colour shade);

}  // namespace skins
