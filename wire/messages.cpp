/*
 * Maps each message type to a frame and back. EncodeMessage takes the payload from PayloadOf and
 * the kind from KindOf, then puts the size in front; DecodeMessage takes a kind and a payload
 * already cut out of the stream, checks the direction where it matters, and rebuilds the message.
 * The two halves must agree on field order and offsets, so a change to one needs the same change
 * in the other. Failures come back as an empty optional when encoding and as a WireError when
 * decoding.
 */
#include "wire/messages.h"

#include <algorithm>
#include <type_traits>

namespace wire {

namespace {

constexpr std::size_t kLoginFieldCount = 6;

// The order of the fields is part of the format: DecodeLogin assigns them by position, and their
// number must equal kLoginFieldCount.
Bytes LoginPayload(const Login& login) {
  Bytes payload;
  AppendChunkList(payload, {TextField(login.user), TextField(login.password),
                            TextField(login.deviceId), TextField(login.clientCode),
                            TextField(login.version), TextField(login.platform)});
  return payload;
}

// The type sits at offset 0, the channel at 4 and the chunk list from 8 on, the offsets
// DecodePacket reads. Too many fields make the whole payload fail.
std::optional<Bytes> PacketPayload(const Packet& packet) {
  Bytes payload;
  AppendI32(payload, packet.type);
  AppendI32(payload, packet.channel);
  if (!AppendChunkList(payload, packet.fields)) return std::nullopt;
  return payload;
}

Bytes NumberPayload(std::uint32_t value) {
  Bytes payload;
  AppendU32(payload, value);
  return payload;
}

// The final else stands for Bye. A type added to Message needs its own branch here and in
// PayloadOf, or it would compile and be sent as an empty Bye.
FrameKind KindOf(const Message& message) {
  return std::visit(
      [](const auto& m) {
        using T = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<T, Login>) return FrameKind::kLogin;
        else if constexpr (std::is_same_v<T, Status>) return FrameKind::kStatus;
        else if constexpr (std::is_same_v<T, Packet>) return FrameKind::kPacket;
        else if constexpr (std::is_same_v<T, Ping>) return FrameKind::kPing;
        else if constexpr (std::is_same_v<T, Pong>) return FrameKind::kPong;
        else return FrameKind::kBye;
      },
      message);
}

std::optional<Bytes> PayloadOf(const Message& message) {
  return std::visit(
      [](const auto& m) -> std::optional<Bytes> {
        using T = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<T, Login>) return LoginPayload(m);
        else if constexpr (std::is_same_v<T, Status>) return NumberPayload(static_cast<std::uint32_t>(m.code));
        else if constexpr (std::is_same_v<T, Packet>) return PacketPayload(m);
        else if constexpr (std::is_same_v<T, Ping> || std::is_same_v<T, Pong>) return NumberPayload(m.token);
        else return Bytes{};
      },
      message);
}

// A login field is a text: characters, then one NUL at the end.
bool IsTextField(const Field& field) {
  // The first NUL must be the last byte: "AB\0" passes, while "A\0B\0" fails because its first NUL
  // is at index 1, not 3. A field without a NUL fails too, since find then returns end(). The
  // empty test comes first because end() - 1 does not exist for an empty field.
  return !field.empty() && std::find(field.begin(), field.end(), 0) == field.end() - 1;
}

DecodedMessage Refused(WireError error) { return {std::nullopt, error}; }

DecodedMessage DecodeLogin(std::span<const std::uint8_t> payload) {
  std::optional<FieldList> fields = ParseChunkList(payload);
  if (!fields || fields->size() != kLoginFieldCount) return Refused(WireError::kBadPayload);
  // FieldText would silently cut a field at an inner NUL, so such a login is refused before any
  // text is taken. A login text that holds a NUL can therefore be encoded but not decoded.
  for (const Field& field : *fields) {
    if (!IsTextField(field)) return Refused(WireError::kBadPayload);
  }
  const FieldList& f = *fields;
  return {Login{FieldText(f[0]), FieldText(f[1]), FieldText(f[2]), FieldText(f[3]),
                FieldText(f[4]), FieldText(f[5])},
          WireError::kNone};
}

