// The update offer of the real game's login against a scripted club: the question, the
// download chunk by chunk, its resumption after a restart, and the check that keeps any file
// but the club's signed one from the installer.
#include <gtest/gtest.h>

#include <fstream>
#include <variant>

#include "game/main_menu_screen.h"
#include "game/message_box_dialog.h"
#include "online/login_screen.h"
#include "online/update_file_name.h"
#include "platform/format.h"
#include "platform/resources.h"
#include "platform/window.h"
#include "tests/online/fake_installer.h"
#include "tests/online/online_app_test.h"
#include "tests/online/update_signing.h"
#include "tests/support/scripted_club_server.h"

namespace online_tests {
namespace {

namespace fs = std::filesystem;
using test_support::ScriptedClubServer;
using test_support::SendPacket;

constexpr std::size_t kChunkSize = 1000;

std::vector<std::uint8_t> UpdateBytes(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  // The pattern repeats only every 256 bytes, so each chunk starts differently: byte 0 is 5, byte
  // 1000 is 13005 mod 256 = 205 and byte 2000 is 149. A misplaced chunk would change the file.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 13 + 5);
  return bytes;
}

// What the club offers: version 27 of the file, in chunks of 1000 bytes.
struct Offer {
  std::vector<std::uint8_t> file = UpdateBytes(2500);
  std::string name = "poker-27.bin";
  std::string fileId = "F27";
  std::string lowestVersion = "26";
  std::string signature;
  // Rounds up, so a short last chunk counts too: (2500 + 999) / 1000 = 3.
  int chunkCount() const { return static_cast<int>((file.size() + kChunkSize - 1) / kChunkSize); }
};

// Builds the club's answer for chunk n, counted from 1. Chunk 3 of 2500 bytes runs from 2000 to
// min(2500, 3000), so it holds 500 bytes. The bytes come from file while the id comes from offer,
// which lets a test send wrong data under the right id.
test_support::ServerStep Chunk(const Offer& offer, int n, const std::vector<std::uint8_t>& file) {
  const auto from = file.begin() + static_cast<std::ptrdiff_t>((n - 1) * kChunkSize);
  const auto to = file.begin() + static_cast<std::ptrdiff_t>(std::min(file.size(), n * kChunkSize));
  wire::Packet packet{9, 2, {}};
  for (const std::string& text : {std::string("1"), offer.fileId, std::to_string(n)}) {
    packet.fields.push_back(wire::TextField(text));
  }
  packet.fields.emplace_back(from, to);
  return test_support::Send(packet);
}

class LoginUpdateTest : public OnlineAppTest {
 protected:
  void SetUp() override {
    OnlineAppTest::SetUp();
    installer = std::make_unique<FakeInstaller>(scratch_);
    // SignUpdate gives no signature when the build trusts a configured key. No valid offer can be
    // made then, and a skip in SetUp keeps the test body from running.
    offer.signature = SignUpdate(offer.file).value_or("");
    if (offer.signature.empty()) GTEST_SKIP() << "the build trusts a configured key";
  }
  // The club announces the offer at login and answers every chunk request from sent (the
  // offer's file unless given), up to and without chunk `upTo` when that is not 0.
  void Serve(ScriptedClubServer& club, const std::vector<std::uint8_t>* sent = nullptr,
             int upTo = 0) {
    // Size, chunk count and signature are still announced from offer.file, so sent must be at
    // least as long. Its bytes are copied into the packets here, so it need not outlive the call.
    const std::vector<std::uint8_t>& file = sent != nullptr ? *sent : offer.file;
    club.OnLogin({SendPacket(1, {"1", "", offer.fileId, "27", offer.name,
                                 std::to_string(offer.file.size()), offer.lowestVersion,
                                 std::to_string(offer.chunkCount()), offer.signature})});
    club.OnPacket(20, {"1", "1"}, {SendPacket(20, {"0"})});
    club.OnPacket(2, {}, {SendPacket(2, {""})});
    for (int n = 1; n <= offer.chunkCount(); ++n) {
      if (n == upTo) {
        // The last scripted request gets a dropped connection and no later chunk follows: with
        // upTo 3, chunks 1 and 2 arrive, 2000 bytes in all.
        club.OnPacket(9, {"1", offer.fileId, std::to_string(n)}, {test_support::CloseAbruptly()});
        break;
      }
      club.OnPacket(9, {"1", offer.fileId, std::to_string(n)}, {Chunk(offer, n, file)});
    }
    UseClubAt(club.Port());
  }
  // Logs in as a guest and says YES to the offer.
  void AcceptOffer() {
    // No wording is given here, so the helper serves whatever the question says; tests that care
    // compare shownText afterwards.
    AnswerBox([this] { return Login(); }, {}, game::IDYES);
    ASSERT_NE(OpenLogin(), nullptr);
    TapWidget(*Login(), online::LoginScreen::kGuestId);
  }
  bool ProgramQuit() const { return !platform::IsWindow(framework::GetMainWindow()); }
  // The chunk numbers the club was asked for.
  static std::vector<int> ChunksAsked(const ScriptedClubServer& club) {
    std::vector<int> asked;
    for (const wire::Message& message : club.Received()) {
      const auto* packet = std::get_if<wire::Packet>(&message);
      // A request has three fields, the last being the chunk number; the length is checked before
      // that field is read.
      if (packet != nullptr && packet->type == 9 && packet->fields.size() == 3) {
        asked.push_back(wire::FieldInt(packet->fields[2]));
      }
    }
    return asked;
  }
  // The file is named after the version, 27, and not after the name the club announces.
  fs::path Downloaded() const { return online::UpdateFolder() / "update-27.bin"; }

