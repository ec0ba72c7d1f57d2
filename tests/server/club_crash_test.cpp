// poker-club killed with SIGKILL at random moments during play: after each restart every
// account's bank is what it had plus what it won or lost in the hands that finished, and
// those are the hands its player saw finish.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sodium.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <map>
#include <numeric>
#include <regex>
#include <thread>

#include "server/club_login.h"
#include "server/club_store.h"
#include "server/password_hash.h"
#include "tests/platform/temp_folder.h"
#include "tests/server/club_fixture.h"
#include "tests/support/club_wire_client.h"

extern char** environ;

namespace club {
namespace {

using namespace std::chrono_literals;
using test_support::ClubWireClient;
using test_support::FieldAt;

// The club as a program of its own, with its log in a file.
class ClubProcess {
 public:
  ClubProcess(const std::filesystem::path& data, const std::filesystem::path& log) {
    const std::string dataText = data.string();
    std::vector<std::string> arguments{POKER_CLUB_PATH, "--data", dataText, "--listen",
                                       "127.0.0.1:0", "--hand-pause", "10", "--action-clock", "5"};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The port is in the log's last "listening on" line.
    const std::regex listening("listening on 127\\.0\\.0\\.1:([0-9]+)");
    for (int wait = 0; wait < 400 && pid_ > 0 && port_ == 0; ++wait) {
      std::ifstream in(log);
      std::string line;
      std::smatch match;
      while (std::getline(in, line)) {
        if (std::regex_search(line, match, listening)) port_ = static_cast<unsigned short>(std::stoi(match[1]));
      }
      if (!port_) std::this_thread::sleep_for(50ms);
    }
  }
  ~ClubProcess() { Kill(); }

  unsigned short Port() const { return port_; }
  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  // SIGTERM: the graceful stop; true when it ended by itself.
  bool Stop() {
    ::kill(pid_, SIGTERM);
    int status = 0;
    const bool ended = ::waitpid(pid_, &status, 0) == pid_ && WIFEXITED(status) &&
                       WEXITSTATUS(status) == 0;
    pid_ = -1;
    return ended;
  }

 private:
  pid_t pid_ = -1;
  unsigned short port_ = 0;
};

struct Player {
  explicit Player(std::string playerName) : name(std::move(playerName)) {}

  std::string name;
  ClubWireClient client;
  testing::CallingPlayer plays{&client};
};

TEST(ClubCrash, EveryBankHoldsWhatFinishedHandsLeftAfterAKill) {
  ASSERT_GE(sodium_init(), 0);
  TempFolder folder;
  int starts = 0;
  const auto log = [&] { return folder.path() / ("club-" + std::to_string(++starts) + ".log"); };
  std::vector<std::unique_ptr<Player>> players;
  {
    std::string error;
    auto store = ClubStore::Open((folder.path() / "club.db").string(), &error);
    ASSERT_TRUE(store) << error;
    for (const char* name : {"Ann", "Bob", "Cid"}) {
      store->AddPlayer(name, *HashPassword(name, HashStrength::Minimal), kNewBank);
      players.push_back(std::make_unique<Player>(name));
    }
  }
  auto club = std::make_unique<ClubProcess>(folder.path(), log());
  for (int round = 0; round < 12; ++round) {
    ASSERT_NE(club->Port(), 0) << "the club did not start";
    // Ann opens a no-limit table; Bob and Cid sit down. All buy in and play.
    for (auto& player : players) {
      ASSERT_TRUE(player->client.LogIn(club->Port(), player->name, player->name)) << player->name;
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
    club->Kill();
    for (auto& player : players) {
      while (player->plays.Step(200ms)) {
      }
      player->client.Close();
    }
    club = std::make_unique<ClubProcess>(folder.path(), log());
    std::string error;
    auto store = ClubStore::Open((folder.path() / "club.db").string(), &error);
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
  EXPECT_TRUE(club->Stop());
}

}  // namespace
}  // namespace club
