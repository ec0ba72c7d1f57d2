/*
 * Cuts a text into numbered lines of words and reads words as numbers or key=number pairs.
 * SplitScoreLines comes first; the number and pair readers then work on the words of one line, and
 * LinePrefix puts that line's number before a message. The words are views into the caller's text,
 * not copies, so the text must outlive the lines.
 */
#include "tools/resgen/sound/score_lines.h"

#include <charconv>

#include "tools/resgen/source_text.h"

namespace resgen::sound {
namespace {

// A comment starts at a '#' that begins a word, so that F#m7 stays a chord.
std::size_t CommentStart(std::string_view line) {
  // In "F#m7 # x" the '#' at 1 follows a letter and is passed over; the one at 5 follows a blank,
  // so 5 is returned.
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return i;
  }
  return line.size();
}

}  // namespace

std::vector<ScoreLine> SplitScoreLines(std::string_view text) {
  std::vector<ScoreLine> lines;
  SourceLines source(text);
  std::string_view line;
  while (source.Next(line)) {
    line = line.substr(0, CommentStart(line));
    ScoreLine parsed{source.Number(), {}};
    std::size_t pos = 0;
    while (true) {
      // '\r' counts as a blank, so a source with CRLF line ends gives the same words.
      pos = line.find_first_not_of(" \t\r", pos);
      if (pos == std::string_view::npos) break;
      const std::size_t stop = line.find_first_of(" \t\r", pos);
      // For the last word stop is npos; substr cuts the count to what is left, and the next search
      // from npos ends the loop.
      parsed.words.push_back(line.substr(pos, stop - pos));
      pos = stop;
    }
    if (!parsed.words.empty()) lines.push_back(std::move(parsed));
  }
  return lines;
}

std::optional<double> ParseNumber(std::string_view word) {
  double value = 0;
  const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
  // The number must reach the end of the word, so "12ms" is refused, as is an empty word.
  if (result.ec != std::errc() || result.ptr != word.data() + word.size()) return std::nullopt;
  return value;
}

bool ParseKeyValues(const std::vector<std::string_view>& words, std::size_t first,
                    std::map<std::string, double, std::less<>>& values, std::string& error) {
  for (std::size_t i = first; i < words.size(); ++i) {
    const std::size_t equals = words[i].find('=');
    const std::optional<double> value =
        equals == std::string_view::npos ? std::nullopt : ParseNumber(words[i].substr(equals + 1));
    if (!value || equals == 0) {
      error = "expected key=number, found \"" + std::string(words[i]) + "\"";
      return false;
    }
    // emplace keeps the first value of a repeated key. After a false return, values still holds
    // the pairs read before the bad word.
    if (!values.emplace(std::string(words[i].substr(0, equals)), *value).second) {
      error = "\"" + std::string(words[i].substr(0, equals)) + "\" given twice";
      return false;
    }
  }
  return true;
}

std::string LinePrefix(const ScoreLine& line) {
  return "line " + std::to_string(line.number) + ": ";
}

}  // namespace resgen::sound
