#pragma once
// The description of a system font that text widgets keep, compare and copy, and from
// which they make their font handles.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/text.h"

namespace framework {

class FontSpec {
 public:
  static constexpr std::size_t kFaceCapacity = 32;  // characters with the terminator

  FontSpec();
  // The face is cut to 31 characters.
  FontSpec(std::u16string_view face, std::int32_t height, std::int32_t width, std::int32_t weight,
           std::uint8_t italic, std::uint8_t underline);
  virtual ~FontSpec() = default;
  FontSpec(const FontSpec& other) { Assign(other); }
  FontSpec& operator=(const FontSpec& other) {
    Assign(other);
    return *this;
  }

  std::u16string_view GetFace() const { return face_.data(); }
  void SetFace(std::u16string_view face);
  std::int32_t GetHeight() const { return height_; }
  void SetHeight(std::int32_t height) { height_ = height; }
  std::int32_t GetWidth() const { return width_; }
  void SetWidth(std::int32_t width) { width_ = width; }
  std::int32_t GetWeight() const { return weight_; }
  void SetWeight(std::int32_t weight) { weight_ = weight; }
  std::uint8_t GetItalic() const { return italic_; }
  void SetItalic(std::uint8_t italic) { italic_ = italic; }
  std::uint8_t GetUnderline() const { return underline_; }
  void SetUnderline(std::uint8_t underline) { underline_ = underline; }

  // Copies all six fields.
  void Assign(const FontSpec& other);
  bool Equals(const FontSpec& other) const;
  bool NotEquals(const FontSpec& other) const { return !Equals(other); }

  // A font handle of this description; null only when the font files cannot be read.
  platform::UniqueFont CreateFont() const;

 private:
  std::array<char16_t, kFaceCapacity> face_{};
  std::int32_t height_ = 12;
  std::int32_t width_ = 0;
  std::int32_t weight_ = 400;
  std::uint8_t italic_ = 0;
  std::uint8_t underline_ = 0;
};

}  // namespace framework
