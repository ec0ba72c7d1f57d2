// The picture download screen on the real application, headless, logged in to a scripted
// club on loopback: the name list, each picture of a page fetched in turn, paging, SET adding
// the selected pictures to the store and its file, answers that are not the picture asked
// for, damaged pictures, an empty collection and a lost connection.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "framework/ui/label.h"
#include "framework/ui/widget_support.h"
#include "game/app.h"
#include "game/avatar_store.h"
#include "game/glow_grid.h"
#include "game/main_menu_screen.h"
#include "game/message_box_dialog.h"
#include "game/net_session_holder.h"
#include "game/options_screen.h"
#include "online/login_screen.h"
#include "platform/files.h"
#include "social/picture_download_screen.h"
#include "social/picture_screens.h"
#include "tests/game/running_app.h"
#include "tests/online/club_process.h"
#include "tests/platform/temp_folder.h"
#include "tests/social/grid_taps.h"
#include "tests/support/club_session.h"
#include "tests/support/picture_files.h"
#include "tests/support/step_chain.h"
#include "wire/fields.h"

namespace social_tests {
namespace {

namespace fs = std::filesystem;
using game::OptionsScreen;
using social::PictureDownloadScreen;
using test_pictures::Bgr;

// The club's answer with one picture: "4", its name, a field the game does not read, and the
// picture file.
test_support::ServerStep PictureAnswer(const std::string& name,
                                       const std::vector<std::uint8_t>& file) {
  // The text fields carry a closing zero byte; the file goes in as its plain bytes, with nothing
  // added.
  return test_support::Send(
      wire::Packet{8, 2, {wire::TextField("4"), wire::TextField(name), wire::TextField(""), file}});
}

std::vector<std::uint8_t> SolidBmp(Bgr colour) {
  return test_pictures::BmpFile(68, 50, {24}, [colour](int, int) { return colour; });
}

// The names the club lists, each a picture of its own colour.
std::vector<std::string> Names(int count) {
  // Counting from 100 keeps all the names the same length, and "pic103" is the picture with index
  // 3.
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back("pic" + std::to_string(100 + i));
  return names;
}

// Index 3 gives blue 39, green 179, red 90, and index 16 gives blue 208, green 88, red 90. Blue
// would wrap past 255 from index 20 on, so the tests stay below that.
Bgr ColourOf(int i) {
  return {static_cast<std::uint8_t>(i * 13), static_cast<std::uint8_t>(200 - i * 7), 90};
}

// Drives the download screen against a club that answers over a socket. An idle application does
// not mean that an answer has come, so each step here waits for a condition of its own.
class PictureDownloadTest : public game_tests::RunningAppTest {
 protected:
  void SetUp() override {
    RunningAppTest::SetUp();
    social::RegisterPictureScreens(*app);
    ASSERT_NE(EndSplash(), nullptr);
    driver.RunUntilIdle();
    // The answers come over a real connection, so the driver may spend real time waiting for them.
    driver.AllowRealTimeWaits(std::chrono::milliseconds(5000));
  }

  // The club lists the names and answers each picture request with its picture.
  void ServeCollection(const std::vector<std::string>& names) {
    // The list answer starts with "2" and the names follow as further fields.
    std::vector<std::string> list = {"2"};
    list.insert(list.end(), names.begin(), names.end());
    // The requests differ in their first field: "1" asks for the list, "3" with a name asks for
    // one picture.
    club.OnPacket(8, {"1"}, {test_support::SendPacket(8, list)});
    for (std::size_t i = 0; i < names.size(); ++i)
      club.OnPacket(8, {"3", names[i]},
                    {PictureAnswer(names[i], SolidBmp(ColourOf(static_cast<int>(i))))});
  }
  // Gives the application a session that is already logged in, so the download screen opens
  // without the login. Call it after the club's answers are scripted and before RunDownload.
  void LogIn() {
    std::unique_ptr<online::GameNetClient> session = test_support::LoggedInSession(club, nullptr);
    ASSERT_NE(session, nullptr);
    // The application takes over the session, and the tests check later that the screen has let go
    // of it.
    app->GetNetSession().Set(std::move(session));
  }

