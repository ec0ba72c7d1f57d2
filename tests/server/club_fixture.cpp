/*
 * Runs a club server inside the test's process and plays at its tables through real connections.
 * The store is opened with the fixture, so accounts can be added before the club starts, and it
 * stays open when the server stops. Once the club runs, clients log in on the port it got.
 * CallingPlayer::Step handles one packet at a time: it keeps the line, follows the stack and
 * answers when its seat is to act. PlayOneHand takes the players through Step in turn on a single
 * thread.
 */
#include "tests/server/club_fixture.h"

#include <sstream>

#include "server/club_log.h"
#include "server/password_hash.h"
#include "tests/support/club_wire_client.h"

namespace club::testing {

using namespace std::chrono_literals;

ClubFixture::ClubFixture() {
  SetLogQuiet(true);
  config.address = "127.0.0.1";
  config.port = 0;
  config.dataFolder = folder.path();
  config.threads = 4;
  TableTiming& timing = config.lobby.timing;
  timing.actionClock = 2s;
  timing.turnGrace = 1s;
  timing.houseThink = 20ms;
  timing.streetPause = 20ms;
  timing.handPause = 100ms;
  std::string error;
  store = ClubStore::Open((folder.path() / "club.db").string(), &error);
  EXPECT_TRUE(store) << error;
}

void ClubFixture::TearDown() { StopClub(); }

void ClubFixture::StartClub() {
  server = std::make_unique<ClubServer>(config, *store);
  std::string error;
  ASSERT_TRUE(server->Start(&error)) << error;
}

void ClubFixture::StopClub() {
  // A test may stop the club itself; the call from TearDown then finds no server and does nothing.
  if (!server) return;
  server->Stop();
  server->Wait();
  server.reset();
}

void ClubFixture::AddPlayer(const std::string& name, const std::string& password) {
  const auto hash = HashPassword(password, HashStrength::Minimal);
  ASSERT_TRUE(hash);
  ASSERT_EQ(store->AddPlayer(name, *hash, kNewBank), ClubStore::AddResult::Added);
}

AccountId ClubFixture::AccountOf(const std::string& name) { return store->FindPlayer(name)->id; }

std::unique_ptr<ClubWireClient> ClubFixture::LogIn(const std::string& name,
                                                   const std::string& password) {
  auto client = std::make_unique<ClubWireClient>();
  EXPECT_TRUE(client->LogIn(server->Port(), name, password)) << name;
  return client;
}

namespace {

// Text that is not an amount counts as 0.
Cents CentsOf(const std::string& amount) { return ParseCents(amount).value_or(0); }

}  // namespace

// Keeps stack_ at this seat's chips, so that a hand's result is the stack at its end less the
// stack at its start. Starting with 1500 cents, betting down to 1400 and winning 250 leaves 1650,
// a result of 150.
void CallingPlayer::FollowStack(const wire::Packet& packet) {
  const auto field = [&](std::size_t i) { return FieldAt(packet, i); };
  const std::string me = std::to_string(seat);
  switch (std::stoi(field(0))) {
    case 1:
      start_.reset();
      for (int r = 0, records = std::stoi(field(1)); r < records; ++r) {
        // Records of four fields start at field 2, so record 1 has its seat in field 6, its stack
        // in 8 and its flag in 9. Without a record for this seat flagged 1, start_ stays empty and
        // the hand adds no result.
        if (field(2 + 4 * r) == me && field(5 + 4 * r) == "1") start_ = stack_ = CentsOf(field(4 + 4 * r));
      }
      break;
    case 2:
      if (field(1) != "3" && field(2) == me) stack_ = CentsOf(field(5));
      break;
    case 5:
      if (field(2) == me) stack_ = CentsOf(field(field(1) == "1" ? 4 : 5));
      break;
    case 9:
      // Each pot is a count of winners followed by that many pairs of seat and amount, so i has to
      // walk through all of them to find the next pot. A seat can win in several pots; with 1, 3,
      // 5.00 and then 2, 3, 1.00, 4, 1.00, seat 3 gains 6.00.
      for (std::size_t i = 2, pots = std::stoul(field(1)); pots > 0; --pots) {
        for (int k = std::stoi(field(i++)); k > 0; --k, i += 2) {
          if (field(i) == me) stack_ += CentsOf(field(i + 1));
        }
      }
      break;
    case 7:
      if (start_) results.push_back(stack_ - *start_);
      start_.reset();
      break;
    default:
      break;
  }
}

bool CallingPlayer::Step(std::chrono::milliseconds wait) {
  auto packet = client->ReceivePacket(wait);
  // Silence is not an end: with no packet in time the result is still true while the connection is
  // open, so a loop on Step runs until the connection closes.
  if (!packet) return client->IsOpen();
  if (packet->type != 222) return true;
  const std::string line = test_support::PacketLine(*packet);
  seen.push_back(line);
  FollowStack(*packet);
  const int sub = std::stoi(FieldAt(*packet, 0));
  const auto field = [&](std::size_t i) { return FieldAt(*packet, i); };
  // An empty field means nobody is to act, and std::stoi would throw on it.
  const auto mine = [&](const std::string& text) { return !text.empty() && std::stoi(text) == seat; };
  const auto postBlind = [&](const std::string& amount) {
    client->SendGame({"2", amount == "0.10" || amount == "2.50" ? "1" : "2"});
  };
  const std::size_t n = packet->fields.size();
  switch (sub) {
    case 1:
      handOver = false;
      // The number of seat records varies, so the seat to act and its blind are read from the end
      // of the packet.
      if (mine(field(n - 2))) postBlind(field(n - 1));
      break;
    case 2:
      if (field(1) != "3" && mine(field(7))) postBlind(field(8));
      // With 3 in field 1 the message is laid out one field shorter, which moves the seat and the
      // amount down by one.
      if (field(1) == "3" && mine(field(6))) postBlind(field(7));
      break;
    case 3:
      if (mine(field(2))) client->SendGame({"5", "2"});
      break;
    case 5:
      if (mine(field(field(1) == "1" ? 6 : 7))) client->SendGame({"5", "2"});
      break;
    case 15:
      if (mine(field(2))) {
        // This message can ask for a blind or for an action; an amount of 0.00 means no blind is
        // due.
        if (field(3) != "0.00") {
          postBlind(field(3));
        } else {
          client->SendGame({"5", "2"});
        }
      }
      break;
    case 7:
      handOver = true;
      break;
    default:
      break;
  }
  return true;
}

bool PlayOneHand(std::vector<CallingPlayer*> players, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  // Clears what an earlier hand left, which would otherwise count as the end of this one.
  for (CallingPlayer* player : players) player->handOver = false;
  while (std::chrono::steady_clock::now() < end) {
    bool allOver = true;
    for (CallingPlayer* player : players) {
      if (!player->Step(5ms)) return false;
      allOver = allOver && player->handOver;
    }
    if (allOver) return true;
  }
  return false;
}

std::string HandOutline(const std::vector<std::string>& seen) {
  // The last start line wins, so only the newest hand is outlined; with no start line the outline
  // is empty.
  std::size_t start = seen.size();
  for (std::size_t i = 0; i < seen.size(); ++i) {
    if (seen[i].rfind("222|1|", 0) == 0) start = i;
  }
  std::ostringstream outline;
  for (std::size_t i = start; i < seen.size(); ++i) {
    // Takes the text between the first two bars: in "222|15|3" the second bar is at 6, which gives
    // "15".
    const std::string sub = seen[i].substr(4, seen[i].find('|', 4) - 4);
    if (sub == "20") continue;  // keep-alives come whenever
    outline << (outline.tellp() > 0 ? " " : "") << sub;
  }
  return outline.str();
}

}  // namespace club::testing
