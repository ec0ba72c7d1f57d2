/*
 * Runs one thread per io_context and hands the contexts out in rotation; Stop has to come before
 * Join, because the work guards otherwise keep each run() from returning.
 */
#include "server/io_context_pool.h"

namespace club {

IoContextPool::IoContextPool(int threads) {
  for (int i = 0; i < std::max(1, threads); ++i) {
    // The hint 1 tells asio to expect one thread.
    contexts_.push_back(std::make_unique<asio::io_context>(1));
    work_.push_back(asio::make_work_guard(*contexts_.back()));
  }
}

asio::io_context& IoContextPool::Next() { return *contexts_[next_++ % contexts_.size()]; }

void IoContextPool::Start() {
  for (auto& context : contexts_) threads_.emplace_back([&context] { context->run(); });
}

void IoContextPool::Stop() {
  work_.clear();
  for (auto& context : contexts_) context->stop();
}

void IoContextPool::Join() {
  for (std::thread& thread : threads_) {
    if (thread.joinable()) thread.join();
  }
  threads_.clear();
}

}  // namespace club
