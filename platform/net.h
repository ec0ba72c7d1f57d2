#pragma once
// The connection to the club server: our replacement of the handheld's closed network client.
// Each client runs one I/O thread, which connects (TLS with the server's certificate and name
// checked; plain TCP only to a loopback peer), logs in, frames packets with the wire codec and
// hands every event to one callback on that thread, in arrival order, never once Close has
// begun. Every other call is made on the caller's (GUI) thread and never waits on the network,
// except Close, which waits for the I/O thread to end (well under a second).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "wire/messages.h"

namespace platform {

// The connection statuses this client reports; 0 and 4 (and any other code) come only from
// the server. After 0, 2 or 11 nothing more is delivered.
inline constexpr std::int32_t kNetLoginRefused = 0;
inline constexpr std::int32_t kNetConnectionLost = 2;
inline constexpr std::int32_t kNetSignedInElsewhere = 4;
inline constexpr std::int32_t kNetCouldNotConnect = 11;

struct NetClientEvent {
  enum class Kind { kMessage = 0, kNotify = 1, kStatus = 2 };
  Kind kind = Kind::kMessage;
  std::int32_t status = 0;  // kStatus
  wire::Packet packet;      // kMessage
};

// TLS unless the peer is loopback (the club on this machine, test servers), or TLS always.
enum class NetTransport { kTlsUnlessLoopback, kAlwaysTls };

struct NetTimeouts {
  std::uint32_t connectMs = 10000;      // per address tried
  std::uint32_t handshakeMs = 10000;    // TLS and the preambles
  std::uint32_t loginAnswerMs = 30000;  // from the LOGIN frame to a type-1 packet or a status
  std::uint32_t pingAfterMs = 20000;    // a PING after this long without sending
  std::uint32_t deadAfterMs = 60000;    // the link is lost after this long without receiving
  std::uint32_t closeFlushMs = 500;     // Close's wait for queued frames and the BYE
};

struct NetClientConfig {
  // Tried in this order in every round; empty ones are skipped. Names are resolved, the
  // address fields hold literal addresses.
  std::string host;
  std::string address;
  std::string fallbackHost;
  std::string fallbackAddress;
  std::int32_t port = 0;
  std::int32_t reconnectCount = 10;    // rounds, clamped to 1..100
  std::int32_t reconnectDelayMs = 5000;  // between rounds, clamped to 0..60000
  // A PEM file of certificates trusted beside the system's store; empty for none.
  std::string caFile;
  NetTransport transport = NetTransport::kTlsUnlessLoopback;
  NetTimeouts timeouts;
};

class NetConnection;

// Frames waiting to be written beyond this many bytes mean the link is lost.
inline constexpr std::size_t kNetSendQueueLimit = 8u * 1024u * 1024u;

class NetClient {
 public:
  using EventCallback = std::function<void(const NetClientEvent&)>;

  NetClient();
  // Closes first when Close has not run.
  ~NetClient();
  NetClient(const NetClient&) = delete;
  NetClient& operator=(const NetClient&) = delete;

  // Every later event goes to callback; set it before Setup.
  void SetEventCallback(EventCallback callback);
  // Copies the configuration and starts connecting in the background. False when no host or
  // address is given, the port is outside 1..65535, or the client was closed; a second call
  // on a running client is true and changes nothing.
  bool Setup(const NetClientConfig& config);
  // Sends the LOGIN frame as soon as the connection is up. False before Setup, after Close or
  // a final status, and on a second call. The answer comes as a type-1 packet or a status.
  bool Login(std::string_view user, std::string_view password, std::string_view deviceId,
             std::int32_t clientCode, std::string_view version, std::string_view platform);
  // Takes a copy of the packet for the send queue. False (nothing sent) until the LOGIN frame
  // has gone out, after a final status or Close, and for a packet too large to frame; a
  // queue overflow also ends the connection with status 2.
  bool Send(const wire::Packet& packet);
  // Says BYE when connected, then ends the connection and the I/O thread; no callback runs
  // once this has begun. The flag is accepted for the callers' sake and has no effect.
  // Repeated calls are true. False only when called from the callback itself.
  bool Close(std::uint8_t flag);

 private:
  std::unique_ptr<NetConnection> connection_;
  EventCallback callback_;
  bool closed_ = false;
};

// Whether a peer address may be spoken to in plain TCP: 127.0.0.0/8, ::1 and the IPv4-mapped
// loopback addresses. False for anything that is not an address.
bool IsLoopbackAddress(std::string_view address);

}  // namespace platform
