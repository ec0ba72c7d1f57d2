// The club server over loopback, with scripted clients on the shared wire codec.
#include "server/club_server.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sodium.h>

#include <fstream>

#include "server/update_offer.h"
#include "tests/server/club_fixture.h"
#include "wire/fields.h"
#include "wire/preamble.h"

namespace club {
namespace {

using namespace std::chrono_literals;
using test_support::PacketLine;
using testing::CallingPlayer;
using testing::ClubFixture;
using testing::ClubWireClient;
using testing::FieldAt;
using ::testing::ElementsAre;

// An empty optional becomes "(nothing)", so a packet that never came shows up as a readable
// mismatch in EXPECT_EQ instead of an invalid dereference.
std::string Line(const std::optional<wire::Packet>& packet) {
  return packet ? PacketLine(*packet) : "(nothing)";
}

// Adds a ready two-player table to the shared fixture. Tests change config first and call
// StartClub afterwards, since the server takes its settings when it is started.
class Club : public ClubFixture {
 protected:
  struct TwoPlayers {
    std::unique_ptr<ClubWireClient> ann, bob;
  };
  // Ann opens a no-limit table and buys in; Bob joins it, sits down and buys in.
  TwoPlayers TwoAtATable(const std::string& annBuyIn, int bobSeat, const std::string& bobBuyIn) {
    // Without open tables the list starts empty, so the table Ann creates gets the id "t,1" that
    // Bob joins below.
    config.openTables = false;
    AddPlayer("Ann", "a");
    AddPlayer("Bob", "b");
    StartClub();
    TwoPlayers players{LogIn("Ann", "a"), LogIn("Bob", "b")};
    players.ann->SendPacket(3, {"2"});
    EXPECT_EQ(Line(players.ann->ReceivePacket()), "3|1");
    // Ann sends no seat request because creating the table has put her at seat 0. Bob enters as a
    // watcher and has to take a seat before his buy-in. The answers to these messages stay unread,
    // so callers look for the packet they want with WaitForPacket or PlayOneHand.
    players.ann->SendGame({"10", annBuyIn});
    players.bob->SendPacket(4, {"t,1", "15"});
    players.bob->SendGame({"14", std::to_string(bobSeat)});
    players.bob->SendGame({"10", bobBuyIn});
    return players;
  }
};

// Logins.

TEST_F(Club, AGuestIsLetInAndGetsThePromotionText) {
  std::ofstream(folder.path() / "promotion.txt") << "Welcome to the club\n";
  StartClub();
  ClubWireClient guest;
  ASSERT_TRUE(guest.Connect(server->Port()));
  // The login is sent by hand because LogIn reads the reply itself, and here its exact fields are
  // checked.
  guest.Send(wire::Login{"", "stored guest secret", "device", "11", "1", "PPC"});
  EXPECT_EQ(Line(guest.ReceivePacket()), "1|1|||0||0|0|0|");
  guest.SendPacket(20, {"1", "1"});
  EXPECT_EQ(Line(guest.ReceivePacket()), "20|1||Welcome to the club");
  // The guest's account and bank exist while it is connected, and go when it leaves.
  const auto accounts = store->Accounts();
  // One account is there besides the guest's, and it is the one that remains after the guest has
  // gone.
  ASSERT_EQ(accounts.size(), 2u);
  EXPECT_EQ(accounts[1].name.rfind("GUEST_", 0), 0u);
  guest.Close();
  // The server notices the closed connection in its own time, so the store is polled for up to 200
  // times 10 ms, about two seconds.
  for (int i = 0; i < 200 && store->Accounts().size() > 1; ++i) std::this_thread::sleep_for(10ms);
  EXPECT_EQ(store->Accounts().size(), 1u);
  EXPECT_EQ(store->TotalChips(), 0);
}

TEST_F(Club, ARefusedLoginIsStatusZeroThenClose) {
  AddPlayer("Ann", "right");
  StartClub();
  // A wrong password, an unknown name, a guest-style name and a name with a comma get the same
  // answer, so a client cannot tell from it which part was wrong.
  for (const auto& [user, password] : {std::pair{"Ann", "wrong"}, {"Nobody", "right"},
                                       {"GUEST_12345", ""}, {"a,b", "right"}}) {
    ClubWireClient client;
    ASSERT_TRUE(client.Connect(server->Port()));
    client.Send(wire::Login{user, password, "device", "11", "1", "PPC"});
    EXPECT_TRUE(client.WaitForClose()) << user;
    EXPECT_THAT(client.statuses, ElementsAre(0)) << user;
  }
  ClubWireClient ann;
  // The four refusals came from this same address and one of them named Ann, yet her right
  // password still works.
  EXPECT_TRUE(ann.LogIn(server->Port(), "Ann", "right"));
}

TEST_F(Club, ASecondLoginSendsTheFirstAway) {
  AddPlayer("Ann", "pw");
  StartClub();
  auto first = LogIn("Ann", "pw");
  auto second = LogIn("Ann", "pw");
  EXPECT_TRUE(first->WaitForClose());
  // Status 4 is the only one the first connection gets, unlike the 0 of a refused login. The
  // request on the second connection then shows that the newcomer was not closed along with it.
  EXPECT_THAT(first->statuses, ElementsAre(4));
  second->SendPacket(2, {"1|2|3"});
  EXPECT_EQ(second->ReceivePacket()->type, 2);
}

// The lobby.

TEST_F(Club, TheTableListHasFourFieldsATableAndOneMore) {
  StartClub();
  auto client = LogIn("");
  // The wanted game types travel as one field with bars inside it, not as three fields.
  client->SendPacket(2, {"1|2|3"});
  EXPECT_EQ(Line(client->ReceivePacket()), "2|t,1|1||0|t,2|2||0|t,3|3||0|");
  client->SendPacket(2, {"2"});
  EXPECT_EQ(Line(client->ReceivePacket()), "2|t,2|2||0|");
  client->SendPacket(2, {"1|3"});
  EXPECT_EQ(Line(client->ReceivePacket()), "2|t,1|1||0|t,3|3||0|");
  client->SendPacket(3, {"3"});
  EXPECT_EQ(Line(client->ReceivePacket()), "3|1");
  client->SendPacket(2, {"3"});
  const auto list = client->ReceivePacket();
  ASSERT_TRUE(list);
  // Type 3 now has the open table and the new one: 2 tables times 4 fields, plus the empty one at
  // the end, is 9. The new table's fields start at index 4, so index 6 holds its seated players.
  EXPECT_EQ(list->fields.size(), 9u);
  EXPECT_EQ(FieldAt(*list, 6).rfind("1,GUEST_", 0), 0u) << Line(list);  // the creator at seat 0
  EXPECT_EQ(FieldAt(*list, 7), "1");
}

TEST_F(Club, AnEmptyListIsOneField) {
  config.openTables = false;
  StartClub();
  auto client = LogIn("");
  client->SendPacket(2, {"1|2|3"});
  // No tables leave 0 times 4 fields plus the closing empty one, which prints as nothing after the
  // bar. Joining an unknown table is answered with 0 and leaves the connection open.
  EXPECT_EQ(Line(client->ReceivePacket()), "2|");
  client->SendPacket(4, {"t,99", "15"});
  EXPECT_EQ(Line(client->ReceivePacket()), "4|0");
}

// Tables over the wire.

TEST_F(Club, TwoPlayersCreateJoinSitBuyInAndPlayAHand) {
  config.openTables = false;
  AddPlayer("Ann", "a");
  AddPlayer("Bob", "b");
  StartClub();
  auto ann = LogIn("Ann", "a");
  auto bob = LogIn("Bob", "b");
  ann->SendPacket(3, {"2"});
  EXPECT_EQ(Line(ann->ReceivePacket()), "3|1");
  ann->SendGame({"12", "2", "0"});
  EXPECT_EQ(Line(ann->ReceivePacket()), "222|11|1000.00");
  // Amounts go out with ten decimals and come back with two. The answer holds the new stack and
  // what is left in the bank: 1000.00 less 200.00 is 800.00.
  ann->SendGame({"10", "200.0000000000"});
  EXPECT_EQ(Line(ann->ReceivePacket()), "222|10|1|200.00|800.00");

  bob->SendPacket(2, {"1|2|3"});
  // Seats are counted from 1 in the list, so Ann at seat 0 appears as "1,Ann".
  EXPECT_EQ(Line(bob->ReceivePacket()), "2|t,1|2|1,Ann|1|");
  bob->SendPacket(4, {"t,1", "15"});
  EXPECT_EQ(Line(bob->ReceivePacket()), "4|1|||||2");
  EXPECT_EQ(Line(ann->ReceivePacket()), "4|3");
  bob->SendGame({"13"});
  EXPECT_EQ(Line(bob->ReceivePacket()), "222|21|1|2|1|1|0.00");
  EXPECT_EQ(Line(bob->ReceivePacket()), "222|13||2|1|1|0|Ann|1|200.00|0.00|0|-1|-1|0|0.00");
  bob->SendGame({"14", "5"});
  // The same event reaches the two sides in different forms: code 2 with the bank for the player
  // who sat down, code 3 with the name for the others. Nobody else is told Bob's bank.
  EXPECT_EQ(Line(bob->ReceivePacket()), "222|14|2|5|1000.00");
  EXPECT_EQ(Line(ann->ReceivePacket()), "222|14|3|5|Bob");
  bob->SendGame({"10", "150.0000000000"});
  EXPECT_EQ(Line(bob->ReceivePacket()), "222|10|1|150.00|850.00");
  EXPECT_EQ(Line(ann->ReceivePacket()), "222|10|3|5|150.00");

  CallingPlayer annPlays{ann.get(), 0};
  CallingPlayer bobPlays{bob.get(), 5};
  ASSERT_TRUE(testing::PlayOneHand({&annPlays, &bobPlays}, 20s));
  // Blinds, own cards, four rounds of two checks or calls, the showdown.
  const std::string outline = "1 2 2 4 3 5 5 6 4 3 5 5 6 4 3 5 5 6 4 3 5 5 6 8 8 9 7";
  EXPECT_EQ(testing::HandOutline(annPlays.seen), outline);
  EXPECT_EQ(testing::HandOutline(bobPlays.seen), outline);
  EXPECT_EQ(store->TotalChips(), 0);
  // The buy-ins were 20'000 and 15'000 cents. A hand moves chips between the seats, and only the
  // house's cut takes some off the table.
  EXPECT_LE(store->ChipsAtTables(), 35'000);
  EXPECT_GE(store->ChipsAtTables(), 35'000 - 100);  // a cut of at most a unit at these stakes
}

TEST_F(Club, HousePlayersDealAHandToAPlayerAlone) {
  config.lobby.housePlayers = 3;
  StartClub();
  auto guest = LogIn("");
  guest->SendPacket(11, {"1"});  // play now
  const auto joined = guest->ReceivePacket();
  ASSERT_TRUE(joined);
  // The first eight characters end just before the game type, because the server picks the table
  // here and the test accepts whichever it chose.
  EXPECT_EQ(Line(joined).substr(0, 8), "4|1|||||");
  EXPECT_EQ(joined->fields.size(), 6u);
  guest->SendGame({"14", "0"});
  ASSERT_TRUE(guest->WaitForPacket(222, {"14", "2", "0"}));
  guest->SendGame({"10", "100"});
  CallingPlayer plays{guest.get(), 0};
  ASSERT_TRUE(testing::PlayOneHand({&plays}, 30s));
  // A second hand shows that the table settles the first one and deals again without being asked.
  ASSERT_TRUE(testing::PlayOneHand({&plays}, 30s));
  EXPECT_EQ(store->TotalChips(), 0);
}

TEST_F(Club, TheClockActsForAPlayerWhoDoesNot) {
  config.openTables = false;
  // With these values a turn runs out after about 1.2 seconds, well inside the 10 seconds allowed
  // below.
  config.lobby.timing.actionClock = 1s;
  config.lobby.timing.turnGrace = 200ms;
  StartClub();
  auto a = LogIn("");
  auto b = LogIn("");
  a->SendPacket(3, {"1"});
  ASSERT_EQ(Line(a->ReceivePacket()), "3|1");
  a->SendGame({"10", "100"});
  b->SendPacket(4, {"t,1", "15"});
  b->SendGame({"14", "3"});
  b->SendGame({"10", "100"});
  // Nobody posts: the small blind's time runs out and the blind is refused for it.
  const auto refused = a->WaitForPacket(222, {"2", "3"}, 10s);
  ASSERT_TRUE(refused) << "no refusal";
  EXPECT_EQ(FieldAt(*refused, 3), "3");  // out of the hand
}

TEST_F(Club, APlayerWhoLeavesMidHandIsAnnouncedAndKeepsTheRest) {
  auto [ann, bob] = TwoAtATable("200", 4, "200");
  ASSERT_TRUE(bob->WaitForPacket(222, {"1"}));
  // Bob leaves only after the hand has started, which is what makes this a departure in the middle
  // of a hand.
  bob->SendPacket(5, {"1"});
  ASSERT_TRUE(ann->WaitForPacket(222, {"15", "4"}));
  // Bob's blind, if he posted one, stays in the pot; the rest is back in his bank.
  for (int i = 0; i < 200 && store->Bank(AccountOf("Bob")) < 100'000 - 25; ++i) {
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_GE(*store->Bank(AccountOf("Bob")), 100'000 - 25);
  EXPECT_EQ(store->TotalChips(), 0);
}

TEST_F(Club, ChatAndPicturesAreRelayedFromTheSendersSeat) {
  config.openTables = false;
  AddPlayer("Ann", "a");
  AddPlayer("Bob", "b");
  StartClub();
  auto ann = LogIn("Ann", "a");
  auto bob = LogIn("Bob", "b");
  ann->SendPacket(3, {"2"});
  ann->ReceivePacket();
  bob->SendPacket(4, {"t,1", "15"});
  // The two clients have separate connections, so without this wait Ann's chat could reach the
  // table before Bob does.
  ASSERT_TRUE(ann->WaitForPacket(4, {"3"}));
  // Ann claims seat 7, but the relayed line carries her real seat 0, and its first field is that
  // seat plus one.
  ann->SendPacket(6, {"", "1", "7", "Ann", "hello :)"});
  EXPECT_EQ(Line(bob->WaitForPacket(6, {})), "6|1|1|0|Ann|hello :)");
  bob->SendPacket(6, {"1", "4"});  // a watcher asks seat 0 for its picture
  EXPECT_EQ(Line(ann->WaitForPacket(6, {})), "6||4");
  // A 40-byte header is followed by 68 times 50 pixels of 3 bytes, 10'240 bytes in all. The pixels
  // are set to 7 so that the comparison below would notice changed contents, and the header is
  // cleared before its numbers are written.
  std::vector<std::uint8_t> picture(40 + 68 * 50 * 3, 7);
  std::fill(picture.begin(), picture.begin() + 40, 0);
  wire::WriteU32(&picture[4], 1);
  wire::WriteU32(&picture[8], 68);
  wire::WriteU32(&picture[16], 50);
  wire::WriteU32(&picture[24], 68 * 50 * 3);
  wire::Packet binary{10, 1, {wire::TextField(""), picture}};
  ann->Send(binary);
  // Ann sent an empty first field; the server has put her seat plus one there and left the picture
  // bytes as they were.
  const auto relayed = bob->WaitForPacket(10, {"1", ""});
  ASSERT_TRUE(relayed);
  EXPECT_EQ(relayed->channel, 1);
  EXPECT_EQ(relayed->fields.at(2), picture);
  // Nothing came back to Ann.
  ann->SendPacket(2, {"1|2|3"});
  EXPECT_EQ(ann->ReceivePacket()->type, 2);
}

TEST_F(Club, PicturesAreListedAndSentOneAtATime) {
  std::filesystem::create_directories(folder.path() / "pictures");
  std::ofstream(folder.path() / "pictures" / "tiger.bmp") << "BM tiger";
  std::ofstream(folder.path() / "pictures" / "owl.BMP") << "BM owl";
  std::ofstream(folder.path() / "pictures" / "notes.txt") << "no picture";
  std::ofstream(folder.path() / "pictures" / "bad name.bmp") << "BM";
  StartClub();
  auto client = LogIn("");
  client->SendPacket(8, {"1", "aaaaaaaaaaaaaaaaaaaa", "zzzzzzzzzzzzzzzzzzzzz"});
  // Only .bmp files are listed, in either case of the extension, sorted and without it. The text
  // file and the name with a space are left out.
  EXPECT_EQ(Line(client->ReceivePacket()), "8|2|owl|tiger");
  client->SendPacket(8, {"3", "tiger"});
  const auto picture = client->ReceivePacket();
  ASSERT_TRUE(picture);
  EXPECT_EQ(FieldAt(*picture, 1), "tiger");
  const std::string text = "BM tiger";
  EXPECT_EQ(picture->fields.at(3), std::vector<std::uint8_t>(text.begin(), text.end()));
  // A name that leads out of the pictures folder still gets an answer, but one without picture
  // bytes.
  client->SendPacket(8, {"3", "../club.db"});
  EXPECT_TRUE(client->ReceivePacket()->fields.at(3).empty());
}

TEST_F(Club, TheUpdateIsAnnouncedSignedAndSentInChunks) {
  // Random contents make a missing, repeated or misplaced chunk show up in the final comparison.
  std::vector<std::uint8_t> file(70'000);
  randombytes_buf(file.data(), file.size());
  const auto source = folder.path() / "poker-27.bin";
  std::ofstream(source, std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  std::string error;
  const auto publicKey = SignUpdate(folder.path(), source, 27, 26, &error);
  ASSERT_TRUE(publicKey) << error;
  // The mask keeps only the permission bits, and the equality demands owner read and write and
  // nothing for group or others.
  EXPECT_EQ(std::filesystem::status(folder.path() / "update-signing.key").permissions() &
                std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  StartClub();
  ClubWireClient client;
  ASSERT_TRUE(client.Connect(server->Port()));
  client.Send(wire::Login{"", "", "device", "11", "1", "PPC"});
  const auto reply = client.ReceivePacket();
  ASSERT_TRUE(reply);
  ASSERT_EQ(reply->fields.size(), 9u);
  const std::string id = FieldAt(*reply, 2);
  EXPECT_EQ(FieldAt(*reply, 3), "27");
  EXPECT_EQ(FieldAt(*reply, 4), "poker-27.bin");
  EXPECT_EQ(FieldAt(*reply, 5), "70000");
  EXPECT_EQ(FieldAt(*reply, 6), "26");
  EXPECT_EQ(FieldAt(*reply, 7), "3");
  std::vector<std::uint8_t> received;
  // Chunks are counted from 1 to the count announced in field 7, and joined in that order they
  // must give back the file.
  for (int chunk = 1; chunk <= 3; ++chunk) {
    client.SendPacket(9, {"1", id, std::to_string(chunk)});
    const auto answer = client.ReceivePacket();
    ASSERT_TRUE(answer);
    EXPECT_EQ(FieldAt(*answer, 0), "1");
    EXPECT_EQ(FieldAt(*answer, 2), std::to_string(chunk));
    received.insert(received.end(), answer->fields.at(3).begin(), answer->fields.at(3).end());
  }
  EXPECT_EQ(received, file);
  unsigned char key[crypto_sign_PUBLICKEYBYTES];
  unsigned char signature[crypto_sign_BYTES];
  // With no end pointer passed, sodium_hex2bin fails on a character it cannot read or on too long
  // a text, so 0 means that the whole string was hex and fitted.
  ASSERT_EQ(sodium_hex2bin(key, sizeof key, publicKey->data(), publicKey->size(), nullptr, nullptr, nullptr), 0);
  const std::string signatureHex = FieldAt(*reply, 8);
  ASSERT_EQ(sodium_hex2bin(signature, sizeof signature, signatureHex.data(), signatureHex.size(),
                           nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(crypto_sign_verify_detached(signature, received.data(), received.size(), key), 0);
  // One flipped bit in the file must be enough to make the signature fail.
  received[100] ^= 1;
  EXPECT_NE(crypto_sign_verify_detached(signature, received.data(), received.size(), key), 0);
  // One past the last chunk, chunk 0 and a wrong file id are each answered with 0, and the
  // connection stays usable for the next request.
  for (const auto& [fileId, chunk] : {std::pair{id, "4"}, {id, "0"}, {std::string("u27-x"), "1"}}) {
    client.SendPacket(9, {"1", fileId, chunk});
    EXPECT_EQ(Line(client.ReceivePacket()), "9|0");
  }
}

// Limits.

TEST_F(Club, AFrameAboveTheLimitClosesTheConnection) {
  StartClub();
  auto client = LogIn("");
  std::vector<std::uint8_t> header(5);
  wire::WriteU32(header.data(), wire::kMaxFrameSize + 1);
  header[4] = 3;
  // Only the header is sent. The server has to close on the announced length alone, without
  // waiting for a body that never comes.
  client->SendRaw(header);
  EXPECT_TRUE(client->WaitForClose());
}

TEST_F(Club, AHandshakeThatDoesNotFinishInTimeIsClosed) {
  // The limit runs until the login, so it closes both a client that sends nothing at all and one
  // that connects fully but never logs in.
  config.connection.handshake = 300ms;
  StartClub();
  ClubWireClient silent;
  ASSERT_TRUE(silent.ConnectOnly(server->Port()));
  EXPECT_TRUE(silent.WaitForClose(3s));
  ClubWireClient noLogin;
  ASSERT_TRUE(noLogin.Connect(server->Port()));
  EXPECT_TRUE(noLogin.WaitForClose(3s));
}

TEST_F(Club, AnIdleConnectionIsClosed) {
  config.connection.idle = 400ms;
  StartClub();
  auto client = LogIn("");
  EXPECT_TRUE(client->WaitForClose(3s));
}

TEST_F(Club, ConnectionsPerAddressAreLimited) {
  config.connectionsPerAddress = 2;
  StartClub();
  auto first = LogIn("");
  auto second = LogIn("");
  ClubWireClient third;
  ASSERT_TRUE(third.ConnectOnly(server->Port()));
  EXPECT_TRUE(third.WaitForClose());
  first->Close();
  ClubWireClient later;
  // The place of the first connection is free only once the server has noticed its close, so the
  // login is tried up to 50 times.
  for (int attempt = 0; attempt < 50; ++attempt) {
    if (later.LogIn(server->Port(), "", "", 1s)) break;
    std::this_thread::sleep_for(20ms);
  }
  later.SendPacket(2, {"1"});
  EXPECT_EQ(later.ReceivePacket()->type, 2);
}

TEST_F(Club, MessagesBeyondTheRateAreDropped) {
  config.connection.messagesPerSecond = 10;
  config.connection.messageBurst = 10;
  StartClub();
  auto client = LogIn("");
  // Fifty requests arrive at once against a burst of 10. At least 10 are answered; the upper bound
  // of 20 leaves room for the few that the rate of 10 a second lets through meanwhile.
  for (int i = 0; i < 50; ++i) client->SendPacket(2, {"1"});
  int answers = 0;
  while (client->ReceivePacket(300ms)) ++answers;
  EXPECT_GE(answers, 10);
  EXPECT_LT(answers, 20);
  // Half a second refills about 5 messages at 10 a second. The answer shows that the excess was
  // dropped without closing the connection.
  std::this_thread::sleep_for(500ms);
  client->SendPacket(2, {"1"});
  EXPECT_TRUE(client->ReceivePacket());
}

// Stopping.

TEST_F(Club, AGracefulStopReturnsEveryChipAndSaysGoodbye) {
  auto [ann, bob] = TwoAtATable("300", 1, "400");
  CallingPlayer annPlays{ann.get(), 0};
  CallingPlayer bobPlays{bob.get(), 1};
  ASSERT_TRUE(testing::PlayOneHand({&annPlays, &bobPlays}, 20s));
  // The next hand starts; stop in its middle.
  ASSERT_TRUE(ann->WaitForPacket(222, {"1"}));
  const Cents played = store->ChipsAtTables();
  EXPECT_GT(played, 0);
  StopClub();
  EXPECT_TRUE(ann->WaitForClose());
  EXPECT_TRUE(ann->byeReceived);
  EXPECT_EQ(store->ChipsAtTables(), 0);
  EXPECT_EQ(store->TotalChips(), 0);
  // Each has what it began with plus the first hand's result.
  for (const char* name : {"Ann", "Bob"}) {
    // The ledger has results for finished hands only. If the interrupted hand had cost anybody a
    // bet, the bank would not match this sum.
    Cents results = 0;
    for (Cents result : store->HandResults(AccountOf(name))) results += result;
    EXPECT_EQ(*store->Bank(AccountOf(name)), kNewBank + results) << name;
  }
}

TEST_F(Club, PlainTcpIsRefusedOffLoopback) {
  config.address = "0.0.0.0";
  ClubServer refused(config, *store);
  std::string error;
  EXPECT_FALSE(refused.Start(&error));
  EXPECT_NE(error.find("without TLS"), std::string::npos) << error;
}

}  // namespace
}  // namespace club
