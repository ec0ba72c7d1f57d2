#pragma once
// A club table with a real store in a scratch folder, whose messages are recorded per
// member, and a clock the test moves.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "server/club_table.h"
#include "tests/platform/temp_folder.h"
#include "tests/server/packet_text.h"

namespace club::testing {

class RecordingOutput : public TableOutput {
 public:
  void Send(const std::vector<MemberId>& members, const Packet& packet) override {
    for (MemberId member : members) received[member].push_back(packet);
  }
  // What the member received since the last call, one line per packet.
  std::vector<std::string> Take(MemberId member);

  std::map<MemberId, std::vector<Packet>> received;
};

class TableHarness {
 public:
  static constexpr Cents kStartingBank = 100'000;

  explicit TableHarness(int gameType = engine::GAME_NO_LIMIT, int housePlayers = 0);

  // A player account with a bank of 1000.00, as a member of id `id`.
  MemberInfo Player(MemberId id, const std::string& name);
  void Send(MemberId member, const Packet& packet);
  // A game message of text fields.
  void Game(MemberId member, std::initializer_list<std::string> fields);
  void Wait(Duration time);
  // Runs the table's timers until `done` (asked once after each step) or the time is up.
  template <typename Done>
  bool WaitUntil(Done done, Duration limit = std::chrono::minutes(10)) {
    const TimePoint end = now + limit;
    while (!done()) {
      if (now >= end) return false;
      const auto next = table->NextDeadline();
      now = next && *next > now ? std::min(*next, end) : now + std::chrono::seconds(1);
      table->OnTimer(now);
    }
    return true;
  }
  std::vector<std::string> Take(MemberId member) { return output.Take(member); }

  TempFolder folder;
  std::unique_ptr<ClubStore> store;
  RecordingOutput output;
  TimePoint now{};
  std::unique_ptr<ClubTable> table;
};

}  // namespace club::testing
