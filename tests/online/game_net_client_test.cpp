/*
 * Checks the packets GameNetClient puts on the wire. The fixture logs a real client in to a
 * scripted club on the loopback address; a test calls the send methods, then reads back through
 * ArrivedPackets what the club received. Because packets arrive in the order they were sent, tests
 * can compare them by position. They also use a later packet to show that an earlier call sent
 * nothing.
 */
#include "online/game_net_client.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>

#include "game/avatar_store.h"
#include "game/settings.h"
#include "graphics/bitmap.h"
#include "graphics/skin_bank.h"
#include "online/attachments.h"
#include "tests/platform/temp_folder.h"
#include "tests/support/scripted_club_server.h"

namespace {

using online::ChunkList;
using online::GameNetClient;

// Builds an expected packet whose fields are all text; packets with binary fields are spelled out
// in the table.
wire::Packet TextPacket(std::int32_t type, std::int32_t channel, std::vector<std::string> fields) {
  wire::Packet packet{type, channel, {}};
  for (const std::string& field : fields) packet.fields.push_back(wire::TextField(field));
  return packet;
}

ChunkList Texts(std::initializer_list<const char*> texts) {
  ChunkList body;
  for (const char* text : texts) body.AppendText(text);
  return body;
}

// A session logged in to a scripted club, whose packets the test reads back as they arrived.
class GameNetClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::unsetenv("POKER_CLUB");
    ::setenv("POKER_DEVICE_ROOT", (folder_.path() / "device").c_str(), 1);
    // The reply is scripted before the client connects, so it is ready when the login arrives.
    server_.OnLogin({test_support::SendPacket(1, {"1", "", "", "26", "", "0", "26", "0"})});
    game::NetConfig config{};
    std::strcpy(config.address, "127.0.0.1");
    config.port = server_.Port();
    config.reconnectCount = 1;
    // Open returns false on success, the reverse of Login and the send methods.
    ASSERT_FALSE(session_.Open(&config));
    ASSERT_TRUE(session_.Login("ann", "secret", "device-1", 11, "1", "PPC"));
    ASSERT_TRUE(server_.WaitForLogin());
  }

  void TearDown() override { ::unsetenv("POKER_DEVICE_ROOT"); }

  // The packets the club has received after the login, once count of them are there.
  std::vector<wire::Packet> ArrivedPackets(std::size_t count) {
    // The club records other kinds of message too, such as the login, so only packets are kept and
    // counted.
    const auto packetsOf = [](const std::vector<wire::Message>& received) {
      std::vector<wire::Packet> packets;
      for (const wire::Message& message : received) {
        if (const auto* packet = std::get_if<wire::Packet>(&message)) packets.push_back(*packet);
      }
      return packets;
    };
    // The outcome of the wait is not reported here. If too few packets come, the caller's check of
    // the size fails.
    server_.WaitFor([&](const auto& received) { return packetsOf(received).size() >= count; });
    return packetsOf(server_.Received());
  }

  TempFolder folder_;
  test_support::ScriptedClubServer server_;
  // Declared last, so it is destroyed first, while the server and the folder still exist.
  GameNetClient session_{std::make_unique<platform::NetClient>(), nullptr};
};

