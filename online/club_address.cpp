/*
 * Turns the network settings into a client configuration and lets an environment variable name
 * another club. ParseClubAddress accepts or rejects the text as a whole, so ClubClientConfig
 * changes its copy of the settings only after a full parse.
 */
#include "online/club_address.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace online {

namespace {

// A fixed narrow field of the settings, which may lack its NUL.
template <std::size_t N>
std::string FieldText(const char (&field)[N]) {
  return std::string(field, ::strnlen(field, N));
}

}  // namespace

std::optional<ClubAddress> ParseClubAddress(std::string_view text) {
  // The last colon separates the port, so "[::1]:7000" splits into "[::1]" and "7000".
  const std::size_t colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  std::string_view host = text.substr(0, colon);
  const std::string_view port = text.substr(colon + 1);
  if (host.front() == '[') {
    // Three characters are the least that leave something between the brackets.
    if (host.size() < 3 || host.back() != ']') return std::nullopt;
    host = host.substr(1, host.size() - 2);
  } else if (host.find(':') != std::string_view::npos) {
    return std::nullopt;  // an IPv6 address needs its brackets
  }
  // Five digits keep the number at 99999 or less, so the sum below cannot overflow before the
  // range test.
  if (port.empty() || port.size() > 5) return std::nullopt;
  std::int32_t number = 0;
  for (const char c : port) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  if (number < 1 || number > 65535) return std::nullopt;
  for (const char c : host) {
    if (static_cast<unsigned char>(c) <= ' ' || c == '/' || c == '[' || c == ']') return std::nullopt;
  }
  return ClubAddress{std::string(host), number};
}

platform::NetClientConfig ClubClientConfig(const game::NetConfig& settings) {
  platform::NetClientConfig config;
  config.host = FieldText(settings.host);
  config.address = FieldText(settings.address);
  config.fallbackHost = FieldText(settings.fallbackHost);
  config.fallbackAddress = FieldText(settings.fallbackAddress);
  config.port = settings.port;
  config.reconnectCount = settings.reconnectCount;
  config.reconnectDelayMs = settings.reconnectDelayMs;
  const char* override = std::getenv("POKER_CLUB");
  if (override == nullptr || *override == '\0') return config;
  const std::optional<ClubAddress> club = ParseClubAddress(override);
  if (!club) {
    std::fprintf(stderr, "POKER_CLUB=%s is not host:port; using the club of the settings\n", override);
    return config;
  }
  config.host = club->host;
  // These belong to the club of the settings and would lead the client away from the named one.
  // The reconnect count and delay stay as configured.
  config.address.clear();
  config.fallbackHost.clear();
  config.fallbackAddress.clear();
  config.port = club->port;
  return config;
}

}  // namespace online
