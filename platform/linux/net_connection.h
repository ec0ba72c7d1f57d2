#pragma once
// The I/O thread of one club client and everything that thread touches: connecting round by
// round, TLS, the preambles, the login, reading and writing frames, keep-alive and the final
// status. Other threads only queue frames and post requests to it.
#include <cstdint>
#include <memory>

#include "platform/net.h"

namespace platform {

class NetConnection {
 public:
  // Starts the I/O thread, which begins connecting at once. Null when the thread cannot be
  // started.
  static std::unique_ptr<NetConnection> Start(const NetClientConfig& config,
                                              NetClient::EventCallback callback);
  // Stop, when it has not run.
  ~NetConnection();
  NetConnection(const NetConnection&) = delete;
  NetConnection& operator=(const NetConnection&) = delete;

  void SetCallback(NetClient::EventCallback callback);
  // The LOGIN frame goes out once the connection is up. False after a final status or when
  // a login was asked for already.
  bool Login(wire::Login login);
  // False (nothing queued) before the LOGIN frame, after a final status, for a packet too
  // large to frame, and when the queue is full (which ends the connection).
  bool Send(const wire::Packet& packet);
  // No event is delivered from here on; queued frames and a BYE get a short while to go
  // out, then the thread ends. Returns once it has. False when called on the I/O thread.
  bool Stop();

 private:
  class Worker;
  explicit NetConnection(std::unique_ptr<Worker> worker);
  std::unique_ptr<Worker> worker_;
};

}  // namespace platform
