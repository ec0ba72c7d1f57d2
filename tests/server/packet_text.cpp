/*
 * Turns packets into short strings, so that a test can compare a whole message at once.
 */
#include "tests/server/packet_text.h"

#include <algorithm>

#include "wire/fields.h"

namespace club::testing {

std::string PacketText(const Packet& packet) {
  std::string text = std::to_string(packet.type);
  for (const auto& field : packet.fields) {
    text += '|';
    // The one zero byte must come last; an empty field shows as "<0 bytes>".
    const bool isText = !field.empty() && field.back() == 0 &&
                        std::count(field.begin(), field.end(), 0) == 1;
    text += isText ? wire::FieldText(field) : "<" + std::to_string(field.size()) + " bytes>";
  }
  return text;
}

std::vector<std::string> GameLines(const std::vector<Packet>& packets) {
  std::vector<std::string> lines;
  for (const Packet& packet : packets) {
    // Cuts off "222|", so a game packet needs at least one field.
    if (packet.type == kGame) lines.push_back(PacketText(packet).substr(4));
  }
  return lines;
}

}  // namespace club::testing
