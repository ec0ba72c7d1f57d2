/*
 * Pairs a colour and a font description with the font made from them, so the description and the
 * font change together.
 */
#include "framework/ui/font_run.h"

namespace framework {

FontRun::FontRun(const FontSpec& spec, Colour colour)
    : colour_(colour), spec_(spec), font_(spec.CreateFont()) {}

// Delegates so that the copy makes its own font rather than sharing one.
FontRun::FontRun(const FontRun& other) : FontRun(other.spec_, other.colour_) {}

void FontRun::SetFontSpec(const FontSpec& spec) {
  spec_ = spec;
  // Pointers taken earlier from GetFont die here.
  font_ = spec_.CreateFont();
}

bool FontRun::Matches(Colour colour, const FontSpec& spec) const {
  return colour_ == colour && spec_.Equals(spec);
}

}  // namespace framework
