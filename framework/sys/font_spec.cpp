/*
 * Keeps a font's face and style values and turns them into a platform font on request. The face
 * sits in a fixed array whose last cell stays 0, so it can be read back as a terminated string.
 */
#include "framework/sys/font_spec.h"

#include <algorithm>

namespace framework {

FontSpec::FontSpec() = default;

FontSpec::FontSpec(std::u16string_view face, std::int32_t height, std::int32_t width,
                   std::int32_t weight, std::uint8_t italic, std::uint8_t underline)
    : height_(height), width_(width), weight_(weight), italic_(italic), underline_(underline) {
  SetFace(face);
}

void FontSpec::SetFace(std::u16string_view face) {
  // Without a terminator find gives npos and the minimum is 31, so a 40-character name keeps its
  // first 31.
  face = face.substr(0, std::min(face.find(u'\0'), kFaceCapacity - 1));
  // Clearing the whole array supplies the terminator and removes the tail of a longer former name.
  // It happens before the copy, so face must not point into face_.
  face_.fill(0);
  std::copy(face.begin(), face.end(), face_.begin());
}

void FontSpec::Assign(const FontSpec& other) {
  if (this == &other) return;
  face_ = other.face_;
  height_ = other.height_;
  width_ = other.width_;
  weight_ = other.weight_;
  italic_ = other.italic_;
  underline_ = other.underline_;
}

bool FontSpec::Equals(const FontSpec& other) const {
  // Style bytes are compared as stored: italic 1 and 2 differ here, though CreateFont treats both
  // as italic.
  return GetFace() == other.GetFace() && height_ == other.height_ && width_ == other.width_ &&
         weight_ == other.weight_ && italic_ == other.italic_ && underline_ == other.underline_;
}

platform::UniqueFont FontSpec::CreateFont() const {
  platform::FontDescription description;
  description.face = std::u16string(GetFace());
  description.height = height_;
  description.width = width_;
  description.weight = weight_;
  description.italic = italic_ != 0;
  description.underline = underline_ != 0;
  return platform::CreateFont(description);
}

}  // namespace framework
