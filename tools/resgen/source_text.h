#pragma once
// Reading the hand-written sources of the generator.
#include <filesystem>
#include <string>
#include <string_view>

namespace resgen {

// The whole file as bytes; false when it cannot be opened.
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes);

// The same, saying on stderr which file could not be read.
bool ReadSourceText(const std::filesystem::path& path, std::string& text);

// Walks a text line by line, without the '\n'; a last line without one counts too.
class SourceLines {
 public:
  explicit SourceLines(std::string_view text) : rest_(text) {}

  // The next line, or false at the end of the text.
  bool Next(std::string_view& line);

  // The 1-based number of the line Next gave last.
  int Number() const { return number_; }

 private:
  std::string_view rest_;
  int number_ = 0;
};

}  // namespace resgen
