#include "engine/text_log.h"

#include <algorithm>

namespace engine {

TextLog::TextLog(int id, int width, int cap)
    : width_(std::max(width, 2)), cap_(std::max(cap, 0)), id_(id) {}

void TextLog::AddLogLine(std::u16string text) {
  // All pieces of one text are stored at the same moment.
  const platform::SystemTime now = platform::GetSystemTime();
  const std::size_t width = static_cast<std::size_t>(width_);
  if (text.size() < width) return StoreLine(now, std::move(text));
  std::u16string_view rest = text;
  while (rest.size() >= width) {
    std::size_t breakAt = rest.substr(0, width).rfind(u' ');
    // A break at the very start (the text begins with its only space) would store an empty
    // line and never shorten the text, so such a text is cut hard like one without spaces.
    if (breakAt == std::u16string_view::npos || breakAt == 0) breakAt = width - 1;
    StoreLine(now, std::u16string(rest.substr(0, breakAt)));
    rest.remove_prefix(breakAt);
  }
  StoreLine(now, std::u16string(rest));
}

const TextLogEntry* TextLog::GetLine(int n) const {
  if (n < 0 || n >= GetLineCount()) return nullptr;
  return &lines_[static_cast<std::size_t>(n)];
}

void TextLog::StoreLine(const platform::SystemTime& time, std::u16string text) {
  lines_.push_back(TextLogEntry{time, std::move(text)});
  while (lines_.size() > static_cast<std::size_t>(cap_)) lines_.pop_front();
}

}  // namespace engine
