#pragma once
// The frames of the club protocol and what each carries. After the preamble every byte
// belongs to a frame: u32 size (the kind byte and the payload, 1 to kMaxFrameSize), u8 kind,
// payload. Both sides encode with EncodeMessage and read with StreamDecoder, so the format
// exists once. The game's client speaks it over TLS, or over plain TCP to a loopback server
// only; a server on one port can tell the two apart by the first byte a client sends (0x16
// opens a TLS handshake, 'R' the preamble).
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "wire/fields.h"

namespace wire {

inline constexpr std::uint32_t kMaxFrameSize = 4u * 1024u * 1024u;
inline constexpr std::size_t kFrameHeaderSize = 5;

enum class FrameKind : std::uint8_t {
  kLogin = 0x01,   // client to server, once, right after the preambles
  kStatus = 0x02,  // server to client: a connection status code, then the server closes
  kPacket = 0x03,  // both ways: one protocol message
  kPing = 0x04,    // both ways: asks for a Pong with the same token
  kPong = 0x05,
  kBye = 0x06,     // both ways: the sender closes right after it
};

// The six text fields of the login. The password never appears in a log or trace.
struct Login {
  std::string user;
  std::string password;
  std::string deviceId;
  std::string clientCode;  // the integer 11, in decimal
  std::string version;
  std::string platform;
  bool operator==(const Login&) const = default;
};

struct Status {
  std::int32_t code = 0;
  bool operator==(const Status&) const = default;
};

// A protocol message: its type, channel and body fields.
struct Packet {
  std::int32_t type = 0;
  std::int32_t channel = 2;
  FieldList fields;
  bool operator==(const Packet&) const = default;
};

struct Ping {
  std::uint32_t token = 0;
  bool operator==(const Ping&) const = default;
};

struct Pong {
  std::uint32_t token = 0;
  bool operator==(const Pong&) const = default;
};

struct Bye {
  bool operator==(const Bye&) const = default;
};

using Message = std::variant<Login, Status, Packet, Ping, Pong, Bye>;

// Who reads a frame: Login may only reach a server and Status only a client.
enum class Side { kClient, kServer };

enum class WireError {
  kNone,
  kBadMagic,
  kWrongMajor,
  kBadFrameSize,     // 0 or above kMaxFrameSize
  kUnknownKind,
  kBadPayload,       // wrong length for its kind, or a chunk list that does not fill it
  kWrongDirection,   // Login to a client, Status to a server
};

const char* WireErrorName(WireError error);
bool IsFrameKind(std::uint8_t kind);

// The whole frame, header included; nothing when the message cannot be framed (more than
// kMaxFieldCount fields, or above kMaxFrameSize).
std::optional<Bytes> EncodeMessage(const Message& message);

// The message a frame's kind and payload hold, as read by side; the error otherwise.
struct DecodedMessage {
  std::optional<Message> message;
  WireError error = WireError::kNone;
};
DecodedMessage DecodeMessage(std::uint8_t kind, std::span<const std::uint8_t> payload, Side reader);

}  // namespace wire
