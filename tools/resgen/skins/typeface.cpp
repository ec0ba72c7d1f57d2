/*
 * Opens a regular and a bold font with FreeType and draws text with them through Cairo. Load has
 * to succeed before Use, which puts a font, size and smoothing on a context. TextWidth, DrawText
 * and DrawCentred work with whatever font the context holds, so Use comes before them.
 */
#include "tools/resgen/skins/typeface.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

namespace skins {

Typefaces::Typefaces() {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) == 0) library_ = library;
}

Typefaces::~Typefaces() {
  // Release runs against the order of creation: Cairo's face rests on the FreeType face, and that
  // on the library.
  for (int i = 0; i < 2; ++i) {
    if (cairo_faces_[i]) cairo_font_face_destroy(cairo_faces_[i]);
    if (faces_[i]) FT_Done_Face(static_cast<FT_Face>(faces_[i]));
  }
  if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

bool Typefaces::Load(const std::string& regular_path, const std::string& bold_path) {
  if (!library_) {
    error_ = "FreeType did not start";
    return false;
  }
  // Index 0 is regular and 1 is bold, as Use expects.
  const std::string* paths[2] = {&regular_path, &bold_path};
  for (int i = 0; i < 2; ++i) {
    FT_Face face = nullptr;
    if (FT_New_Face(static_cast<FT_Library>(library_), paths[i]->c_str(), 0, &face) != 0) {
      error_ = "cannot open the font " + *paths[i];
      return false;
    }
    // Stored at once, so if the bold font fails the destructor still frees the regular one.
    faces_[i] = face;
    cairo_faces_[i] = cairo_ft_font_face_create_for_ft_face(face, 0);
  }
  return true;
}

void Typefaces::Use(cairo_t* cr, Weight weight, double pixels, Smoothing smoothing) const {
  cairo_set_font_face(cr, cairo_faces_[weight == Weight::kBold ? 1 : 0]);
  cairo_set_font_size(cr, pixels);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_FULL);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  cairo_font_options_set_antialias(
      options, smoothing == Smoothing::kCrisp ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_GRAY);
  // Cairo copies the options, so they can be destroyed straight after.
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

double TextWidth(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  // The advance counts the space around the letters and trailing blanks, which the inked width
  // would leave out.
  return extents.x_advance;
}

void DrawText(cairo_t* cr, double x, double baseline, const std::string& text, Colour c) {
  SetColour(cr, c);
  cairo_move_to(cr, x, baseline);
  cairo_show_text(cr, text.c_str());
}

void DrawCentred(cairo_t* cr, double x, double y, double w, double h, const std::string& text, Colour c) {
  cairo_text_extents_t caps;
  // The height of "H" stands for any text, so labels with and without descenders share a baseline.
  // In a box 20 high at y = 0, capitals 10 high put it at 5 + 10 = 15.
  cairo_text_extents(cr, "H", &caps);
  // Rounding starts the text on a whole pixel; text wider than the box begins left of x.
  const double left = std::round(x + (w - TextWidth(cr, text)) / 2);
  const double baseline = std::round(y + (h - caps.height) / 2 + caps.height);
  DrawText(cr, left, baseline, text, c);
}

}  // namespace skins