  OptionsScreen* Options() const {
    return dynamic_cast<OptionsScreen*>(app->GetMainMenu()->GetActiveChild());
  }
  PictureDownloadScreen* Download() const {
    OptionsScreen* options = Options();
    return options != nullptr ? dynamic_cast<PictureDownloadScreen*>(options->GetActiveChild())
                              : nullptr;
  }
  // The login screen while it runs over the download screen.
  online::LoginScreen* LoginOverDownload() const {
    // Null as long as something else, such as a wait box, is over the download screen.
    PictureDownloadScreen* download = Download();
    return download != nullptr ? dynamic_cast<online::LoginScreen*>(download->GetActiveChild())
                               : nullptr;
  }
  // The download screen with nothing over it: the pictures asked for have come.
  PictureDownloadScreen* IdleDownload() const {
    PictureDownloadScreen* download = Download();
    // Any screen over this one makes the result null: the login, a wait box or a notice.
    return download != nullptr && download->GetActiveChild() == nullptr ? download : nullptr;
  }
  void Then(std::function<void(PictureDownloadScreen&)> step) {
    // The screen is looked up once for the condition and again for the step. The step is captured
    // by value because it runs after this call has returned.
    steps.When([this] { return IdleDownload() != nullptr; },
               [this, step] { step(*IdleDownload()); });
  }
  void Tap(std::int32_t id) {
    Then([this, id](PictureDownloadScreen& download) { TapWidget(download, id); });
  }
  void TapPicture(int place) {
    Then([this, place](PictureDownloadScreen& download) {
      TapGridPicture(driver, *download.GetGrid(), place);
    });
  }
  // Opens the options and the download screen, runs the steps queued by download (the last
  // of them ends it), then BACK closes the options.
  void RunDownload(const std::function<void()>& download) {
    // Waits for the options rather than for idleness, and queues the opening tap ahead of the
    // test's own steps.
    steps.When([this] { return Options() != nullptr; },
               [this] { TapWidget(*Options(), OptionsScreen::kDownloadId); });
    download();
    // Also needs the place over the options to be empty, so BACK is not tapped while the download
    // screen is still open or closing.
    steps.When([this] { return Options() != nullptr && Options()->GetActiveChild() == nullptr; },
               [this] { TapWidget(*Options(), OptionsScreen::kBackId); });
    // The chain starts once it is complete and before the tap that opens the first screen.
    steps.Start();
    TapWidget(*app->GetMainMenu(), game::MainMenuScreen::kOptionsId);
    driver.RunUntilIdle();
    // A condition that never came true would leave its step waiting, and this is where it shows.
    EXPECT_TRUE(steps.Done());
    EXPECT_EQ(app->GetMainMenu()->GetActiveChild(), nullptr);
  }

  // Picture requests the club has received, by name.
  std::vector<std::string> Requested() const {
    std::vector<std::string> names;
    for (const wire::Packet& packet : test_support::ArrivedPackets(club, 0)) {
      // Other packets, the request for the list among them, are passed over. The name is taken
      // without its last byte, the zero that ends a text field.
      if (packet.type == 8 && packet.fields.size() >= 2 && packet.fields[0] == wire::TextField("3"))
        names.emplace_back(packet.fields[1].begin(), packet.fields[1].end() - 1);
    }
    return names;
  }

