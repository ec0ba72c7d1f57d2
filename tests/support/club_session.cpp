/*
 * Logs a real session in to a scripted club on loopback, and afterwards picks the packets out of
 * the messages the club has received. The script for the login answer has to be in place before
 * the session connects.
 */
#include "tests/support/club_session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <variant>

#include "game/settings_layout.h"

namespace test_support {

std::unique_ptr<online::GameNetClient> LoggedInSession(ScriptedClubServer& server,
                                                       game::NetListener* listener) {
  ::unsetenv("POKER_CLUB");
  server.OnLogin({SendPacket(1, {"1", "", "", "26", "", "0", "26", "0"})});
  auto session =
      std::make_unique<online::GameNetClient>(std::make_unique<platform::NetClient>(), listener);
  game::NetConfig config{};
  std::strcpy(config.address, "127.0.0.1");
  config.port = server.Port();
  config.reconnectCount = 1;
  // Open signals failure with a true value, while Login and WaitForLogin signal it with false.
  if (session->Open(&config) || !session->Login("ann", "secret", "device-1", 11, "1", "PPC") ||
      !server.WaitForLogin()) {
    ADD_FAILURE() << "no login reached the club";
    return nullptr;
  }
  return session;
}

// Counts packets only, so other messages do not end the wait. The outcome of the wait is not
// returned: the result may hold fewer or more than count, and the caller checks its size.
std::vector<wire::Packet> ArrivedPackets(const ScriptedClubServer& server, std::size_t count) {
  const auto packetsOf = [](const std::vector<wire::Message>& received) {
    std::vector<wire::Packet> packets;
    for (const wire::Message& message : received) {
      if (const auto* packet = std::get_if<wire::Packet>(&message)) packets.push_back(*packet);
    }
    return packets;
  };
  server.WaitFor([&](const auto& received) { return packetsOf(received).size() >= count; });
  return packetsOf(server.Received());
}

}  // namespace test_support
