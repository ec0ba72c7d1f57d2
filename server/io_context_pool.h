#pragma once
// The club's threads: one io_context for each, so that a connection or a table, placed on
// one of them, runs all its work on that one thread without any lock between threads.
#include <asio.hpp>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace club {

class IoContextPool {
 public:
  explicit IoContextPool(int threads);

  // The contexts in turn.
  asio::io_context& Next();
  asio::io_context& First() { return *contexts_.front(); }
  void Start();
  // Lets every context run out of work and stop.
  void Stop();
  void Join();

 private:
  std::vector<std::unique_ptr<asio::io_context>> contexts_;
  std::vector<asio::executor_work_guard<asio::io_context::executor_type>> work_;
  std::vector<std::thread> threads_;
  std::atomic<std::size_t> next_ = 0;
};

}  // namespace club
