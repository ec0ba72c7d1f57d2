#pragma once
// Liberation Sans loaded straight from its file (no font lookup), for text on pictures.
#include <cairo.h>

#include <string>

#include "tools/resgen/skins/draw.h"

namespace skins {

enum class Weight { kRegular, kBold };
enum class Smoothing { kAntialiased, kCrisp };  // crisp: hinted one-bit glyphs

class Typefaces {
 public:
  Typefaces();
  ~Typefaces();
  Typefaces(const Typefaces&) = delete;
  Typefaces& operator=(const Typefaces&) = delete;

  // False (and Error() says why) when a font file is missing.
  bool Load(const std::string& regular_path, const std::string& bold_path);
  const std::string& Error() const { return error_; }

  // Selects the face on cr at the given pixel size.
  void Use(cairo_t* cr, Weight weight, double pixels, Smoothing smoothing) const;

 private:
  void* library_ = nullptr;  // FT_Library
  void* faces_[2] = {nullptr, nullptr};  // FT_Face
  cairo_font_face_t* cairo_faces_[2] = {nullptr, nullptr};
  std::string error_;
};

// Advance width of text in the face selected on cr.
double TextWidth(cairo_t* cr, const std::string& text);
// Draws text with its baseline at y, starting at x.
void DrawText(cairo_t* cr, double x, double baseline, const std::string& text, Colour c);
// Draws text centred in the box, the baseline placed so that capitals sit in the middle.
void DrawCentred(cairo_t* cr, double x, double y, double w, double h, const std::string& text, Colour c);

// The default system font files (Debian fonts-liberation2).
inline constexpr const char* kRegularFontFile = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
inline constexpr const char* kBoldFontFile = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";

}  // namespace skins