  test_support::ScriptedClubServer club;
  // Takes the driver of the base class, which exists before the members of this class are made.
  test_support::StepChain steps{driver};
};

TEST_F(PictureDownloadTest, ThePagesComeInOneByOneAndSetAddsTheSelectedPictures) {
  const std::vector<std::string> names = Names(17);
  ServeCollection(names);
  LogIn();
  RunDownload([&] {
    Then([&](PictureDownloadScreen& download) {
      EXPECT_EQ(download.GetNames().size(), 17u);
      EXPECT_EQ(download.GetPageCount(), 2);
      EXPECT_EQ(download.GetGrid()->GetItemCount(), 10);
      // Ten requests in the order of the list: the pictures of the second page are not asked for
      // before that page is shown.
      EXPECT_EQ(Requested(), std::vector<std::string>(names.begin(), names.begin() + 10));
      EXPECT_FALSE(download.FindWidget(PictureDownloadScreen::kBackId)->IsDisabled());
      EXPECT_TRUE(download.FindWidget(PictureDownloadScreen::kSetId)->IsDisabled());
      driver.SaveScreen("PictureDownloadScreen");
    });
    // Place 3 on the first page is pic103.
    TapPicture(3);
    Tap(PictureDownloadScreen::kNextPageId);
    Then([&](PictureDownloadScreen& download) {
      EXPECT_EQ(download.GetCurrentPage(), 2);
      EXPECT_EQ(download.GetGrid()->GetItemCount(), 7);
      // Ten from the first page and seven from the second.
      EXPECT_EQ(Requested().size(), 17u);
    });
    // The second page starts at pic110, so place 6 is pic116, the last one.
    TapPicture(6);
    Tap(PictureDownloadScreen::kFirstPageId);
    Then([&](PictureDownloadScreen& download) {
      // Fetched once: going back asks for nothing, and the choice made there is shown again.
      EXPECT_EQ(Requested().size(), 17u);
      EXPECT_TRUE(download.GetGrid()->IsKeySelected(u"pic103"));
      EXPECT_FALSE(download.FindWidget(PictureDownloadScreen::kSetId)->IsDisabled());
    });
    // Set from the first page, although one of the two chosen pictures is on the second.
    Tap(PictureDownloadScreen::kSetId);
  });
  game::AvatarStore& store = *app->GetAvatarStore();
  ASSERT_EQ(store.GetCount(), 14);
  const Bgr third = ColourOf(3);
  const Bgr last = ColourOf(16);
  // MakeColour takes red first while Bgr stores blue first, so the parts are passed by name.
  EXPECT_EQ(store.GetLarge(12)->GetPixel(20, 20), MakeColour(third.red, third.green, third.blue));
  EXPECT_EQ(store.GetLarge(13)->GetPixel(20, 20), MakeColour(last.red, last.green, last.blue));
  // Two added pictures; the twelve from the start are not in the file.
  EXPECT_EQ(fs::file_size(*platform::MapDevicePath(game::kAvatarStoragePath)), 2u * 10200u);
  EXPECT_EQ(app->GetSettings().GetAvatarIndex(), 13);
  // The session was opened for the download alone, and went with it.
  EXPECT_EQ(app->GetNetSession().Get(), nullptr);
}

TEST_F(PictureDownloadTest, OnlyTheAnswerForTheNameAskedForIsTakenAndDamagedPicturesAreLeftOut) {
  // Scripted by hand instead of through ServeCollection, because two of the three names get
  // unusual answers.
  club.OnPacket(8, {"1"}, {test_support::SendPacket(8, {"2", "anna", "bert", "carl"})});
  auto huge = SolidBmp({1, 2, 3});
  for (std::size_t at : {18u, 22u}) {
    // Both sides become 0x010000. Their product is 2 to the power of 32, which is 0 in 32-bit
    // arithmetic, so a check of the product in 32 bits would take the picture for an empty one.
    huge[at] = 0x00;
    huge[at + 1] = 0x00;
    huge[at + 2] = 0x01;  // 65536 x 65536
  }
  // The first answer names a picture whose name starts the same: it is not the one asked for.
  club.OnPacket(
      8, {"3", "anna"},
      {PictureAnswer("anxx", SolidBmp({9, 9, 9})), PictureAnswer("anna", SolidBmp({0, 0, 200}))});
  club.OnPacket(8, {"3", "bert"}, {PictureAnswer("bert", huge)});
  club.OnPacket(8, {"3", "carl"}, {PictureAnswer("carl", SolidBmp({0, 200, 0}))});
  LogIn();
  RunDownload([&] {
    Then([&](PictureDownloadScreen& download) {
      // Three names are listed and two pictures are shown: bert's is left out, and carl's still
      // comes after it.
      EXPECT_EQ(download.GetGrid()->GetItemCount(), 2);
      EXPECT_TRUE(download.GetGrid()->IsKeySelected(u"anna") == false);
      // FindItem wants a place for the item's value; the test looks at the result alone.
      void* value = nullptr;
      EXPECT_TRUE(download.GetGrid()->FindItem(u"anna", &value));
      EXPECT_FALSE(download.GetGrid()->FindItem(u"bert", &value));
      EXPECT_TRUE(download.GetGrid()->FindItem(u"carl", &value));
    });
    // Place 0 is anna. If the first answer had been taken for hers, the stored colour would be the
    // grey of 9, 9, 9.
    TapPicture(0);
    Tap(PictureDownloadScreen::kSetId);
  });
  ASSERT_EQ(app->GetAvatarStore()->GetCount(), 13);
  // The picture was given as blue 0, green 0, red 200.
  EXPECT_EQ(app->GetAvatarStore()->GetLarge(12)->GetPixel(10, 10), MakeColour(200, 0, 0));
}

TEST_F(PictureDownloadTest, AnEmptyCollectionShowsAnEmptyPage) {
  // An answer with no names after the "2" is a valid list of length zero.
  club.OnPacket(8, {"1"}, {test_support::SendPacket(8, {"2"})});
  LogIn();
  RunDownload([&] {
    Then([&](PictureDownloadScreen& download) {
      // Tells an empty list that has arrived from a list that has not come yet.
      EXPECT_TRUE(download.IsListKnown());
      EXPECT_EQ(download.GetGrid()->GetItemCount(), 0);
      EXPECT_TRUE(Requested().empty());
      // The page number stays at 1 even though there are no pages.
      EXPECT_EQ(static_cast<framework::Label*>(download.FindWidget(11))->GetText(), u"1/0");
      EXPECT_FALSE(download.FindWidget(PictureDownloadScreen::kBackId)->IsDisabled());
      driver.SaveScreen("PictureDownloadScreen.Empty");
    });
    Tap(PictureDownloadScreen::kBackId);
  });
  EXPECT_EQ(app->GetAvatarStore()->GetCount(), 12);
}

TEST_F(PictureDownloadTest, ALostConnectionIsToldAndEndsTheScreen) {
  // The club drops the connection instead of answering the request for the list.
  club.OnPacket(8, {"1"}, {test_support::CloseAbruptly()});
  LogIn();
  std::u16string notice;
  // Then cannot be used here: the notice itself lies over the screen, so IdleDownload would stay
  // null.
  RunDownload([&] {
    // The notice comes over the screen once the wait for the list has ended.
    const auto noticeBox = [this]() -> game::MessageBoxDialog* {
      PictureDownloadScreen* download = Download();
      auto* box = download != nullptr
                      ? dynamic_cast<game::MessageBoxDialog*>(download->GetActiveChild())
                      : nullptr;
      // Holds the step back until the wait box is gone as well, when the notice is the one thing
      // left to answer.
      return box != nullptr && download->GetWaitBox() == nullptr ? box : nullptr;
    };
    // The lambda noticeBox is copied into both functions, because the local one is gone when they
    // run. The text is captured by reference and lives until RunDownload has returned.
    steps.When([noticeBox] { return noticeBox() != nullptr; },
               [this, noticeBox, &notice] {
                 notice = noticeBox()->GetText();
                 // No BACK follows: the closing step of RunDownload gets its turn only if the
                 // screen ends by itself after OK.
                 TapWidget(*noticeBox(), game::IDOK);
               });
  });
  EXPECT_EQ(notice, u"Connection lost and unable to restore. Please try again later.");
  EXPECT_EQ(app->GetNetSession().Get(), nullptr);
}

TEST_F(PictureDownloadTest, WithoutASessionTheLoginComesFirstAndItsSessionGoesWithTheScreen) {
  // LogIn is not called in this test, so the club has to answer a real login.
  club.OnLogin({test_support::SendPacket(1, {"1", "", "", "26", "", "0", "26", "0"})});
  club.OnPacket(20, {"1", "1"}, {test_support::SendPacket(20, {"0"})});
  ServeCollection(Names(3));
  ::setenv("POKER_CLUB", ("127.0.0.1:" + std::to_string(club.Port())).c_str(), 1);
  app->GetSettings().GetNetConfig()->reconnectCount = 1;
  RunDownload([&] {
    // The login runs over the download screen, which is already open below it.
    steps.When([this] { return LoginOverDownload() != nullptr; },
               [&] {
                 driver.SaveScreen("PictureDownloadScreen.Login");
                 TapWidget(*LoginOverDownload(), online::LoginScreen::kGuestId);
               });
    // Runs once the login has closed and the pictures of the page have come.
    Then([&](PictureDownloadScreen& download) {
      EXPECT_EQ(download.GetGrid()->GetItemCount(), 3);
      // The session exists while the screen is open, and the check after RunDownload shows that it
      // left with it.
      EXPECT_NE(app->GetNetSession().Get(), nullptr);
    });
    Tap(PictureDownloadScreen::kBackId);
  });
  EXPECT_EQ(app->GetNetSession().Get(), nullptr);
  ::unsetenv("POKER_CLUB");
}

TEST_F(PictureDownloadTest, ALoginGivenUpEndsTheScreen) {
  RunDownload([&] {
    // BACK on the login is the test's one tap. The download screen must then close without
    // another, or the last step of RunDownload would keep waiting.
    steps.When([this] { return LoginOverDownload() != nullptr; },
               [&] { TapWidget(*LoginOverDownload(), online::LoginScreen::kBackId); });
  });
  EXPECT_EQ(app->GetNetSession().Get(), nullptr);
  EXPECT_EQ(app->GetAvatarStore()->GetCount(), 12);
}

// The whole way: the real club server, started as a program of its own with pictures in its
// data folder, and a guest login from the download screen.
class ClubDownloadTest : public PictureDownloadTest {
 protected:
  void SetUp() override {
    PictureDownloadTest::SetUp();
    realClub = std::make_unique<online_tests::ClubProcess>(data_.path() / "club");
    // The folder and its pictures are written before the club starts, so they are there whenever
    // it reads them.
    fs::create_directories(data_.path() / "club" / "pictures");
    for (int i = 0; i < 3; ++i) {
      const std::vector<std::uint8_t> file = SolidBmp(ColourOf(i));
      // The names are aface.bmp, bface.bmp and cface.bmp, with the colours of index 0 to 2.
      std::ofstream(data_.path() / "club" / "pictures" /
                        (std::string(1, static_cast<char>('a' + i)) + "face.bmp"),
                    std::ios::binary)
          .write(reinterpret_cast<const char*>(file.data()),
                 static_cast<std::streamsize>(file.size()));
    }
    // A failed start prints the club's own log with the message.
    ASSERT_TRUE(realClub->Start()) << realClub->Log();
    ::setenv("POKER_CLUB", ("127.0.0.1:" + std::to_string(realClub->Port())).c_str(), 1);
    app->GetSettings().GetNetConfig()->reconnectCount = 1;
  }
  void TearDown() override {
    // The application is taken down while the club still runs, and the club is stopped after it.
    PictureDownloadTest::TearDown();
    realClub.reset();
    ::unsetenv("POKER_CLUB");
  }

