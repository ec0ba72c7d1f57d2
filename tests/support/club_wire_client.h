#pragma once
// A scripted client of the club for tests: a plain TCP connection to a loopback port that
// speaks the shared wire format. It sends what the test says and hands back what arrives,
// answering the library's pings as the game's network library does; every wait is bounded.
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "wire/messages.h"
#include "wire/stream_decoder.h"

namespace test_support {

using namespace std::chrono_literals;

class ClubWireClient {
 public:
  ClubWireClient() = default;
  ~ClubWireClient();
  ClubWireClient(const ClubWireClient&) = delete;
  ClubWireClient& operator=(const ClubWireClient&) = delete;

  // Connects to 127.0.0.1 and exchanges the preambles.
  bool Connect(unsigned short port, std::chrono::milliseconds timeout = 5s);
  // Only connects: nothing is sent.
  bool ConnectOnly(unsigned short port);
  // Connects and logs in; true once the login answer (type 1) arrived.
  bool LogIn(unsigned short port, const std::string& user, const std::string& password,
             std::chrono::milliseconds timeout = 10s);

  bool Send(const wire::Message& message);
  bool SendRaw(const std::vector<std::uint8_t>& bytes);
  // A packet of text fields.
  bool SendPacket(int type, std::initializer_list<std::string> fields, int channel = 2);
  bool SendGame(std::initializer_list<std::string> fields) { return SendPacket(222, fields); }

  // The next message, or nothing when none came in time or the club closed.
  std::optional<wire::Message> Receive(std::chrono::milliseconds timeout = 5s);
  // The next packet (statuses are kept in `statuses`).
  std::optional<wire::Packet> ReceivePacket(std::chrono::milliseconds timeout = 5s);
  // The first packet that matches; the others on the way are dropped.
  std::optional<wire::Packet> WaitFor(const std::function<bool(const wire::Packet&)>& match,
                                      std::chrono::milliseconds timeout = 10s);
  // A packet of that type whose first fields are these texts.
  std::optional<wire::Packet> WaitForPacket(int type, std::initializer_list<std::string> first,
                                            std::chrono::milliseconds timeout = 10s);
  // Whether the club closed the connection, waiting for it at most that long.
  bool WaitForClose(std::chrono::milliseconds timeout = 5s);
  void Close();
  // Connected, and not closed by the club.
  bool IsOpen() const { return socket_ >= 0 && !closedByPeer_; }

  std::vector<std::int32_t> statuses;
  bool byeReceived = false;

 private:
  bool ReadSome(std::chrono::milliseconds timeout);

  int socket_ = -1;
  bool closedByPeer_ = false;
  wire::StreamDecoder decoder_{wire::Side::kClient};
};

// The text of a field, "" when missing.
std::string FieldAt(const wire::Packet& packet, std::size_t index);
// A packet written as "type|field|field...".
std::string PacketLine(const wire::Packet& packet);

}  // namespace test_support
