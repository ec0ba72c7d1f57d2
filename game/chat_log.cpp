/*
 * Keeps the chat lines as a queue: new ones join at the back, surplus ones leave at the front.
 */
#include "game/chat_log.h"

namespace game {

ChatLog::ChatLog(std::int32_t capacity) : capacity_(capacity) {}

void ChatLog::AddChatEntry(std::u16string_view name, std::int32_t seat, std::u16string_view text) {
  entries_.push_back(ChatLogEntry{CHAT_ENTRY_LINE, platform::GetSystemTime(), seat,
                                  std::u16string(name), std::u16string(text)});
  // The empty test ends the loop under a negative capacity.
  while (static_cast<std::int32_t>(entries_.size()) > capacity_ && !entries_.empty())
    entries_.pop_front();
}

}  // namespace game
