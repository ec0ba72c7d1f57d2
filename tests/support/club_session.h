#pragma once
// The game's session logged in to a scripted club on loopback, for tests of the screens that
// send through it, and the packets the club has received since.
#include <cstdint>
#include <memory>
#include <vector>

#include "online/game_net_client.h"
#include "tests/support/scripted_club_server.h"

namespace test_support {

// Opens the session to the server and logs in (the server answers the login itself); null,
// with a test failure, when the login does not arrive.
std::unique_ptr<online::GameNetClient> LoggedInSession(ScriptedClubServer& server,
                                                       game::NetListener* listener);

// The packets received so far, once at least count of them are there (or the time is up).
std::vector<wire::Packet> ArrivedPackets(const ScriptedClubServer& server, std::size_t count);

}  // namespace test_support
