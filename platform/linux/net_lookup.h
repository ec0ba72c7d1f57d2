#pragma once
// Resolves a host name on a thread of its own. getaddrinfo cannot be interrupted, and closing
// a client must never wait for a slow name server.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class HostLookup {
 public:
  // Numeric addresses, IPv4 and IPv6, in the resolver's order; none when the name is unknown.
  using Done = std::function<void(std::vector<std::string> addresses)>;

  // done runs on the lookup's thread (or at once, with no addresses, when no thread can be
  // started) unless Cancel came first.
  static std::shared_ptr<HostLookup> Start(std::string host, Done done);

  // Returns once done can no longer run; done may be running while Cancel waits.
  void Cancel();

 private:
  explicit HostLookup(Done done) : done_(std::move(done)) {}
  void Finish(std::vector<std::string> addresses);

  std::mutex mutex_;
  Done done_;
};

}  // namespace platform
