#pragma once
// Packets written as one line for comparing in tests: the type, then each field's text,
// all joined by '|'; a binary field shows as "<n bytes>".
#include <string>
#include <vector>

#include "server/packet_fields.h"

namespace club::testing {

std::string PacketText(const Packet& packet);

// The packets of type 222 among them, without the leading type.
std::vector<std::string> GameLines(const std::vector<Packet>& packets);

}  // namespace club::testing
