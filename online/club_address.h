#pragma once
// Where the game looks for its club: the servers, port and reconnect policy of the network
// settings, unless POKER_CLUB=host:port (an IPv6 address in brackets) names another club
// for this run. The override never reaches the stored settings.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/settings_layout.h"
#include "platform/net.h"

namespace online {

struct ClubAddress {
  std::string host;
  std::int32_t port = 0;
  bool operator==(const ClubAddress&) const = default;
};

// Nothing for text that is not host:port with a port of 1 to 65535.
std::optional<ClubAddress> ParseClubAddress(std::string_view text);

// The client configuration for the settings, with POKER_CLUB applied when it is set and
// valid (an invalid one is reported on standard error and ignored).
platform::NetClientConfig ClubClientConfig(const game::NetConfig& settings);

}  // namespace online
