#include "table/chat_rows.h"

namespace table {

std::vector<std::u16string> SplitChatRows(std::u16string_view text) {
  std::u16string_view rest = text.substr(0, kChatTextLimit);
  std::vector<std::u16string> rows;
  while (rest.size() >= kChatRowLimit) {
    // A blank at index 0 would give an empty row, so the search stops at 1.
    std::size_t cut = kChatRowLimit - 1;
    for (std::size_t i = kChatRowLimit - 1; i >= 1; --i) {
      if (rest[i] == u' ') {
        cut = i;
        break;
      }
    }
    rows.emplace_back(rest.substr(0, cut));
    rest.remove_prefix(cut);
  }
  rows.emplace_back(rest);
  return rows;
}

}  // namespace table
