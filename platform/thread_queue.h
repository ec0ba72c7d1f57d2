#pragma once
// The message queue of a worker thread: what a thread's own queue is on the handheld, made
// before the thread starts, so nothing posted to it is ever lost. Any thread may post; the
// owning thread takes the messages in order.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

namespace platform {

struct ThreadMessage {
  std::uint32_t message = 0;
  std::uintptr_t wParam = 0;
  std::intptr_t lParam = 0;
};

class ThreadMessageQueue {
 public:
  ThreadMessageQueue() = default;
  ThreadMessageQueue(const ThreadMessageQueue&) = delete;
  ThreadMessageQueue& operator=(const ThreadMessageQueue&) = delete;

  void Post(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
  // Blocks until a message comes and takes it; 0 when it is WM_QUIT, else 1.
  int Get(ThreadMessage* out);
  // Takes the first message when there is one; false at once when there is none.
  bool Peek(ThreadMessage* out);

 private:
  std::mutex lock_;
  std::condition_variable posted_;
  std::deque<ThreadMessage> messages_;
};

}  // namespace platform
