// poker-club killed with SIGKILL at random moments during play: after each restart every
// account's bank is what it had plus what it won or lost in the hands that finished, and
// those are the hands its player saw finish.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sodium.h>

#include <fstream>
#include <numeric>
#include <thread>

#include "server/club_login.h"
#include "server/club_store.h"
#include "tests/online/club_process.h"
#include "tests/platform/temp_folder.h"
#include "tests/server/club_fixture.h"
#include "tests/support/club_wire_client.h"

namespace club {
namespace {

using namespace std::chrono_literals;
using test_support::ClubWireClient;
using test_support::FieldAt;

struct Player {
  explicit Player(std::string playerName) : name(std::move(playerName)) {}

  std::string name;
  ClubWireClient client;
  testing::CallingPlayer plays{&client};
};

TEST(ClubCrash, EveryBankHoldsWhatFinishedHandsLeftAfterAKill) {
  ASSERT_GE(sodium_init(), 0);
  TempFolder folder;
  online_tests::ClubProcess club(folder.path() / "club");
  std::vector<std::unique_ptr<Player>> players;
  for (const char* name : {"Ann", "Bob", "Cid"}) {
    club.AddUser(name, name);
    players.push_back(std::make_unique<Player>(name));
  }
  ASSERT_TRUE(club.Start()) << "the club did not start";
  for (int round = 0; round < 12; ++round) {
    // Ann opens a no-limit table; Bob and Cid sit down. All buy in and play.
    for (auto& player : players) {
      ASSERT_TRUE(player->client.LogIn(club.Port(), player->name, player->name)) << player->name;
    }
    players[0]->client.SendPacket(3, {"2"});
    ASSERT_TRUE(players[0]->client.WaitForPacket(3, {"1"}));
    players[0]->plays.seat = 0;
    for (int i = 1; i < 3; ++i) {
      players[i]->plays.seat = i + 2;
      players[i]->client.SendPacket(2, {"2"});
      const auto list = players[i]->client.WaitForPacket(2, {});
      ASSERT_TRUE(list);
      // The newest table is the last of the list.
      players[i]->client.SendPacket(4, {FieldAt(*list, list->fields.size() - 5), "15"});
      players[i]->client.SendGame({"14", std::to_string(players[i]->plays.seat)});
    }
    for (std::size_t i = 0; i < players.size(); ++i) {
      players[i]->client.SendGame({"10", i == 0 ? "150" : "250"});
    }
    const auto killAt = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(300 + randombytes_uniform(1500));
    while (std::chrono::steady_clock::now() < killAt) {
      for (auto& player : players) player->plays.Step(2ms);
    }
    club.Kill();
    for (auto& player : players) {
      while (player->plays.Step(200ms)) {
      }
      player->client.Close();
    }
    ASSERT_TRUE(club.Start()) << "the club did not start again, round " << round;
    std::string error;
    auto store = ClubStore::Open((folder.path() / "club" / "club.db").string(), &error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->ChipsAtTables(), 0) << "round " << round;
    EXPECT_EQ(store->TotalChips(), 0) << "round " << round;
    for (auto& player : players) {
      const AccountId account = store->FindPlayer(player->name)->id;
      const std::vector<Cents> ledger = store->HandResults(account);
      // A hand may have been recorded in the moment before its last messages went out.
      ASSERT_GE(ledger.size(), player->plays.results.size()) << player->name << " round " << round;
      ASSERT_LE(ledger.size(), player->plays.results.size() + 1) << player->name << " round " << round;
      EXPECT_TRUE(std::equal(player->plays.results.begin(), player->plays.results.end(), ledger.begin()))
          << player->name << " round " << round;
      player->plays.results = ledger;
      EXPECT_EQ(*store->Bank(account),
                kNewBank + std::accumulate(ledger.begin(), ledger.end(), Cents{0}))
          << player->name << " round " << round;
    }
  }
  std::size_t hands = 0;
  for (auto& player : players) hands += player->plays.results.size();
  EXPECT_GT(hands, 12u);
  club.Stop();
}

}  // namespace
}  // namespace club
