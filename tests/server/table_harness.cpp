/*
 * Builds a club table on a real store and lets a test act as its members. Messages go in through
 * Send or Game, and what the table answers is read back with Take, while the test's own clock
 * drives the timers.
 */
#include "tests/server/table_harness.h"

#include <gtest/gtest.h>

namespace club::testing {

std::vector<std::string> RecordingOutput::Take(MemberId member) {
  std::vector<std::string> lines;
  for (const Packet& packet : received[member]) lines.push_back(PacketText(packet));
  // Emptied after reading, so the next call shows newer packets only.
  received[member].clear();
  return lines;
}

TableHarness::TableHarness(int gameType, int housePlayers) {
  std::string error;
  store = ClubStore::Open((folder.path() / "club.db").string(), &error);
  EXPECT_TRUE(store) << error;
  TableConfig config;
  config.id = 7;
  config.gameType = gameType;
  config.housePlayers = housePlayers;
  table = std::make_unique<ClubTable>(config, *store, output, now);
}

MemberInfo TableHarness::Player(MemberId id, const std::string& name) {
  // The name must be new to the store.
  EXPECT_EQ(store->AddPlayer(name, "", kStartingBank), ClubStore::AddResult::Added);
  return MemberInfo{id, store->FindPlayer(name)->id, name};
}

void TableHarness::Send(MemberId member, const Packet& packet) {
  table->OnMessage(member, packet, now);
}

void TableHarness::Game(MemberId member, std::initializer_list<std::string> fields) {
  PacketBuilder packet(kGame);
  for (const std::string& field : fields) packet.Text(field);
  Send(member, packet);
}

void TableHarness::Wait(Duration time) {
  // Moves the clock in one jump with a single timer call, whereas WaitUntil stops at the deadlines
  // between.
  now += time;
  table->OnTimer(now);
}

}  // namespace club::testing
