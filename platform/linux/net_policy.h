#pragma once
// Which servers a client tries, in which order, how often, and when it may speak plain TCP.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/net.h"

namespace platform {

struct NetCandidate {
  std::string name;  // a host name, or a literal address
  bool literal = false;
};

struct NetConnectPlan {
  std::vector<NetCandidate> candidates;  // one round, in order
  int rounds = 1;
  std::uint32_t roundDelayMs = 0;
  std::uint16_t port = 0;
};

// Host, address, fallback host, fallback address, skipping empty ones; an address field
// that does not hold a literal address is resolved as a name. No candidates (or a port
// outside 1..65535) gives a plan without candidates, which cannot connect.
NetConnectPlan MakeConnectPlan(const NetClientConfig& config);

// An IPv4 or IPv6 address in text, as opposed to a name.
bool IsLiteralAddress(const std::string& text);

// Plain TCP only to a loopback peer, and only when the transport allows it.
bool UsesPlainTcp(NetTransport transport, const std::string& peerAddress);

// The CA file to trust beside the system store: the configured one, else POKER_CA_FILE.
std::string TrustedCaFile(const NetClientConfig& config);

}  // namespace platform
