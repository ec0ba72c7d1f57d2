/*
 * Turns text into drawable characters and splits these into lines. PrepareText runs first, and
 * BreakLines then works on its result, handing each paragraph to WrapParagraph when word breaks
 * are asked for. Lines are index ranges into the character vector, so they are valid only together
 * with that vector. Widths come from the caller's advance function, which keeps the layout
 * independent of any font.
 */
#include "platform/linux/text_layout.h"

#include "platform/text.h"

namespace platform {
namespace {

int WidthOf(const std::vector<TextChar>& chars, std::size_t begin, std::size_t end,
            const std::function<int(char32_t)>& advance) {
  int width = 0;
  for (std::size_t k = begin; k < end; ++k) {
    if (!IsLineBreak(chars[k].code)) width += advance(chars[k].code);
  }
  return width;
}

// Breaks one paragraph (no line feeds inside) at spaces so that each line fits max_width;
// the first word of a line is kept even when it alone is too wide.
void WrapParagraph(const std::vector<TextChar>& chars, std::size_t begin, std::size_t end,
                   int max_width, const std::function<int(char32_t)>& advance,
                   std::vector<TextLine>& lines) {
  // Each pass adds whole words until one no longer fits. With characters 1 wide and a limit of 5,
  // "ab cde fg" gives "ab", "cde" and "fg": "ab cde" would need 6.
  std::size_t line_start = begin;
  while (true) {
    int x = 0;
    std::size_t fit_end = line_start;
    int fit_width = 0;
    bool has_word = false;
    std::size_t k = line_start;
    while (k < end) {
      std::size_t word_end = k;
      while (word_end < end && chars[word_end].code != U' ') ++word_end;
      const int word_right = x + WidthOf(chars, k, word_end, advance);
      // Without has_word, a first word that is too wide would never be accepted and the outer loop
      // would not advance.
      if (has_word && word_right > max_width) break;
      has_word = true;
      fit_end = word_end;
      fit_width = word_right;
      x = word_right;
      // Spaces add to x but not to fit_width, so those before a break do not count in the line's
      // width.
      k = word_end;
      while (k < end && chars[k].code == U' ') x += advance(chars[k++].code);
    }
    // The last line keeps its trailing spaces and their width. An empty paragraph also ends here
    // and yields an empty line, which preserves blank lines.
    if (k >= end) {
      lines.push_back({line_start, end, x});
      return;
    }
    lines.push_back({line_start, fit_end, fit_width});
    line_start = fit_end;
    while (line_start < end && chars[line_start].code == U' ') ++line_start;
    if (line_start >= end) return;
  }
}

}  // namespace

std::vector<TextChar> PrepareText(std::u16string_view text, bool no_prefix) {
  std::vector<TextChar> chars;
  bool underline_next = false;
  // Zero ends the text even when the view is longer.
  for (std::size_t k = 0; k < text.size() && text[k] != 0; ++k) {
    char32_t code = text[k];
    if (code >= 0xD800 && code < 0xDC00 && k + 1 < text.size() && text[k + 1] >= 0xDC00 &&
        text[k + 1] < 0xE000) {
      code = 0x10000 + ((code - 0xD800) << 10) + (text[k + 1] - 0xDC00);
      ++k;
    }
    if (!no_prefix && code == U'&' && !underline_next) {
      underline_next = true;
      continue;
    }
    // "&&" gives a plain "&".
    chars.push_back({code, underline_next && code != U'&'});
    underline_next = false;
  }
  return chars;
}

std::vector<TextLine> BreakLines(const std::vector<TextChar>& chars, unsigned format,
                                 int max_width, const std::function<int(char32_t)>& advance) {
  std::vector<TextLine> lines;
  if (chars.empty()) return lines;
  if (format & DT_SINGLELINE) {
    lines.push_back({0, chars.size(), WidthOf(chars, 0, chars.size(), advance)});
    return lines;
  }
  std::size_t start = 0;
  while (true) {
    std::size_t stop = start;
    while (stop < chars.size() && !IsLineBreak(chars[stop].code)) ++stop;
    if (format & DT_WORDBREAK) {
      WrapParagraph(chars, start, stop, max_width, advance, lines);
    } else {
      lines.push_back({start, stop, WidthOf(chars, start, stop, advance)});
    }
    // A break at the very end adds no empty line: "a\n" is one line, while "a\n\nb" is three.
    if (stop >= chars.size()) break;
    start = stop + 1;
    // CR LF counts as one break.
    if (chars[stop].code == U'\r' && start < chars.size() && chars[start].code == U'\n') ++start;
    if (start >= chars.size()) break;
  }
  return lines;
}

}  // namespace platform
