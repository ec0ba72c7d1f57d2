#pragma once
// Reading the hand-written sound sources: lines of words, comments from a word that starts
// with '#', "key=value" words.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace resgen::sound {

struct ScoreLine {
  int number = 0;  // 1-based line number in the source
  std::vector<std::string_view> words;
};

// The non-empty lines of text, comments removed, split at blanks.
std::vector<ScoreLine> SplitScoreLines(std::string_view text);

// A whole word read as a number; nothing for anything else.
std::optional<double> ParseNumber(std::string_view word);

// Words of the form key=value, each key once; false (with error) on a malformed word.
bool ParseKeyValues(const std::vector<std::string_view>& words, std::size_t first,
                    std::map<std::string, double, std::less<>>& values, std::string& error);

// "line N: " for error messages.
std::string LinePrefix(const ScoreLine& line);

}  // namespace resgen::sound