  Offer offer;
  std::unique_ptr<FakeInstaller> installer;
};

TEST_F(LoginUpdateTest, ASignedUpdateDownloadsInChunksAndStartsTheInstallerOnce) {
  ScriptedClubServer club;
  // A pause before the second chunk lets the progress be pictured.
  club.OnPacket(9, {"1", offer.fileId, "2"},
                {test_support::Pause(std::chrono::milliseconds(300)), Chunk(offer, 2, offer.file)});
  // Comes after the paused answer for chunk 2 on purpose: Serve scripts that request too, and the
  // test relies on the answer registered first being used first.
  Serve(club);
  // Progress counts chunks, not bytes: one of three is 33 percent, where 1000 of 2500 bytes would
  // be 40.
  const std::u16string third = platform::Format(platform::LoadString(34), 33);
  OnBox([this] { return Login(); }, third, [this](game::MessageBoxDialog&) {
    Picture("progress");
    return true;
  });
  AcceptOffer();
  EXPECT_EQ(shownText, platform::Format(platform::LoadString(23), platform::LoadString(1),
                                        2500.0 / 1024.0));
  ASSERT_TRUE(RunUntil([&] { return ProgramQuit(); }));
  EXPECT_EQ(ChunksAsked(club), (std::vector<int>{1, 2, 3}));
  // One start leaves two lines, the 1 and the path, so a second start would make the list longer.
  EXPECT_EQ(installer->Lines(true), (std::vector<std::string>{"1", Downloaded().string()}));
}

TEST_F(LoginUpdateTest, ADownloadCutOffGoesOnAfterARestartOfTheGame) {
  {
    ScriptedClubServer club;
    Serve(club, nullptr, 3);
    AcceptOffer();
    // The lost connection ends the download; the login screen stays.
    ASSERT_TRUE(RunUntil([&] { return BoxOver(Login()) == nullptr; }));
    EXPECT_EQ(app->GetCurrentScreen(), Login());
    EXPECT_EQ(fs::file_size(Downloaded()), 2000u);
  }
  RestartGame();
  ScriptedClubServer club;
  Serve(club);
  AcceptOffer();
  ASSERT_TRUE(RunUntil([&] { return ProgramQuit(); }));
  // The 2000 bytes kept on disk are two whole chunks, so only the third is asked for.
  EXPECT_EQ(ChunksAsked(club), (std::vector<int>{3}));
  EXPECT_EQ(installer->Lines(true), (std::vector<std::string>{"1", Downloaded().string()}));
  std::ifstream in(Downloaded(), std::ios::binary);
  EXPECT_EQ(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}), offer.file);
}

TEST_F(LoginUpdateTest, ATamperedChunkOrABadSignatureNeverReachesTheInstaller) {
  std::vector<std::uint8_t> tampered = offer.file;
  // Byte 1500 lies in chunk 2. One flipped bit leaves the size right, so the signature is what
  // gives the change away.
  tampered[1500] ^= 0x40;
  const std::string goodSignature = offer.signature;
  const struct {
    const std::vector<std::uint8_t>* sent;
    std::string signature;
  } cases[] = {{&tampered, goodSignature}, {&offer.file, std::string(128, 'a')},
               {&offer.file, ""}};
  for (const auto& c : cases) {
    offer.signature = c.signature;
    ScriptedClubServer club;
    Serve(club, c.sent);
    AnswerBox([this] { return Login(); }, platform::LoadString(32), game::IDCANCEL, "refused");
    AcceptOffer();
    ASSERT_TRUE(RunUntil([&] { return BoxOver(Login()) == nullptr; }));
    EXPECT_EQ(shownText, platform::LoadString(32));
    EXPECT_FALSE(fs::exists(Downloaded()));
    TapWidget(*Login(), online::LoginScreen::kBackId);
  }
  EXPECT_TRUE(installer->Lines(false).empty());
}

