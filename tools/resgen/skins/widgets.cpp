/*
 * Paints buttons and small icons with cairo by layering filled shapes, later layers covering
 * earlier ones. A button state picks colours in two places: DrawButtonBody turns it into a
 * gradient, InkFor into the colour of what lies on top. DrawButton joins the steps and depends on
 * their order: corners, body, icon, word. DrawPlate and DrawIcon take plain coordinates and
 * colours, so they also work without a button.
 */
#include "tools/resgen/skins/widgets.h"

#include <algorithm>
#include <cmath>

#include "tools/resgen/skins/palette.h"

namespace skins {

// The match is exact and case matters: "PUSHED" or a misspelt word falls through to normal.
ButtonState ParseState(const std::string& word) {
  if (word == "Pushed" || word == "Active" || word == "pushed" || word == "active" || word == "on") {
    return ButtonState::kPushed;
  }
  if (word == "Disabled" || word == "Disable" || word == "disabled") return ButtonState::kDisabled;
  return ButtonState::kNormal;
}

Colour CornerFill() { return palette::kPanelBottom; }

// The outline is not stroked: the full shape is filled with the outline colour, then a shape one
// pixel smaller on every side covers it and leaves the rim. The inner radius loses the same pixel,
// held at 0 so that it cannot turn negative.
void DrawPlate(cairo_t* cr, double x, double y, double w, double h, double radius, Colour outline, Colour top,
               Colour bottom) {
  RoundedRect(cr, x, y, w, h, radius);
  SetColour(cr, outline);
  cairo_fill(cr);
  RoundedRect(cr, x + 1, y + 1, w - 2, h - 2, std::max(0.0, radius - 1));
  FillVertical(cr, y + 1, y + h - 1, top, bottom);
}

Colour InkFor(ButtonState state) {
  switch (state) {
    case ButtonState::kPushed: return Hex(0xFFFDF4);
    case ButtonState::kDisabled: return palette::kDisabledInk;
    default: return palette::kIvory;
  }
}

void DrawButtonBody(cairo_t* cr, double x, double y, double w, double h, ButtonState state) {
  using namespace palette;
  const double radius = h >= 19 ? 3 : 2;
  Colour top = kButtonTop, bottom = kButtonBottom;
  if (state == ButtonState::kPushed) top = kPushedTop, bottom = kPushedBottom;
  if (state == ButtonState::kDisabled) top = kDisabledTop, bottom = kDisabledBottom;
  DrawPlate(cr, x, y, w, h, radius, kOutline, top, bottom);
  // One light line on top, a shade at the bottom; a pushed button loses its top light.
  if (state != ButtonState::kPushed) {
    // Inset by the radius at both ends to stay off the curved corners: 60 wide with radius 3 gives
    // 54 pixels from x + 3.
    FillRect(cr, x + radius, y + 1, w - 2 * radius, 1, kButtonHighlight);
  }
  FillRect(cr, x + radius, y + h - 2, w - 2 * radius, 1, Mix(bottom, kOutline, 0.5));
}

namespace {

void Triangle(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
  cairo_close_path(cr);
  cairo_fill(cr);
}

// An arrow head pointing along (dx, dy) centred at (cx, cy), of half size r.
void Arrow(cairo_t* cr, double cx, double cy, double r, int dx, int dy) {
  // The head is r long and 2r wide: r = 4 pointing up puts the base at cy + 2 and the tip at cy -
  // 2, spanning cx - 4 to cx + 4.
  if (dy != 0) Triangle(cr, cx - r, cy - dy * r / 2, cx + r, cy - dy * r / 2, cx, cy + dy * r / 2);
  else Triangle(cr, cx - dx * r / 2, cy - r, cx - dx * r / 2, cy + r, cx + dx * r / 2, cy);
}

}  // namespace

// Colour and line width are set before the name is examined, so an unknown name draws nothing but
// still changes both on cr.
bool DrawIcon(cairo_t* cr, const std::string& name, double x, double y, double w, double h, Colour ink) {
  const double cx = x + w / 2, cy = y + h / 2;
  // A 20 by 20 box gives floor(8.5) = 8. The plain arrows cap this at 4 and the cross uses it in
  // full; the other icons have fixed sizes.
  const double r = std::max(3.0, std::floor(std::min(w, h) / 2 - 1.5));
  SetColour(cr, ink);
  cairo_set_line_width(cr, 1.5);
  if (name == "up") Arrow(cr, cx, cy, std::min(r, 4.0), 0, -1);
  else if (name == "down") Arrow(cr, cx, cy, std::min(r, 4.0), 0, 1);
  else if (name == "left") Arrow(cr, cx, cy, std::min(r, 4.0), -1, 0);
  else if (name == "right") Arrow(cr, cx, cy, std::min(r, 4.0), 1, 0);
  else if (name == "first" || name == "last") {
    const int d = name == "last" ? 1 : -1;
    Arrow(cr, cx - d * 1.5, cy, 3.5, d, 0);
    cairo_rectangle(cr, d > 0 ? cx + 2 : cx - 4, cy - 3.5, 2, 7);
    cairo_fill(cr);
  } else if (name == "close") {
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, cx - r + 1, cy - r + 1);
    cairo_line_to(cr, cx + r - 1, cy + r - 1);
    cairo_move_to(cr, cx + r - 1, cy - r + 1);
    cairo_line_to(cr, cx - r + 1, cy + r - 1);
    cairo_stroke(cr);
  } else if (name == "menu") {
    // Rounding puts the bars on whole pixel rows: cy = 9.5 gives tops at 5, 9 and 13.
    for (int i = -1; i <= 1; ++i) cairo_rectangle(cr, cx - 6, std::round(cy + i * 4) - 1, 12, 2);
    cairo_fill(cr);
  } else if (name == "microphone") {
    RoundedRect(cr, cx - 2.5, cy - 8, 5, 10, 2.5);
    cairo_fill(cr);
    // With y pointing down, 0 to pi is the lower half of the circle, a cradle under the capsule.
    cairo_arc(cr, cx, cy - 1, 5, 0, M_PI);
    cairo_stroke(cr);
    cairo_rectangle(cr, cx - 0.75, cy + 4, 1.5, 3);
    cairo_rectangle(cr, cx - 3.5, cy + 6.5, 7, 1.5);
    cairo_fill(cr);
  } else if (name == "phrases") {
    RoundedRect(cr, cx - 7, cy - 5, 14, 8, 2);
    cairo_fill(cr);
    Triangle(cr, cx - 4, cy + 2, cx, cy + 2, cx - 5, cy + 6);
    SetColour(cr, palette::kButtonBottom);
    for (int i = 0; i < 3; ++i) cairo_rectangle(cr, cx - 5 + i * 4, cy - 2, 2, 2);
    cairo_fill(cr);
  } else if (name == "edit") {
    cairo_set_line_width(cr, 2.5);
    cairo_move_to(cr, cx - 5, cy + 5);
    cairo_line_to(cr, cx + 5, cy - 5);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, cx - 7, cy + 6.5);
    cairo_line_to(cr, cx + 7, cy + 6.5);
    cairo_stroke(cr);
  } else if (name == "smiley") {
    // This icon brings its own colours and does not use ink.
    cairo_arc(cr, cx, cy, 6.5, 0, 2 * M_PI);
    SetColour(cr, palette::kMoney);
    cairo_fill(cr);
    SetColour(cr, palette::kInk);
    cairo_rectangle(cr, cx - 3, cy - 3, 2, 2);
    cairo_rectangle(cr, cx + 1, cy - 3, 2, 2);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.2);
    cairo_arc(cr, cx, cy, 3.8, 0.2 * M_PI, 0.8 * M_PI);
    cairo_stroke(cr);
  } else if (name == "play") {
    Triangle(cr, cx - 3, cy - 4.5, cx - 3, cy + 4.5, cx + 4.5, cy);
  } else if (name == "stop") {
    cairo_rectangle(cr, cx - 3.5, cy - 3.5, 7, 7);
    cairo_fill(cr);
  } else if (name == "record") {
    cairo_arc(cr, cx, cy, 4, 0, 2 * M_PI);
    cairo_fill(cr);
  } else {
    return false;
  }
  return true;
}

void DrawButton(Surface& s, const Assets& assets, ButtonState state, bool clear_corners,
                const std::string& icon, const std::string& word) {
  cairo_t* cr = s.Cr();
  const int w = s.Width(), h = s.Height();
  // Must come before the body, which would otherwise be painted over; with clear corners the
  // surface keeps what it had there.
  if (!clear_corners) FillRect(cr, 0, 0, w, h, CornerFill());
  DrawButtonBody(cr, 0, 0, w, h, state);
  const double drop = state == ButtonState::kPushed ? 1 : 0;
  if (!icon.empty()) DrawIcon(cr, icon, 0, drop, w, h, InkFor(state));
  if (!word.empty()) {
    assets.type.Use(cr, Weight::kBold, h >= 19 ? 11 : 9, Smoothing::kCrisp);
    DrawCentred(cr, 0, drop, w, h, word, InkFor(state));
  }
}

}  // namespace skins
