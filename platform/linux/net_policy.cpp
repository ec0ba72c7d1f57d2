/*
 * Turns the client's configuration into a bounded connection plan, and decides from the peer's
 * address whether TLS may be left out. It keeps no state.
 */
#include "platform/linux/net_policy.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

constexpr int kMaxRounds = 100;
constexpr std::int32_t kMaxRoundDelayMs = 60000;

}  // namespace

bool IsLiteralAddress(const std::string& text) {
  unsigned char bytes[sizeof(in6_addr)];
  return ::inet_pton(AF_INET, text.c_str(), bytes) == 1 ||
         ::inet_pton(AF_INET6, text.c_str(), bytes) == 1;
}

bool IsLoopbackAddress(std::string_view address) {
  const std::string text(address);
  in_addr v4{};
  if (::inet_pton(AF_INET, text.c_str(), &v4) == 1) {
    // In host byte order the top octet is the first one written, so the whole 127 block counts as
    // loopback.
    return (ntohl(v4.s_addr) >> 24) == 127;
  }
  in6_addr v6{};
  if (::inet_pton(AF_INET6, text.c_str(), &v6) != 1) return false;
  if (IN6_IS_ADDR_LOOPBACK(&v6)) return true;
  // An IPv4-mapped address keeps its four IPv4 octets in bytes 12 to 15, so byte 12 is the one to
  // compare.
  return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
}

NetConnectPlan MakeConnectPlan(const NetClientConfig& config) {
  NetConnectPlan plan;
  // Out-of-range settings are pulled in, not refused: a count of 0 becomes 1 and 500 becomes 100.
  plan.rounds = std::clamp(config.reconnectCount, 1, kMaxRounds);
  plan.roundDelayMs =
      static_cast<std::uint32_t>(std::clamp(config.reconnectDelayMs, 0, kMaxRoundDelayMs));
  if (config.port < 1 || config.port > 65535) return plan;
  plan.port = static_cast<std::uint16_t>(config.port);
  for (const std::string* name :
       {&config.host, &config.address, &config.fallbackHost, &config.fallbackAddress}) {
    if (name->empty()) continue;
    plan.candidates.push_back({*name, IsLiteralAddress(*name)});
  }
  return plan;
}

bool UsesPlainTcp(NetTransport transport, const std::string& peerAddress) {
  // A host name is not a literal address, so it gives false here and TLS is used.
  return transport == NetTransport::kTlsUnlessLoopback && IsLoopbackAddress(peerAddress);
}

std::string TrustedCaFile(const NetClientConfig& config) {
  if (!config.caFile.empty()) return config.caFile;
  const char* fromEnvironment = std::getenv("POKER_CA_FILE");
  return fromEnvironment != nullptr ? fromEnvironment : "";
}

}  // namespace platform
