#pragma once
// A club server for tests and benchmarks. It listens on 127.0.0.1 with a port the system
// picks, speaks the wire format through the same codec as the game (plain TCP, or TLS with a
// given certificate), records everything that arrives, and answers by a script: the test
// says what to send when the login or a given packet arrives, or does it at once, and can
// inject statuses, raw (malformed) bytes, delays and an abrupt close.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "wire/messages.h"

namespace test_support {

// One thing the server does; the steps of a script run in order, each after the last has
// finished (a send has been written, a pause has passed).
struct ServerStep {
  enum class Kind { kSend, kRaw, kPause, kClose, kStopReading };
  Kind kind = Kind::kSend;
  wire::Bytes bytes;  // the framed message, or the raw bytes
  std::chrono::milliseconds pause{0};
};
using ServerScript = std::vector<ServerStep>;

ServerStep Send(const wire::Message& message);
// A packet of text fields (each sent with its NUL).
ServerStep SendPacket(std::int32_t type, const std::vector<std::string>& fields,
                      std::int32_t channel = 2);
ServerStep SendStatus(std::int32_t code);
ServerStep SendRaw(wire::Bytes bytes);
ServerStep Pause(std::chrono::milliseconds pause);
// Closes the connection at once, without a BYE.
ServerStep CloseAbruptly();
// Reads nothing more from the connection, so the peer's sends pile up.
ServerStep StopReading();

struct ServerOptions {
  // TLS with this certificate chain and key (PEM files); plain TCP when empty.
  std::string certificateFile;
  std::string keyFile;
  // What the server sends as its preamble once the client's has come; nothing when empty.
  std::optional<wire::Bytes> preamble;  // the real one when not set
  bool sendPreamble = true;
  // Listen without ever accepting: the peer's connect succeeds and then nothing happens.
  bool accept = true;
  // PINGs are answered with PONGs.
  bool answerPings = true;
  // Every packet that matches no rule is sent back unchanged (for the benchmark).
  bool echoPackets = false;
  // Stops by itself after this long, whatever the test does.
  std::chrono::milliseconds lifetime{60000};
};

class ScriptedClubServer {
 public:
  explicit ScriptedClubServer(ServerOptions options = {});
  // Stops the server and closes every connection.
  ~ScriptedClubServer();
  ScriptedClubServer(const ScriptedClubServer&) = delete;
  ScriptedClubServer& operator=(const ScriptedClubServer&) = delete;

  std::uint16_t Port() const;

  // What to do when the LOGIN frame arrives (nothing by default).
  void OnLogin(ServerScript script);
  // What to do when a packet of this type arrives whose first fields read as these texts;
  // the first matching rule wins. A rule may be used any number of times.
  void OnPacket(std::int32_t type, std::vector<std::string> leadingFields, ServerScript script);
  // Runs a script on the newest connection now (after what it is doing).
  void Run(ServerScript script);

  // Everything received so far on every connection (preambles are not messages).
  std::vector<wire::Message> Received() const;
  // Waits until the received messages satisfy the test, or the time is up.
  bool WaitFor(const std::function<bool(const std::vector<wire::Message>&)>& test,
               std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) const;
  bool WaitForLogin(std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) const;
  // Connections accepted, and those that have ended (closed by either side).
  int Accepted() const;
  int Ended() const;
  bool WaitForEnded(int count, std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) const;

 private:
  class Engine;
  std::unique_ptr<Engine> engine_;
};

// A loopback port with nobody listening on it (bound once by the system, then released).
std::uint16_t UnusedLoopbackPort();

}  // namespace test_support
