// The real game headless against the real club server on a loopback port of its own: logging
// in as a guest and with an account typed on the on-screen keyboard, the lobby's list, filters,
// tables made and joined, the club going away, a second login elsewhere, and a signed update
// downloaded in chunks, resumed after a restart, and installed once.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/game_table.h"
#include "game/message_box_dialog.h"
#include "online/lobby_screen.h"
#include "online/login_screen.h"
#include "online/update_file_name.h"
#include "online/update_resume_record.h"
#include "platform/format.h"
#include "platform/resources.h"
#include "platform/window.h"
#include "tests/online/club_process.h"
#include "tests/online/fake_installer.h"
#include "tests/online/online_app_test.h"
#include "tests/support/club_wire_client.h"

namespace online_tests {
namespace {

namespace fs = std::filesystem;
using online::LobbyScreen;
using online::LoginScreen;

// Runs the game and a ClubProcess side by side. Each test calls StartClub itself, so that it can
// first put an update in the club's data folder.
class ClubPlayTest : public OnlineAppTest {
 protected:
  void SetUp() override {
    OnlineAppTest::SetUp();
    club = std::make_unique<ClubProcess>(scratch_ / "club");
    club->AddUser("ann", "Secret7");
  }
  // The game is torn down first, while its club can still be running. Dropping the pointer then
  // runs the destructor of ClubProcess, which stops a server the test left up.
  void TearDown() override {
    OnlineAppTest::TearDown();
    club.reset();
  }
  // The port is known only after Start has read it from the server's log, so the game is pointed
  // at the club afterwards. A failed ASSERT in these helpers leaves the helper, not the test that
  // called it.
  void StartClub() {
    ASSERT_TRUE(club->Start()) << club->Log();
    UseClubAt(club->Port());
  }
  // The null check keeps a missing lobby from matching a missing current screen.
  bool InLobby() const { return Lobby() != nullptr && app->GetCurrentScreen() == Lobby(); }
  void LogInAsGuest() {
    ASSERT_NE(OpenLogin(), nullptr);
    TapWidget(*Login(), LoginScreen::kGuestId);
  }
  // The user name is fixed to the account SetUp made; only the password varies, so a wrong one
  // tests the refusal.
  void LogInAs(std::u16string_view password) {
    ASSERT_NE(OpenLogin(), nullptr);
    TapWidget(*Login(), LoginScreen::kUserNameId);
    TypeOnKeyboard(u"ann");
    TapWidget(*Login(), LoginScreen::kPasswordId);
    TypeOnKeyboard(password);
    TapWidget(*Login(), LoginScreen::kNextId);
  }
  // The stake of every table the lobby lists.
  std::vector<std::int32_t> ListedStakes() const {
    std::vector<std::int32_t> stakes;
    for (const online::TableEntry& entry : Lobby()->GetTables()) stakes.push_back(entry.StakeType());
    return stakes;
  }
  void BackToTheMenu() {
    TapWidget(*Lobby(), LobbyScreen::kBackId);
    ASSERT_EQ(app->GetCurrentScreen(), app->GetMainMenu());
  }

