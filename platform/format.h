#pragma once
// The program's printf: the conversions of the handheld's wide printf (%s takes a UTF-16
// string), written into bounded output and independent of the locale ('.' is always the
// decimal point). Supported: flags '-', '0', '+', ' '; width; precision; conversions
// s d i u x X c f and %%. A conversion whose argument is missing or of another kind
// writes nothing, so a wrong format can never read stray memory.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

class FormatArg {
 public:
  enum class Kind { Signed, Unsigned, Real, Text, Char };

  template <typename T>
    requires std::is_integral_v<T> && std::is_signed_v<T> && (!std::is_same_v<T, char>)
  FormatArg(T value) : kind_(Kind::Signed), signed_(value) {}
  template <typename T>
    requires std::is_integral_v<T> && std::is_unsigned_v<T> && (!std::is_same_v<T, bool>)
  FormatArg(T value) : kind_(Kind::Unsigned), unsigned_(value) {}
  FormatArg(bool value) : kind_(Kind::Signed), signed_(value ? 1 : 0) {}
  FormatArg(double value) : kind_(Kind::Real), real_(value) {}
  FormatArg(float value) : kind_(Kind::Real), real_(value) {}
  FormatArg(char16_t value) : kind_(Kind::Char), char_(value) {}
  FormatArg(const char16_t* text) : kind_(Kind::Text), text_(text ? text : u"") {}
  FormatArg(std::u16string_view text) : kind_(Kind::Text), text_(text) {}
  FormatArg(const std::u16string& text) : kind_(Kind::Text), text_(text) {}

  Kind kind() const { return kind_; }
  std::int64_t AsSigned() const;
  std::uint64_t AsUnsigned() const;
  double AsReal() const { return real_; }
  std::u16string_view AsText() const { return text_; }
  char16_t AsChar() const { return char_; }

 private:
  Kind kind_;
  std::int64_t signed_ = 0;
  std::uint64_t unsigned_ = 0;
  double real_ = 0;
  std::u16string_view text_;
  char16_t char_ = 0;
};

// Formats into out[0..capacity-1], always terminated when capacity > 0; output beyond
// capacity - 1 characters is cut. Returns the number of characters written.
std::size_t FormatInto(char16_t* out, std::size_t capacity, std::u16string_view format,
                       std::initializer_list<FormatArg> args);

// Formats without a bound.
std::u16string FormatList(std::u16string_view format, std::initializer_list<FormatArg> args);

template <typename... Args>
std::u16string Format(std::u16string_view format, const Args&... args) {
  return FormatList(format, {FormatArg(args)...});
}

template <typename... Args>
std::size_t FormatBounded(char16_t* out, std::size_t capacity, std::u16string_view format,
                          const Args&... args) {
  return FormatInto(out, capacity, format, {FormatArg(args)...});
}

}  // namespace platform
