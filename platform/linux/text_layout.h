#pragma once
// Splitting text into the lines that DrawText draws: mnemonic prefixes, line feeds and
// word breaks.
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace platform {

struct TextChar {
  char32_t code = 0;
  bool underlined = false;  // marked by a "&" prefix
};

struct TextLine {
  std::size_t begin = 0;  // range of the characters
  std::size_t end = 0;
  int width = 0;
};

// Carriage returns and line feeds end lines and are never drawn.
inline bool IsLineBreak(char32_t code) { return code == U'\r' || code == U'\n'; }

// The characters of the text up to its first zero, surrogate pairs joined. Unless
// no_prefix, "&x" becomes an underlined x, "&&" a plain "&" and a last lone "&" nothing.
std::vector<TextChar> PrepareText(std::u16string_view text, bool no_prefix);

// The lines of the characters for the format flags. Line breaks themselves belong to no
// line; spaces where a word break falls are dropped.
std::vector<TextLine> BreakLines(const std::vector<TextChar>& chars, unsigned format,
                                 int max_width, const std::function<int(char32_t)>& advance);

}  // namespace platform
