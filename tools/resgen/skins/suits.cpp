/*
 * Adds the outline of a suit mark to a Cairo path and picks the ink that goes with it. Shapes are
 * given in a unit square that SuitPath moves and scales into place; the caller sets the colour and
 * fills.
 */
#include "tools/resgen/skins/suits.h"

#include <cmath>

#include "tools/resgen/skins/palette.h"

namespace skins {

void SuitPath(cairo_t* cr, const std::string& suit, double x, double y, double size) {
  // Cairo stores path points already transformed, so restoring later keeps the mark in place while
  // the caller's scale and line width return.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, size, size);
  if (suit == "diamonds") {
    cairo_move_to(cr, 0.5, 0);
    cairo_line_to(cr, 0.9, 0.5);
    cairo_line_to(cr, 0.5, 1);
    cairo_line_to(cr, 0.1, 0.5);
    cairo_close_path(cr);
  } else if (suit == "hearts") {
    cairo_move_to(cr, 0.5, 1);
    cairo_curve_to(cr, 0.1, 0.7, -0.05, 0.45, 0.05, 0.25);
    cairo_curve_to(cr, 0.15, 0.02, 0.45, 0.02, 0.5, 0.28);
    cairo_curve_to(cr, 0.55, 0.02, 0.85, 0.02, 0.95, 0.25);
    cairo_curve_to(cr, 1.05, 0.45, 0.9, 0.7, 0.5, 1);
    cairo_close_path(cr);
  } else if (suit == "spades") {
    cairo_move_to(cr, 0.5, 0);
    cairo_curve_to(cr, 0.9, 0.3, 1.05, 0.5, 0.95, 0.68);
    cairo_curve_to(cr, 0.85, 0.85, 0.6, 0.82, 0.53, 0.7);
    cairo_line_to(cr, 0.62, 1);
    cairo_line_to(cr, 0.38, 1);
    cairo_line_to(cr, 0.47, 0.7);
    cairo_curve_to(cr, 0.4, 0.82, 0.15, 0.85, 0.05, 0.68);
    cairo_curve_to(cr, -0.05, 0.5, 0.1, 0.3, 0.5, 0);
    cairo_close_path(cr);
  } else {
    // Any name not matched above is drawn as clubs.
    cairo_arc(cr, 0.5, 0.25, 0.22, 0, 2 * M_PI);
    // Without a new sub-path, cairo_arc would draw a line from the previous circle to this one.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.25, 0.6, 0.22, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.75, 0.6, 0.22, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0.45, 0.4);
    cairo_line_to(cr, 0.55, 0.4);
    cairo_line_to(cr, 0.65, 1);
    cairo_line_to(cr, 0.35, 1);
    cairo_close_path(cr);
  }
  cairo_restore(cr);
  // Set after the restore, which would undo it. Winding keeps the overlaps of the club's circles
  // and stem filled.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

Colour SuitInk(const std::string& suit) {
  return suit == "hearts" || suit == "diamonds" ? palette::kRedSuit : palette::kBlackSuit;
}

}  // namespace skins