  std::unique_ptr<ClubProcess> club;
};

TEST_F(ClubPlayTest, AGuestAndAnAccountTypedOnTheKeyboardReachTheClubsTables) {
  StartClub();
  LogInAsGuest();
  ASSERT_TRUE(RunUntil([&] { return InLobby(); }));
  EXPECT_EQ(ListedStakes(), (std::vector<std::int32_t>{1, 2, 3}));
  BackToTheMenu();

  // The answer is arranged before the login that raises the box. LogInAs does not wait for the
  // reply itself, yet the text is checked straight after it.
  AnswerBox([this] { return Login(); }, platform::LoadString(20), game::IDOK, "club-refused");
  LogInAs(u"wrong");
  EXPECT_EQ(shownText, platform::LoadString(20));
  EXPECT_EQ(app->GetCurrentScreen(), Login());
  TapWidget(*Login(), LoginScreen::kBackId);

  LogInAs(u"Secret7");
  ASSERT_TRUE(RunUntil([&] { return InLobby(); }));
  EXPECT_EQ(Lobby()->GetTables().size(), 3u);
  Picture("club-lobby");
}

TEST_F(ClubPlayTest, EachFilterListsTheClubsTablesOfItsStakes) {
  StartClub();
  LogInAsGuest();
  ASSERT_TRUE(RunUntil([&] { return InLobby(); }));
  const struct {
    std::vector<int> taps;
    std::vector<std::int32_t> stakes;
  } cases[] = {{{2}, {2}}, {{2, 1}, {1}}, {{3}, {1, 3}}, {{1, 3}, {1, 2, 3}}};
  // The boxes keep their state from one case to the next, so the taps add up: 2 gives {2}, then 2
  // and 1 give {1}, then 3 gives {1, 3}, then 1 and 3 leave none checked, which lists all three
  // stakes.
  for (const auto& c : cases) {
    TapWidget(*Lobby(), LobbyScreen::kFilterId);
    // The ids of the stake boxes are consecutive and start at stake 1, hence the minus one.
    for (const int stake : c.taps) TapWidget(*Lobby(), LobbyScreen::kFilterFirstStakeId + stake - 1);
    TapWidget(*Lobby(), LobbyScreen::kFilterDoneId);
    // The list is read only once no box stands over the lobby.
    ASSERT_TRUE(RunUntil([&] { return BoxOver(Lobby()) == nullptr; }));
    EXPECT_EQ(ListedStakes(), c.stakes);
  }
}

TEST_F(ClubPlayTest, ATableMadeIsEnteredAndAListedOneWatched) {
  StartClub();
  LogInAsGuest();
  ASSERT_TRUE(RunUntil([&] { return InLobby(); }));
  TapWidget(*Lobby(), LobbyScreen::kCreateId);
  // Two past the first stake is stake 3, the game type the table then reports. Its maker sits at
  // seat 0, while a watcher's seat is -1.
  TapWidget(*Lobby(), LobbyScreen::kCreateFirstStakeId + 2);
  TapWidget(*Lobby(), LobbyScreen::kCreateDoneId);
  ASSERT_TRUE(RunUntil([&] { return app->GetTableScreen() != nullptr &&
                                    app->GetCurrentScreen() == app->GetTableScreen(); }));
  EXPECT_EQ(app->GetTableModel()->GetHandState().GetGameType(), 3);
  EXPECT_EQ(app->GetTableModel()->GetMySeat(), 0);

  // Online again ends that game and starts a new session, in which a listed table is
  // watched.
  app->ShowMainMenu();
  AnswerBox([this] { return app->GetMainMenu(); }, platform::LoadString(16), game::IDYES);
  LogInAsGuest();
  ASSERT_TRUE(RunUntil([&] { return InLobby(); }));
  // The list is back to the club's own three tables: the one made above is gone along with the
  // session that made it.
  EXPECT_EQ(Lobby()->GetTables().size(), 3u);
  // Rows count from zero, so this is the third listed table, the one with stake 3.
  TapJoin(2);
  ASSERT_TRUE(RunUntil([&] { return app->GetCurrentScreen() == app->GetTableScreen() &&
                                    app->GetTableScreen() != nullptr; }));
  EXPECT_EQ(app->GetTableModel()->GetMySeat(), -1);
  EXPECT_EQ(app->GetTableModel()->GetHandState().GetGameType(), 3);
}

TEST_F(ClubPlayTest, TheClubGoingAwayOrASecondLoginLeavesOnlinePlay) {
  StartClub();
  LogInAs(u"Secret7");
  ASSERT_TRUE(RunUntil([&] { return InLobby(); }));
  AnswerBox([this] { return Lobby(); }, u"You  have  signed  in  on  another  device.", game::IDOK);
  test_support::ClubWireClient elsewhere;
  // A bare wire client logs in with the same account, which makes the club end the game's session.
  ASSERT_TRUE(elsewhere.LogIn(club->Port(), "ann", "Secret7"));
  ASSERT_TRUE(RunUntil([&] { return app->GetCurrentScreen() == app->GetMainMenu(); }));
  EXPECT_EQ(app->GetNetSession().Get(), nullptr);

  // Goes on as a guest in a new session, since the first one was dropped, to see the club itself
  // go away.
  LogInAsGuest();
  ASSERT_TRUE(RunUntil([&] { return InLobby(); }));
  AnswerBox([this] { return Lobby(); }, platform::LoadString(13), game::IDOK, "club-gone");
  club->Stop();
  ASSERT_TRUE(RunUntil([&] { return app->GetCurrentScreen() == app->GetMainMenu(); }));
  EXPECT_EQ(shownText, platform::LoadString(13));
  EXPECT_EQ(app->GetLobby(), nullptr);
}

TEST_F(ClubPlayTest, TheClubsSignedUpdateComesInChunksResumesAfterARestartAndIsInstalledOnce) {
  // Twenty chunks of the club's 32 KiB.
  std::vector<std::uint8_t> file(620 * 1024 + 11);
  // 620 * 1024 + 11 is 634891 bytes: 19 full chunks of 32768 make 622592, and the remaining 12299
  // bytes are the twentieth.
  for (std::size_t i = 0; i < file.size(); ++i) file[i] = static_cast<std::uint8_t>(i * 31 + 7);
  ASSERT_TRUE(club->OfferUpdate(file, 27, 26));
  FakeInstaller installer(scratch_);
  StartClub();
  // The club goes once some chunks are in: the download stops there.
  const std::u16string progress = platform::LoadString(34);
  // The number in the progress text changes, so the box is recognised by the first 12 characters.
  // A text still formatted with 0 is passed over, so the club is killed only after progress has
  // shown, which is why chunksDone must be above 0 below.
  OnBox([this] { return Login(); }, {}, [&](game::MessageBoxDialog& box) {
    const std::u16string& text = box.GetText();
    if (!text.starts_with(progress.substr(0, 12)) || text == platform::Format(progress, 0)) {
      return false;
    }
    club->Kill();
    return true;
  });
  AnswerBox([this] { return Login(); }, {}, game::IDYES);
  LogInAsGuest();
  ASSERT_TRUE(RunUntil(
      [&] { return BoxOver(Login()) == nullptr && app->GetNetSession().Get() == nullptr; }));
  online::UpdateResumeRecord record;
  // With false the call fills the record from what the game stored, here a download cut off part
  // of the way.
  online::LoadSaveResumeRecord(record, false);
  EXPECT_EQ(record.version, 27);
  EXPECT_GT(record.chunksDone, 0);
  EXPECT_LT(record.chunksDone, 20);
  EXPECT_EQ(record.chunkCount, 20);
  // Asking with false waits out the full 200 ms, so an installer started late would still be
  // noticed.
  EXPECT_TRUE(installer.Lines(false).empty());

  RestartGame();
  // The offer is still in the data folder after the kill, so Start alone brings it back. The
  // system picks the port anew, so the game must be pointed at the club again.
  ASSERT_TRUE(club->Start());
  UseClubAt(club->Port());
  AnswerBox([this] { return Login(); }, {}, game::IDYES);
  LogInAsGuest();
  // The game closes its own main window when the update is handed over, and that is the sign to
  // look at the installer's log.
  ASSERT_TRUE(RunUntil([&] { return !platform::IsWindow(framework::GetMainWindow()); }));
  const fs::path downloaded = online::UpdateFolder() / "update-27.bin";
  // Two lines are one start: an argument count of 1, then the path of the downloaded file.
  EXPECT_EQ(installer.Lines(true), (std::vector<std::string>{"1", downloaded.string()}));
  std::ifstream in(downloaded, std::ios::binary);
  EXPECT_EQ(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}), file);
}

}  // namespace
}  // namespace online_tests
