#pragma once
// Records what a network client delivers, from its I/O thread, for the test thread to wait on
// and read.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/net.h"

namespace net_test {

using std::chrono::milliseconds;

class EventLog {
 public:
  platform::NetClient::EventCallback Callback() {
    return [this](const platform::NetClientEvent& event) {
      {
        std::lock_guard<std::mutex> hold(mutex_);
        events_.push_back(event);
      }
      changed_.notify_all();
    };
  }

  std::vector<platform::NetClientEvent> Events() const {
    std::lock_guard<std::mutex> hold(mutex_);
    return events_;
  }

  std::vector<std::int32_t> Statuses() const {
    std::vector<std::int32_t> codes;
    for (const auto& event : Events()) {
      if (event.kind == platform::NetClientEvent::Kind::kStatus) codes.push_back(event.status);
    }
    return codes;
  }

  std::vector<wire::Packet> Packets() const {
    std::vector<wire::Packet> packets;
    for (const auto& event : Events()) {
      if (event.kind == platform::NetClientEvent::Kind::kMessage) packets.push_back(event.packet);
    }
    return packets;
  }

  // The test runs under the log's lock: it may look at its argument only.
  bool WaitFor(const std::function<bool(const std::vector<platform::NetClientEvent>&)>& test,
               milliseconds limit = milliseconds(5000)) const {
    std::unique_lock<std::mutex> hold(mutex_);
    return changed_.wait_for(hold, limit, [&] { return test(events_); });
  }

  bool WaitForPackets(std::size_t count, milliseconds limit = milliseconds(5000)) const {
    return WaitFor([&](const auto&) { return CountLocked(platform::NetClientEvent::Kind::kMessage) >= count; },
                   limit);
  }

  bool WaitForStatus(milliseconds limit = milliseconds(5000)) const { return WaitForStatuses(1, limit); }

  bool WaitForStatuses(std::size_t count, milliseconds limit = milliseconds(5000)) const {
    return WaitFor([&](const auto&) { return CountLocked(platform::NetClientEvent::Kind::kStatus) >= count; },
                   limit);
  }

 private:
  std::size_t CountLocked(platform::NetClientEvent::Kind kind) const {
    std::size_t count = 0;
    for (const auto& event : events_) count += event.kind == kind;
    return count;
  }

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<platform::NetClientEvent> events_;
};

// One round to 127.0.0.1 at port, with time limits short enough for tests.
inline platform::NetClientConfig LoopbackConfig(std::uint16_t port) {
  platform::NetClientConfig config;
  config.address = "127.0.0.1";
  config.port = port;
  config.reconnectCount = 1;
  config.reconnectDelayMs = 0;
  config.timeouts.connectMs = 2000;
  config.timeouts.handshakeMs = 2000;
  return config;
}

inline bool LogIn(platform::NetClient& client) {
  return client.Login("ann", "secret", "device-1", 11, "1", "PPC");
}

// A client whose every event goes to its log.
struct LoggedClient {
  LoggedClient() { client.SetEventCallback(log.Callback()); }
  // Setup with the configuration, then the test's login.
  bool Connect(const platform::NetClientConfig& config) { return client.Setup(config) && LogIn(client); }

  EventLog log;
  platform::NetClient client;
};

// The login accepted, as a club answers it.
inline const std::vector<std::string> kLoginAccepted = {"1", "", "", "26", "", "0", "26", "0"};

}  // namespace net_test