DecodedMessage DecodePacket(std::span<const std::uint8_t> payload) {
  // subspan(8) and the two reads below need these eight bytes. Unlike login fields, packet fields
  // may be binary, so their content is not checked for a NUL.
  if (payload.size() < 8) return Refused(WireError::kBadPayload);
  std::optional<FieldList> fields = ParseChunkList(payload.subspan(8));
  if (!fields) return Refused(WireError::kBadPayload);
  return {Packet{ReadI32(payload.data()), ReadI32(payload.data() + 4), std::move(*fields)},
          WireError::kNone};
}

}  // namespace

const char* WireErrorName(WireError error) {
  switch (error) {
    case WireError::kNone: return "none";
    case WireError::kBadMagic: return "bad magic";
    case WireError::kWrongMajor: return "other major version";
    case WireError::kBadFrameSize: return "bad frame size";
    case WireError::kUnknownKind: return "unknown frame kind";
    case WireError::kBadPayload: return "bad payload";
    case WireError::kWrongDirection: return "frame in the wrong direction";
  }
  return "unknown";
}

// A range test, so the kinds must stay contiguous; one added after kBye has to move the upper
// bound. StreamDecoder relies on it to refuse a kind before the payload is complete.
bool IsFrameKind(std::uint8_t kind) {
  return kind >= static_cast<std::uint8_t>(FrameKind::kLogin) &&
         kind <= static_cast<std::uint8_t>(FrameKind::kBye);
}

std::optional<Bytes> EncodeMessage(const Message& message) {
  std::optional<Bytes> payload = PayloadOf(message);
  // The size on the wire counts the kind byte, hence the + 1: the largest payload is kMaxFrameSize
  // - 1 bytes. A Ping has a payload of 4, so its size field holds 5 and the whole frame takes 9
  // bytes.
  if (!payload || payload->size() + 1 > kMaxFrameSize) return std::nullopt;
  Bytes frame;
  frame.reserve(kFrameHeaderSize + payload->size());
  AppendU32(frame, static_cast<std::uint32_t>(payload->size() + 1));
  frame.push_back(static_cast<std::uint8_t>(KindOf(message)));
  frame.insert(frame.end(), payload->begin(), payload->end());
  return frame;
}

DecodedMessage DecodeMessage(std::uint8_t kind, std::span<const std::uint8_t> payload,
                             Side reader) {
  // FrameKind has a fixed underlying type, so casting any byte is well defined; a value that
  // matches no case falls through to kUnknownKind at the end. For Login and Status the direction
  // is tested before the payload, so a misdirected frame is reported as such even when its payload
  // is also bad.
  switch (static_cast<FrameKind>(kind)) {
    case FrameKind::kLogin:
      if (reader != Side::kServer) return Refused(WireError::kWrongDirection);
      return DecodeLogin(payload);
    case FrameKind::kStatus:
      if (reader != Side::kClient) return Refused(WireError::kWrongDirection);
      if (payload.size() != 4) return Refused(WireError::kBadPayload);
      return {Status{ReadI32(payload.data())}, WireError::kNone};
    case FrameKind::kPacket:
      return DecodePacket(payload);
    case FrameKind::kPing:
    case FrameKind::kPong: {
      if (payload.size() != 4) return Refused(WireError::kBadPayload);
      const std::uint32_t token = ReadU32(payload.data());
      if (static_cast<FrameKind>(kind) == FrameKind::kPing) return {Ping{token}, WireError::kNone};
      return {Pong{token}, WireError::kNone};
    }
    case FrameKind::kBye:
      if (!payload.empty()) return Refused(WireError::kBadPayload);
      return {Bye{}, WireError::kNone};
  }
  return Refused(WireError::kUnknownKind);
}

}  // namespace wire
