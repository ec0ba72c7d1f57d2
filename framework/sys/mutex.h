#pragma once
// The lock shared by every class that hands data between threads. Like the handheld's
// system mutex it is recursive: the owning thread may lock it again and must unlock it as
// often; only the owner can release it.
#include <condition_variable>
#include <mutex>
#include <thread>

namespace framework {

class Mutex {
 public:
  Mutex() = default;
  virtual ~Mutex() = default;
  Mutex(const Mutex&) = delete;
  Mutex& operator=(const Mutex&) = delete;

  // Waits without a time-out.
  void Lock();
  // False, and nothing released, when the calling thread does not hold the lock.
  bool Unlock();

 private:
  std::mutex guard_;
  std::condition_variable released_;
  std::thread::id owner_;
  unsigned depth_ = 0;
};

// Holds a Mutex for the life of a scope.
class MutexLock {
 public:
  explicit MutexLock(Mutex& mutex) : mutex_(mutex) { mutex_.Lock(); }
  ~MutexLock() { mutex_.Unlock(); }
  MutexLock(const MutexLock&) = delete;
  MutexLock& operator=(const MutexLock&) = delete;

 private:
  Mutex& mutex_;
};

}  // namespace framework
