/*
 * Builds a recursive lock from an owner id and a depth count, both touched only under guard_,
 * which is free again while the lock itself is held.
 */
#include "framework/sys/mutex.h"

namespace framework {

void Mutex::Lock() {
  std::unique_lock lock(guard_);
  std::thread::id self = std::this_thread::get_id();
  if (depth_ > 0 && owner_ == self) {
    ++depth_;
    return;
  }
  // The condition is tested again after each wakeup, so a thread that finds the lock already
  // retaken goes on waiting.
  released_.wait(lock, [this] { return depth_ == 0; });
  owner_ = self;
  depth_ = 1;
}

bool Mutex::Unlock() {
  {
    std::lock_guard lock(guard_);
    if (depth_ == 0 || owner_ != std::this_thread::get_id()) return false;
    if (--depth_ > 0) return true;
    owner_ = std::thread::id();
  }
  released_.notify_one();
  return true;
}

}  // namespace framework
