#pragma once
// A real club server in the test's process, on a loopback port the system picks, with its
// data in a scratch folder and quick tables; and players that play by a simple rule.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "server/club_server.h"
#include "tests/platform/temp_folder.h"
#include "tests/support/club_wire_client.h"

namespace club::testing {

using test_support::ClubWireClient;
using test_support::FieldAt;

class ClubFixture : public ::testing::Test {
 protected:
  ClubFixture();
  void TearDown() override;

  // Starts the club (after the test changed `config` as it needs).
  void StartClub();
  void StopClub();
  void AddPlayer(const std::string& name, const std::string& password);
  AccountId AccountOf(const std::string& name);
  // A connection logged in as that player ("" for a guest).
  std::unique_ptr<ClubWireClient> LogIn(const std::string& name, const std::string& password = "");

  TempFolder folder;
  ClubConfig config;
  std::unique_ptr<ClubStore> store;
  std::unique_ptr<ClubServer> server;
};

// A player at a table who posts every blind asked of it and checks or calls every bet,
// keeping the game messages it receives and the result of each hand it played to the end.
struct CallingPlayer {
  explicit CallingPlayer(ClubWireClient* player, int playerSeat = -1)
      : client(player), seat(playerSeat) {}

  ClubWireClient* client = nullptr;
  int seat = -1;
  std::vector<std::string> seen;  // "222|..." lines
  bool handOver = false;
  std::vector<Cents> results;

  // Reads what came and answers when it is to act; false once the connection is gone.
  bool Step(std::chrono::milliseconds wait);

 private:
  void FollowStack(const wire::Packet& packet);

  std::optional<Cents> start_;
  Cents stack_ = 0;
};

// Plays until each player has seen a hand end.
bool PlayOneHand(std::vector<CallingPlayer*> players, std::chrono::milliseconds limit);

// The sub-message numbers of the game messages of one hand, from its start, as "1 2 2 4 3 ...".
std::string HandOutline(const std::vector<std::string>& seen);

}  // namespace club::testing