TEST_F(GameNetClientTest, EveryMessageGoesOutWithItsTypeChannelAndFields) {
  // The zero byte shows that the payload is sent by its length of 3 and not cut short like a C
  // string.
  const std::uint8_t raw[] = {0, 1, 0xFE};
  const std::vector<std::uint8_t> samples = {0x80, 0x81, 0x7F, 0x80};
  // Each entry pairs a call with the packet it must produce. The calls are lambdas, so nothing is
  // sent until the loop below runs them. Seat 0 stands for everybody and goes out as an empty
  // field: a social message to seat 3 starts with "3", one to seat 0 with "". The chat line and
  // the voice message follow the same rule.
  const struct {
    const char* name;
    std::function<bool()> send;
    wire::Packet expected;
  } cases[] = {
      {"table list", [&] { return session_.SendTableListRequest(Texts({"1|2|3"})); }, TextPacket(2, 2, {"1|2|3"})},
      {"create table", [&] { return session_.SendCreateTable(Texts({"2"})); }, TextPacket(3, 2, {"2"})},
      {"join table", [&] { return session_.SendJoinTable("k1,7", Texts({"15"})); }, TextPacket(4, 2, {"k1,7", "15"})},
      {"play now", [&] { return session_.SendPlayNow(); }, TextPacket(11, 2, {"1"})},
      {"social to a seat", [&] { return session_.SendSocial(3, Texts({"4"}), 2); }, TextPacket(6, 2, {"3", "4"})},
      {"social to everybody", [&] { return session_.SendSocial(0, Texts({"2", "5"}), 2); }, TextPacket(6, 2, {"", "2", "5"})},
      {"leave", [&] { return session_.SendLeave(Texts({"1"})); }, TextPacket(5, 2, {"1"})},
      {"picture list", [&] { return session_.SendPictureListRequest(Texts({"1", "a", "b"})); }, TextPacket(8, 2, {"1", "a", "b"})},
      {"picture", [&] { return session_.SendPictureRequest(Texts({"3", "rose"})); }, TextPacket(8, 2, {"3", "rose"})},
      {"update chunk", [&] { return session_.SendUpdateChunkRequest(Texts({"1", "F1", "2"})); }, TextPacket(9, 2, {"1", "F1", "2"})},
      {"binary", [&] { return session_.SendBinary(2, raw, 3, 1); },
       wire::Packet{10, 1, {wire::TextField("2"), wire::Field{0, 1, 0xFE}}}},
      {"own packet", [&] {
         online::Packet packet(222, 2);
         packet.SetBody(Texts({"5", "3", "0.50"}));
         return session_.SendPacket(packet);
       }, TextPacket(222, 2, {"5", "3", "0.50"})},
      {"chat line", [&] { return session_.SendChatLine(4, "Ann", "hi :)"); }, TextPacket(6, 2, {"", "1", "4", "Ann", "hi :)"})},
      {"update chunk request", [&] { return session_.RequestUpdateChunk("F1", 2); }, TextPacket(9, 2, {"1", "F1", "2"})},
      {"picture list request", [&] { return session_.RequestPictureList(); },
       TextPacket(8, 2, {"1", std::string(20, 'a'), std::string(21, 'z')})},
      {"picture request", [&] { return session_.RequestPicture("bob"); }, TextPacket(8, 2, {"3", "bob"})},
      {"leave table", [&] { return session_.LeaveTable(); }, TextPacket(5, 2, {"1"})},
      {"picture index", [&] { return session_.SendPictureIndex(5, 3); }, TextPacket(6, 2, {"5", "2", "3"})},
      {"seat picture request", [&] { return session_.RequestSeatPicture(0); }, TextPacket(6, 2, {"", "4"})},
      {"promotion", [&] { return session_.RequestPromo(1); }, TextPacket(20, 2, {"1", "1"})},
      {"voice", [&] { return session_.SendVoiceMessage(0, samples.data(), 4); },
       wire::Packet{10, 1, {wire::TextField(""), online::BuildVoiceAttachment(samples)}}},
  };
  for (const auto& c : cases) EXPECT_TRUE(c.send()) << c.name;
  const std::vector<wire::Packet> arrived = ArrivedPackets(std::size(cases));
  // The sizes must agree before the loop, which uses one index for both lists.
  ASSERT_EQ(arrived.size(), std::size(cases));
  for (std::size_t i = 0; i < arrived.size(); ++i) EXPECT_EQ(arrived[i], cases[i].expected) << cases[i].name;
}

