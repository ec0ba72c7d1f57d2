#pragma once
// The chat lines of the table the user is at, oldest first, capped at the newest lines. The
// application holds one from the moment a table is entered, so the lines that come in while
// the chat screen is closed are there when it opens.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace game {

inline constexpr std::int32_t kChatLogCapacity = 100;
inline constexpr std::int32_t CHAT_ENTRY_LINE = 1;

struct ChatLogEntry {
  std::int32_t kind = CHAT_ENTRY_LINE;
  // UTC time at which the line was added.
  platform::SystemTime time;
  std::int32_t seat = 0;
  // The speaker's short name.
  std::u16string name;
  // Smileys as their codes, as typed.
  std::u16string text;
};

class ChatLog {
 public:
  explicit ChatLog(std::int32_t capacity);
  virtual ~ChatLog() = default;

  // Appends the line stamped with the current UTC time; once over the capacity the oldest
  // line goes.
  void AddChatEntry(std::u16string_view name, std::int32_t seat, std::u16string_view text);
  std::uint32_t GetCount() const { return static_cast<std::uint32_t>(entries_.size()); }
  // The entry n places after the oldest; n must be below the count.
  const ChatLogEntry& GetEntry(std::uint32_t n) const { return entries_.at(n); }
  std::int32_t GetCapacity() const { return capacity_; }

 private:
  std::int32_t capacity_;
  std::deque<ChatLogEntry> entries_;
};

}  // namespace game