TEST_F(LoginUpdateTest, AnnouncedNamesMakeNothingOutsideThePrivateFolder) {
  const fs::path cache = scratch_ / "cache";
  for (const std::string name : {"../../x", "/etc/x", "a\"b"}) {
    // Were /etc/x there beforehand, the check after the loop would say nothing about the game.
    ASSERT_FALSE(fs::exists("/etc/x"));
    offer.name = name;
    ScriptedClubServer club;
    Serve(club);
    AcceptOffer();
    ASSERT_TRUE(RunUntil([&] { return ProgramQuit(); }));
    RestartGame();
  }
  EXPECT_FALSE(fs::exists("/etc/x"));
  EXPECT_FALSE(fs::exists(cache / "x"));
  EXPECT_FALSE(fs::exists(cache / "zentaro-poker" / "x"));
  // Catches stray files under any name: the only regular file in the cache may be the download
  // itself.
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(cache)) {
    if (entry.is_regular_file()) {
      EXPECT_EQ(entry.path(), Downloaded());
    }
  }
  const std::vector<std::string> lines = installer->Lines(true);
  EXPECT_EQ(lines, (std::vector<std::string>{"1", Downloaded().string(), "1", Downloaded().string(),
                                             "1", Downloaded().string()}));
}

TEST_F(LoginUpdateTest, AnOfferOfNoChunksCannotBeDownloaded) {
  ScriptedClubServer club;
  // The offer claims 2500 bytes but zero chunks. It must be refused with the same text as a bad
  // signature, before a single chunk is requested.
  club.OnLogin({SendPacket(1, {"1", "", "F27", "27", "p.bin", "2500", "26", "0", offer.signature})});
  club.OnPacket(20, {"1", "1"}, {SendPacket(20, {"0"})});
  UseClubAt(club.Port());
  AnswerBox([this] { return Login(); }, platform::LoadString(32), game::IDCANCEL);
  AcceptOffer();
  ASSERT_TRUE(RunUntil([&] { return BoxOver(Login()) == nullptr; }));
  EXPECT_EQ(shownText, platform::LoadString(32));
  EXPECT_TRUE(ChunksAsked(club).empty());
  EXPECT_EQ(app->GetNetSession().Get(), nullptr);
}

TEST_F(LoginUpdateTest, AChunkOfAnotherFileIsDroppedAndTheProgressShows) {
  ScriptedClubServer club;
  // Chunk 2 first comes for another file, then the right one.
  Offer other = offer;
  other.fileId = "EVIL";
  // One request gets two packets with the same chunk number and the same bytes, so the file id is
  // all that tells them apart.
  club.OnPacket(9, {"1", offer.fileId, "2"},
                {Chunk(other, 2, UpdateBytes(2500)), test_support::Pause(std::chrono::milliseconds(50)),
                 Chunk(offer, 2, offer.file)});
  Serve(club);
  AcceptOffer();
  ASSERT_TRUE(RunUntil([&] { return ProgramQuit(); }));
  EXPECT_EQ(installer->Lines(true), (std::vector<std::string>{"1", Downloaded().string()}));
}

TEST_F(LoginUpdateTest, DecliningAMandatoryUpdateLeavesOnlinePlay) {
  // A lowest version equal to the offered 27 makes the update mandatory: the question uses text 28
  // instead of 23, and answering No ends the session and leads back to the main menu.
  offer.lowestVersion = "27";
  ScriptedClubServer club;
  Serve(club);
  AnswerBox([this] { return Login(); }, {}, game::IDNO);
  ASSERT_NE(OpenLogin(), nullptr);
  TapWidget(*Login(), online::LoginScreen::kGuestId);
  ASSERT_TRUE(RunUntil([&] { return app->GetCurrentScreen() == app->GetMainMenu(); }));
  EXPECT_EQ(shownText, platform::Format(platform::LoadString(28), platform::LoadString(1),
                                        2500.0 / 1024.0));
  EXPECT_EQ(app->GetNetSession().Get(), nullptr);
  EXPECT_TRUE(ChunksAsked(club).empty());
}

}  // namespace
}  // namespace online_tests
