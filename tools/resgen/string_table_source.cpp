#include "tools/resgen/string_table_source.h"

#include <charconv>

#include "platform/text_codec.h"

namespace resgen {
namespace {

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
  int lineNumber = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNumber;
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
