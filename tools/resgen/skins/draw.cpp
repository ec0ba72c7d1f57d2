/*
 * Helpers that draw on a Cairo context: colour arithmetic, gradient fills, rounded outlines and
 * lines on exact pixels. The fills use up the current path and leave their colour or pattern set
 * as the source, whereas the pixel lines, and the bevel made of them, restore it. A path left open
 * by a caller would be painted along with the next rectangle.
 */
#include "tools/resgen/skins/draw.h"

#include <algorithm>
#include <cmath>

namespace skins {

Colour Mix(Colour a, Colour b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

std::uint32_t ToArgb(Colour c) {
  auto byte = [](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  // Cairo's ARGB32 holds colours premultiplied by alpha: pure red at alpha 0.5 becomes 0x80800000,
  // as 127.5 rounds to 128.
  return byte(c.a) << 24 | byte(c.r * c.a) << 16 | byte(c.g * c.a) << 8 | byte(c.b * c.a);
}

void SetColour(cairo_t* cr, Colour c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
  // Limited to half the shorter side so that the corners never overlap: a 20 by 10 box with radius
  // 8 gets 5.
  const double r = std::min({radius, w / 2, h / 2});
  // Without a new sub-path the first arc would be joined by a line to the current point.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void FillRect(cairo_t* cr, double x, double y, double w, double h, Colour c) {
  cairo_rectangle(cr, x, y, w, h);
  SetColour(cr, c);
  cairo_fill(cr);
}

void FillGradient(cairo_t* cr, cairo_pattern_t* pattern, std::initializer_list<ColourStop> stops) {
  for (const ColourStop& stop : stops) {
    const Colour& c = stop.colour;
    cairo_pattern_add_color_stop_rgba(pattern, stop.offset, c.r, c.g, c.b, c.a);
  }
  cairo_set_source(cr, pattern);
  cairo_fill(cr);
  // The source keeps its own reference, so this drops the creator's. The function thus takes over
  // the pattern, and callers can pass a newly created one directly.
  cairo_pattern_destroy(pattern);
}

void FillVertical(cairo_t* cr, double y0, double y1, Colour top, Colour bottom) {
  FillGradient(cr, cairo_pattern_create_linear(0, y0, 0, y1), {{0, top}, {1, bottom}});
}

void PixelLine(cairo_t* cr, int x0, int y0, int x1, int y1, Colour c) {
  cairo_save(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  if (x0 == x1 || y0 == y1) {
    // Both end points belong to the line, hence the 1: from x = 2 to 5 it covers 4 pixels.
    cairo_rectangle(cr, std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0) + 1, std::abs(y1 - y0) + 1);
    SetColour(cr, c);
    cairo_fill(cr);
  } else {
    // The half pixel moves the ends to pixel centres.
    cairo_move_to(cr, x0 + 0.5, y0 + 0.5);
    cairo_line_to(cr, x1 + 0.5, y1 + 0.5);
    cairo_set_line_width(cr, 1);
    SetColour(cr, c);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// The shade is drawn last and so takes the top right and bottom left corners, which both colours
// share.
void Bevel(cairo_t* cr, int x, int y, int w, int h, Colour light, Colour shade) {
  PixelLine(cr, x, y, x + w - 1, y, light);
  PixelLine(cr, x, y, x, y + h - 1, light);
  PixelLine(cr, x, y + h - 1, x + w - 1, y + h - 1, shade);
  PixelLine(cr, x + w - 1, y, x + w - 1, y + h - 1, shade);
}

}  // namespace skins
