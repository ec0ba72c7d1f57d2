/*
 * A message queue that threads share under one lock: Post appends, Get blocks for the oldest
 * message and Peek takes it only if one is there.
 */
#include "platform/thread_queue.h"

#include "platform/window_messages.h"

namespace platform {

void ThreadMessageQueue::Post(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  {
    std::lock_guard guard(lock_);
    messages_.push_back({message, wParam, lParam});
  }
  // Notifying after the lock is released lets the woken thread take it at once.
  posted_.notify_one();
}

int ThreadMessageQueue::Get(ThreadMessage* out) {
  std::unique_lock guard(lock_);
  posted_.wait(guard, [this] { return !messages_.empty(); });
  *out = messages_.front();
  messages_.pop_front();
  // The quit message is also removed and stored in out; only the result differs.
  return out->message == WM_QUIT ? 0 : 1;
}

bool ThreadMessageQueue::Peek(ThreadMessage* out) {
  std::lock_guard guard(lock_);
  if (messages_.empty()) return false;
  *out = messages_.front();
  messages_.pop_front();
  return true;
}

}  // namespace platform
