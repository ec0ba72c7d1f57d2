#pragma once
// The fields of the club's packets as the server writes and reads them: message types,
// a builder that appends text, numbers, amounts and binary fields in order, and strict
// readers: a number that is not a plain number is no number, so a malformed message is
// ignored instead of being read as 0.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "server/money.h"
#include "wire/messages.h"

namespace club {

// Packet types.
constexpr int kLoginReply = 1;
constexpr int kTableList = 2;
constexpr int kCreateTable = 3;
constexpr int kJoinTable = 4;
constexpr int kLeaveTable = 5;
constexpr int kSocial = 6;
constexpr int kPictures = 8;
constexpr int kUpdateChunk = 9;
constexpr int kBinary = 10;
constexpr int kPlayNow = 11;
constexpr int kPromotion = 20;
constexpr int kGame = 222;

// Every message travels on channel 2 but binary ones, which use channel 1.
constexpr int kChannel = 2;
constexpr int kBinaryChannel = 1;

using Packet = wire::Packet;

class PacketBuilder {
 public:
  explicit PacketBuilder(int type, int channel = kChannel) {
    packet_.type = type;
    packet_.channel = channel;
  }

  PacketBuilder& Text(std::string_view text);
  PacketBuilder& Int(long long value) { return Text(std::to_string(value)); }
  // "%.2f" of the amount.
  PacketBuilder& Amount(Cents amount) { return Text(FormatCents(amount)); }
  PacketBuilder& Binary(std::span<const std::uint8_t> bytes);

  operator Packet() const& { return packet_; }
  operator Packet() && { return std::move(packet_); }

 private:
  Packet packet_;
};

// A game packet (type 222) whose first field is the sub-message number.
PacketBuilder GamePacket(int subMessage);

// The text of a field up to its NUL; "" when the field is missing.
std::string TextAt(const Packet& packet, std::size_t index);
// A whole decimal number (an optional sign and digits, nothing else).
std::optional<int> IntAt(const Packet& packet, std::size_t index);
// An amount of money: decimal text, at least 0.
std::optional<Cents> AmountAt(const Packet& packet, std::size_t index);
// The raw bytes of a field; empty when missing.
std::span<const std::uint8_t> BytesAt(const Packet& packet, std::size_t index);

}  // namespace club
