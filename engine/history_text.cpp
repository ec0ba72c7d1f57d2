#include "engine/history_text.h"

namespace engine {

std::u16string FormatHistoryLine(std::u16string_view format,
                                 std::initializer_list<platform::FormatArg> args) {
  char16_t line[kHistoryLineLength + 1];
  const std::size_t length = platform::FormatInto(line, sizeof line / sizeof line[0], format, args);
  return std::u16string(line, length);
}

}  // namespace engine
