/*
 * Reads whole files, in binary so that line ends stay as stored, and hands out a text's lines as
 * views into it.
 */
#include "tools/resgen/source_text.h"

#include <fstream>
#include <iostream>
#include <iterator>

namespace resgen {

bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool ReadSourceText(const std::filesystem::path& path, std::string& text) {
  if (ReadWholeFile(path, text)) return true;
  std::cerr << "resgen: cannot read " << path << "\n";
  return false;
}

bool SourceLines::Next(std::string_view& line) {
  if (rest_.empty()) return false;
  const std::size_t end = rest_.find('\n');
  line = rest_.substr(0, end);
  // "a\n" gives one line, not a second empty one; "a\n\nb" gives three, the middle one empty.
  rest_ = end == std::string_view::npos ? std::string_view() : rest_.substr(end + 1);
  ++number_;
  return true;
}

}  // namespace resgen
