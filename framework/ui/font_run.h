#pragma once
// One text colour and one font, shared by the equal characters of a line of rich text. The
// run owns the font it makes from its description.
#include "framework/sys/font_spec.h"
#include "graphics/bitmap.h"
#include "platform/text.h"

namespace framework {

class FontRun {
 public:
  FontRun(const FontSpec& spec, Colour colour);
  FontRun(const FontRun& other);
  FontRun& operator=(const FontRun&) = delete;

  // Makes the font anew.
  void SetFontSpec(const FontSpec& spec);
  void SetColor(Colour colour) { colour_ = colour; }
  const FontSpec& GetFontSpec() const { return spec_; }
  const platform::Font* GetFont() const { return font_.get(); }
  Colour GetColor() const { return colour_; }

  // Equal colours and equal descriptions.
  bool Matches(Colour colour, const FontSpec& spec) const;
  bool operator==(const FontRun& other) const { return Matches(other.colour_, other.spec_); }

 private:
  Colour colour_;
  FontSpec spec_;
  platform::UniqueFont font_;
};

}  // namespace framework
