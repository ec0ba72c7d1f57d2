/*
 * Builds a map from string id to UTF-16 text, one source line at a time. It stops at the first bad
 * line and keeps the strings read before it, so the error must be looked at before the map is
 * used.
 */
#include "tools/resgen/string_table_source.h"

#include <charconv>

#include "platform/text_codec.h"
#include "tools/resgen/source_text.h"

namespace resgen {
namespace {

// Appends to out. A backslash with nothing after it is refused like an unknown escape.
bool Unescape(std::string_view text, std::string& out) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (++i == text.size()) return false;
    switch (text[i]) {
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case '\\': out += '\\'; break;
      default: return false;
    }
  }
  return true;
}

}  // namespace

StringTableSource ParseStringTable(std::string_view text) {
  StringTableSource result;
  SourceLines lines(text);
  std::string_view line;
  while (lines.Next(line)) {
    const int lineNumber = lines.Number();
    if (line.empty() || line.front() == '#') continue;
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    const std::size_t tab = line.find('\t');
    int id = 0;
    const auto parsed = std::from_chars(line.data(), line.data() + tab, id);
    if (tab == std::string_view::npos || parsed.ec != std::errc() ||
        parsed.ptr != line.data() + tab || id < 1 || id > 0xFFFF) {
      result.error = where + "expected a string id 1..65535 and a tab";
      return result;
    }
    std::string value;
    // Only the first tab separates; later ones belong to the text. Escapes are resolved in the
    // UTF-8 bytes, where a backslash byte is never part of a longer character.
    if (!Unescape(line.substr(tab + 1), value)) {
      result.error = where + "unknown escape";
      return result;
    }
    if (!result.strings.emplace(id, platform::Utf8ToUtf16(value)).second) {
      result.error = where + "string " + std::to_string(id) + " given twice";
      return result;
    }
  }
  return result;
}

}  // namespace resgen