TEST_F(GameNetClientTest, AVoiceMessageWithoutSamplesSendsNothing) {
  const std::uint8_t sample = 0x80;
  EXPECT_FALSE(session_.SendVoiceMessage(0, nullptr, 0));
  EXPECT_FALSE(session_.SendVoiceMessage(0, &sample, 0));
  // Serves as a marker: it is sent after the two refused calls, so if the first packet to arrive
  // has type 5, neither of them sent anything.
  ASSERT_TRUE(session_.LeaveTable());
  const std::vector<wire::Packet> arrived = ArrivedPackets(1);
  ASSERT_EQ(arrived.size(), 1u);
  EXPECT_EQ(arrived[0].type, 5);
}

TEST_F(GameNetClientTest, ThePictureGoesAsTheSettingsChooseIt) {
  SkinBank noBuiltIns;
  game::AvatarStore avatars(noBuiltIns);
  auto makePicture = [](int width, int height) {
    auto* picture = new Bitmap();
    picture->Create(width, height, 3, 0, false);
    for (int y = 0; y < height; ++y) {
      // Red, green and blue all differ, so swapped channels or swapped axes would show up. The
      // largest value is 67 + 49 = 116, which fits in a byte.
      for (int x = 0; x < width; ++x) picture->SetPixel(x, y, x, y, x + y);
    }
    return picture;
  };
  // The three sizes are distinct, so the dimensions that arrive tell which bitmap was sent.
  avatars.AddMedium(makePicture(40, 31));
  avatars.AddLarge(makePicture(68, 50));
  avatars.AddSmall(makePicture(27, 21));

  game::Settings settings;
  // Four cases follow. An unshared picture goes out as index 0 although 12 is chosen, and a shared
  // index 3 goes out as that number. A shared index 12 sends the bitmap itself, and without an
  // avatar store the same choice sends nothing and returns false.
  settings.SetPictureShared(false);
  settings.SetAvatarIndex(12);
  EXPECT_TRUE(session_.SendAvatar(2, settings, &avatars));
  settings.SetPictureShared(true);
  settings.SetAvatarIndex(3);
  EXPECT_TRUE(session_.SendAvatar(0, settings, &avatars));
  settings.SetAvatarIndex(12);
  EXPECT_TRUE(session_.SendAvatar(7, settings, &avatars));
  EXPECT_FALSE(session_.SendAvatar(7, settings, nullptr));

  // Three packets for four calls, as the last call failed.
  const std::vector<wire::Packet> arrived = ArrivedPackets(3);
  ASSERT_EQ(arrived.size(), 3u);
  EXPECT_EQ(arrived[0], TextPacket(6, 2, {"2", "2", "0"}));
  // Seat 0 again becomes an empty first field.
  EXPECT_EQ(arrived[1], TextPacket(6, 2, {"", "2", "3"}));
  ASSERT_EQ(arrived[2].type, 10);
  EXPECT_EQ(arrived[2].channel, 1);
  ASSERT_EQ(arrived[2].fields.size(), 2u);
  EXPECT_EQ(wire::FieldText(arrived[2].fields[0]), "7");
  const auto picture = online::ReadPictureAttachment(arrived[2].fields[1]);
  ASSERT_TRUE(picture.has_value());
  // 68 * 50 pixels of 3 bytes are 10200, and the attachment adds 40 bytes in front of them or
  // around them. The size matches the large bitmap, not the medium or the small one.
  EXPECT_EQ(arrived[2].fields[1].size(), 40u + 10200u);
  EXPECT_EQ(picture->width, 68u);
  EXPECT_EQ(picture->height, 50u);
  // Pixel (5, 7), B G R: blue is x + y, green y, red x.
  const std::size_t at = (7 * 68 + 5) * 3;
  // A row takes 68 * 3 = 204 bytes, so row 7 starts at 1428 and its pixel 5 at 1443, where blue is
  // 5 + 7 = 12.
  EXPECT_EQ(picture->pixels[at], 12);
  EXPECT_EQ(picture->pixels[at + 1], 7);
  EXPECT_EQ(picture->pixels[at + 2], 5);
}

}  // namespace
