#include "framework/sys/mutex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using framework::Mutex;
using framework::MutexLock;

TEST(Mutex, KeepsThreadsOutOfEachOthersWay) {
  Mutex mutex;
  long counter = 0;  // deliberately not atomic: only the lock protects it
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 20000; ++i) {
        MutexLock lock(mutex);
        counter = counter + 1;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(counter, 80000);
}

TEST(Mutex, OwnerMayLockAgainAndOthersWaitForTheLastUnlock) {
  Mutex mutex;
  mutex.Lock();
  mutex.Lock();
  std::atomic<bool> entered = false;
  std::thread other([&] {
    EXPECT_FALSE(mutex.Unlock());  // not the owner: nothing is released
    mutex.Lock();
    entered = true;
    EXPECT_TRUE(mutex.Unlock());
  });
  EXPECT_TRUE(mutex.Unlock());
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(entered);  // still held once
  EXPECT_TRUE(mutex.Unlock());
  other.join();
  EXPECT_TRUE(entered);
  EXPECT_FALSE(mutex.Unlock());  // nobody holds it now
}

}  // namespace
