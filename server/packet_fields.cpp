/*
 * Appends text and binary fields to a wire packet and reads them back by index. IntAt and AmountAt
 * both start from TextAt, so a missing field reaches them as empty text and comes back as nothing.
 * TextAt returns its own string, while BytesAt returns a view into the packet, which must outlive
 * it.
 */
#include "server/packet_fields.h"

#include <charconv>

#include "wire/fields.h"

namespace club {

PacketBuilder& PacketBuilder::Text(std::string_view text) {
  packet_.fields.push_back(wire::TextField(text));
  return *this;
}

PacketBuilder& PacketBuilder::Binary(std::span<const std::uint8_t> bytes) {
  packet_.fields.emplace_back(bytes.begin(), bytes.end());
  return *this;
}

PacketBuilder GamePacket(int subMessage) {
  PacketBuilder builder(kGame);
  builder.Int(subMessage);
  return builder;
}

std::string TextAt(const Packet& packet, std::size_t index) {
  if (index >= packet.fields.size()) return {};
  return wire::FieldText(packet.fields[index]);
}

std::optional<int> IntAt(const Packet& packet, std::size_t index) {
  const std::string text = TextAt(packet, index);
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (first != last && *first == '+') ++first;
  int value = 0;
  const auto [end, error] = std::from_chars(first, last, value);
  // "12a" stops from_chars before last and is refused; a number too large for an int sets error.
  if (error != std::errc() || end != last || first == last) return std::nullopt;
  return value;
}

std::optional<Cents> AmountAt(const Packet& packet, std::size_t index) {
  return ParseCents(TextAt(packet, index));
}

std::span<const std::uint8_t> BytesAt(const Packet& packet, std::size_t index) {
  if (index >= packet.fields.size()) return {};
  return packet.fields[index];
}

}  // namespace club
