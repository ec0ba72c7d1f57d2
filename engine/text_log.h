#pragma once
// A hand's history: short time-stamped lines, wrapped at word boundaries to a fixed width,
// keeping at most a fixed number of lines.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace engine {

struct TextLogEntry {
  platform::SystemTime time;  // UTC, when the line was stored
  std::u16string text;        // shorter than the log's width
};

class TextLog {
 public:
  // A width below 2 is taken as 2, so that every line holds at least one character.
  TextLog(int id, int width, int cap);

  // Splits the text into lines shorter than the width, breaking at the last space that fits
  // (the continuation starts with that space), and stores them; the oldest lines beyond the
  // cap are dropped.
  void AddLogLine(std::u16string text);

  int GetLineCount() const { return static_cast<int>(lines_.size()); }
  // The n-th line, oldest first; null outside the log.
  const TextLogEntry* GetLine(int n) const;
  int GetId() const { return id_; }
  int GetWidth() const { return width_; }

 private:
  void StoreLine(const platform::SystemTime& time, std::u16string text);

  int width_;
  int cap_;
  std::deque<TextLogEntry> lines_;
  int id_;
};

}  // namespace engine
