#pragma once
// Splits a table chat text into the rows of the chat box, cutting at blanks where it can.
#include <string>
#include <string_view>
#include <vector>

namespace table {

// Rows are shorter than this; longer texts are cut at the last blank that fits.
inline constexpr std::size_t kChatRowLimit = 42;
// Longer texts are cut to this many characters first.
inline constexpr std::size_t kChatTextLimit = 259;

std::vector<std::u16string> SplitChatRows(std::u16string_view text);

}  // namespace table