  // Declared before realClub and so destroyed after it: the folder outlives the process that uses
  // it.
  TempFolder data_;
  std::unique_ptr<online_tests::ClubProcess> realClub;
};

TEST_F(ClubDownloadTest, TheClubsPicturesComeDownAndTheChosenOneIsTheUsers) {
  RunDownload([&] {
    steps.When([this] { return LoginOverDownload() != nullptr; },
               [&] { TapWidget(*LoginOverDownload(), online::LoginScreen::kGuestId); });
    Then([&](PictureDownloadScreen& download) {
      ASSERT_EQ(download.GetNames().size(), 3u);
      // The club gives the name without its ".bmp", and the second in the list is the second by
      // name.
      EXPECT_EQ(download.GetNames()[1].name, "bface");
      EXPECT_EQ(download.GetGrid()->GetItemCount(), 3);
      driver.SaveScreen("PictureDownloadScreen.Club");
    });
    TapPicture(1);
    Tap(PictureDownloadScreen::kSetId);
  });
  ASSERT_EQ(app->GetAvatarStore()->GetCount(), 13);
  // Index 1 is bface, with blue 13, green 193 and red 90.
  const Bgr chosen = ColourOf(1);
  EXPECT_EQ(app->GetAvatarStore()->GetLarge(12)->GetPixel(30, 25),
            MakeColour(chosen.red, chosen.green, chosen.blue));
  EXPECT_EQ(app->GetSettings().GetAvatarIndex(), 12);
}

}  // namespace
}  // namespace social_tests
