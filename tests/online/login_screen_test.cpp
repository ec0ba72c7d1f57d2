// The login screen of the real game against a scripted club on loopback: the keyboard, each
// answer of the club and what the settings keep afterwards.
#include "online/login_screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <variant>

#include "framework/ui/check_box.h"

#include "framework/ui/on_screen_keyboard.h"
#include "game/glow_edit.h"
#include "game/main_menu_screen.h"
#include "game/message_box_dialog.h"
#include "online/lobby_screen.h"
#include "platform/resources.h"
#include "tests/online/online_app_test.h"
#include "tests/support/scripted_club_server.h"

namespace online_tests {
namespace {

using test_support::SendPacket;

// Edit reads the entries of the open login screen; AcceptLogins scripts the three answers a login
// needs to get through to the lobby.
class LoginScreenTest : public OnlineAppTest {
 protected:
  game::GlowEdit* Edit(std::int32_t id) const {
    return static_cast<game::GlowEdit*>(Login()->FindWidget(id));
  }
  // The club accepts every login, has no update and no promotion text.
  void AcceptLogins(test_support::ScriptedClubServer& club) {
    // After the leading 1 and an empty field come the file id, version, file name, size, lowest
    // version and chunk count of an update. Version 26 with no id, no name and zero size and
    // chunks offers nothing.
    club.OnLogin({SendPacket(1, {"1", "", "", "26", "", "0", "26", "0"})});
    club.OnPacket(20, {"1", "1"}, {SendPacket(20, {"0"})});
    club.OnPacket(2, {}, {SendPacket(2, {"1,7", "2", "1,Ann", "3", ""})});
  }
};

// Walks one login screen from empty to filled: a tap on an entry brings up the on-screen keyboard,
// while hardware keys type into the focused entry and hide it.
TEST_F(LoginScreenTest, TheKeyboardTypesIntoTheEntryTappedAndHardwareTypingHidesIt) {
  ASSERT_NE(OpenLogin(), nullptr);
  Picture("empty");
  EXPECT_TRUE(Login()->FindWidget(online::LoginScreen::kNextId)->IsDisabled());
  TapWidget(*Login(), online::LoginScreen::kUserNameId);
  EXPECT_TRUE(Login()->FindWidget(online::LoginScreen::kKeyboardId)->IsVisible());
  TypeOnKeyboard(u"Ann_B2");
  Picture("keyboard");
  EXPECT_EQ(Edit(online::LoginScreen::kUserNameId)->GetText(), u"Ann_B2");

  TapWidget(*Login(), online::LoginScreen::kPasswordId);
  TypeOnKeyboard(u"pw!");
  EXPECT_EQ(Edit(online::LoginScreen::kPasswordId)->GetText(), u"pw!");
  EXPECT_FALSE(Login()->FindWidget(online::LoginScreen::kNextId)->IsDisabled());
  Picture("filled");

  // The driver's text goes in as hardware typing, so no entry is tapped first: the x lands after
  // pw! in the password entry tapped last.
  driver.TypeText("x");
  EXPECT_EQ(Edit(online::LoginScreen::kPasswordId)->GetText(), u"pw!x");
  EXPECT_FALSE(Login()->FindWidget(online::LoginScreen::kKeyboardId)->IsVisible());
  // Up and down move between the two entries.
  driver.PressKey(SDLK_UP);
  driver.TypeText("z");
  EXPECT_EQ(Edit(online::LoginScreen::kUserNameId)->GetText(), u"Ann_B2z");
}

// Reads the whole file named by POKER_REGISTRY, which must be set, since a null path cannot open a
// stream. A file that cannot be opened reads as empty text. Tests save the settings first, so that
// the text holds the current values.
std::string RegistryText() {
  std::ifstream in(std::getenv("POKER_REGISTRY"));
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(LoginScreenTest, AGuestLoginReachesTheLobbyWithTheClubsTables) {
  test_support::ScriptedClubServer club;
  // The club takes its time with each answer, so that every wait can be pictured.
  const auto slowly = test_support::Pause(std::chrono::milliseconds(300));
  club.OnLogin({slowly, SendPacket(1, {"1", "", "", "26", "", "0", "26", "0"})});
  club.OnPacket(20, {"1", "1"}, {slowly, SendPacket(20, {"0"})});
  club.OnPacket(2, {}, {slowly, SendPacket(2, {"1,7", "2", "1,Ann", "3", ""})});
  UseClubAt(club.Port());
  // Makes a handler that pictures a waiting box and presses nothing, so the box stays until the
  // club's delayed answer moves the login on. The name is captured by copy because the handler
  // runs after pictureOnce has returned.
  const auto pictureOnce = [this](const std::string& name) {
    return [this, name](game::MessageBoxDialog&) {
      Picture(name);
      return true;
    };
  };
  OnBox([this] { return Login(); }, platform::LoadString(6), pictureOnce("wait-connecting"));
  OnBox([this] { return Login(); }, u"Waiting for Dravel", pictureOnce("wait-promotion"));
  // The wait for the table list is expected over the lobby, not the login: the lobby is already up
  // before its tables arrive.
  OnBox([this] { return Lobby(); }, platform::LoadString(7), pictureOnce("wait-list"));
  ASSERT_NE(OpenLogin(), nullptr);
  TapWidget(*Login(), online::LoginScreen::kGuestId);
  ASSERT_TRUE(RunUntil([&] { return Lobby() != nullptr && app->GetCurrentScreen() == Lobby(); }));
  EXPECT_EQ(Lobby()->GetTables().size(), 1u);
  EXPECT_EQ(app->GetLoginScreen(), nullptr);
  Picture("lobby");
  // The guest logs in with an empty name and the stored guest password.
  const auto received = club.Received();
  ASSERT_FALSE(received.empty());
  const auto* login = std::get_if<wire::Login>(&received.front());
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(login->user, "");
  EXPECT_EQ(login->version, "1");
  EXPECT_EQ(login->platform, "PPC");
  EXPECT_EQ(login->clientCode, "11");
}

// The account login typed on the keyboard; the club's answer is left to the test.
class AccountLoginTest : public LoginScreenTest {
 protected:
  // Leaves the login under way after the tap on Next. A failed ASSERT here returns from LogIn
  // only, and the calling test goes on, so callers check the outcome themselves.
  void LogIn(bool rememberMe) {
    ASSERT_NE(OpenLogin(), nullptr);
    TapWidget(*Login(), online::LoginScreen::kUserNameId);
    TypeOnKeyboard(u"Ann");
    TapWidget(*Login(), online::LoginScreen::kPasswordId);
    TypeOnKeyboard(u"Secret7");
    auto* remember =
        static_cast<framework::CheckBox*>(Login()->FindWidget(online::LoginScreen::kRememberBoxId));
    // A tap flips the box, and its state on opening is not assumed, so it is tapped only when it
    // differs from what the test wants.
    if (remember->IsChecked() != rememberMe) TapWidget(*Login(), online::LoginScreen::kRememberBoxId);
    TapWidget(*Login(), online::LoginScreen::kNextId);
  }
};

TEST_F(AccountLoginTest, ARefusedPasswordIsToldAndNothingOfItIsKept) {
  test_support::ScriptedClubServer club;
  club.OnLogin({test_support::SendStatus(0)});
  UseClubAt(club.Port());
  AnswerBox([this] { return Login(); }, platform::LoadString(20), game::IDOK);
  LogIn(true);
  EXPECT_EQ(shownText, platform::LoadString(20));
  ASSERT_TRUE(RunUntil([&] { return BoxOver(Login()) == nullptr; }));
  EXPECT_EQ(app->GetCurrentScreen(), Login());
  EXPECT_EQ(app->GetNetSession().Get(), nullptr);
  EXPECT_EQ(app->GetLobby(), nullptr);
  // The entries keep their text for another try; the settings keep no password.
  EXPECT_EQ(Edit(online::LoginScreen::kPasswordId)->GetText(), u"Secret7");
  // Saving now writes the settings to the registry file, so the search below sees what this
  // refused login would leave behind.
  app->GetSettings().LoadSaveSettings(game::SETTINGS_SAVE);
  EXPECT_EQ(RegistryText().find("ProtectedPassword"), std::string::npos);
  const auto received = club.Received();
  ASSERT_FALSE(received.empty());
  const auto* login = std::get_if<wire::Login>(&received.front());
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(login->user, "Ann");
  EXPECT_EQ(login->password, "Secret7");
}

TEST_F(AccountLoginTest, TheAcceptedPasswordIsKeptSealedOnlyWhenRememberMeIsOn) {
  // The round without remembering goes first, so no password stored by the other round can turn up
  // in it; the remembering round goes last and leaves what the reopened login screen is checked
  // for.
  for (const bool rememberMe : {false, true}) {
    test_support::ScriptedClubServer club;
    AcceptLogins(club);
    UseClubAt(club.Port());
    LogIn(rememberMe);
    ASSERT_TRUE(RunUntil([&] { return app->GetCurrentScreen() == Lobby() && Lobby() != nullptr; }));
    app->GetSettings().LoadSaveSettings(game::SETTINGS_SAVE);
    const std::string saved = RegistryText();
    EXPECT_EQ(saved.find("ProtectedPassword") != std::string::npos, rememberMe);
    EXPECT_EQ(saved.find("Secret7"), std::string::npos);
    TapWidget(*Lobby(), online::LobbyScreen::kBackId);
    ASSERT_EQ(app->GetCurrentScreen(), app->GetMainMenu());
  }
  // Remembered, the next visit starts with both entries filled in.
  ASSERT_NE(OpenLogin(), nullptr);
  EXPECT_EQ(Edit(online::LoginScreen::kUserNameId)->GetText(), u"Ann");
  EXPECT_EQ(Edit(online::LoginScreen::kPasswordId)->GetText(), u"Secret7");
}

TEST_F(LoginScreenTest, NoClubListeningOffersRetryAfterTheConfiguredRounds) {
  UseClubAt(test_support::UnusedLoopbackPort());
  ASSERT_NE(OpenLogin(), nullptr);
  // The first failure is retried, the second given up.
  AnswerBox([this] { return Login(); }, platform::LoadString(9), game::IDRETRY);
  // Both failures show the same text, so the two answers are told apart by their order alone:
  // Retry starts the connection again, Cancel ends the login.
  AnswerBox([this] { return Login(); }, platform::LoadString(9), game::IDCANCEL);
  TapWidget(*Login(), online::LoginScreen::kGuestId);
  // Having no box is also true before the first one opens, so the wait asks for a shown text as
  // well.
  ASSERT_TRUE(RunUntil([&] { return BoxOver(Login()) == nullptr && shownText.size() > 0; }));
  EXPECT_EQ(shownText, platform::LoadString(9));
  EXPECT_EQ(app->GetCurrentScreen(), Login());
  EXPECT_EQ(app->GetNetSession().Get(), nullptr);
}

// The first half runs a login through to a lobby without tables; the second loses the connection
// after the login is accepted but before the promotion answer, which must leave neither session
// nor lobby.
TEST_F(LoginScreenTest, APromotionTextIsShownAndALossDuringItsWaitIsNoLogin) {
  {
    test_support::ScriptedClubServer club;
    club.OnLogin({SendPacket(1, {"1", "", "", "26", "", "0", "26", "0"})});
    club.OnPacket(20, {"1", "1"}, {SendPacket(20, {"1", "", "Tonight: double chips"})});
    // A list of one empty field brings up the box with text 24 over the lobby.
    club.OnPacket(2, {}, {SendPacket(2, {""})});
    UseClubAt(club.Port());
    AnswerBox([this] { return Login(); }, u"Tonight: double chips", game::IDOK);
    AnswerBox([this] { return Lobby(); }, platform::LoadString(24), game::IDOK);
    ASSERT_NE(OpenLogin(), nullptr);
    TapWidget(*Login(), online::LoginScreen::kGuestId);
    ASSERT_TRUE(RunUntil([&] { return Lobby() != nullptr && app->GetCurrentScreen() == Lobby() &&
                                      BoxOver(Lobby()) == nullptr; }));
    EXPECT_EQ(shownText, platform::LoadString(24));
    TapWidget(*Lobby(), online::LobbyScreen::kBackId);
  }
  test_support::ScriptedClubServer club;
  club.OnLogin({SendPacket(1, {"1", "", "", "26", "", "0", "26", "0"})});
  club.OnPacket(20, {"1", "1"}, {test_support::CloseAbruptly()});
  UseClubAt(club.Port());
  AnswerBox([this] { return Login(); }, platform::LoadString(9), game::IDCANCEL);
  ASSERT_NE(OpenLogin(), nullptr);
  TapWidget(*Login(), online::LoginScreen::kGuestId);
  ASSERT_TRUE(RunUntil([&] { return BoxOver(Login()) == nullptr; }));
  EXPECT_EQ(app->GetCurrentScreen(), Login());
  EXPECT_EQ(app->GetLobby(), nullptr);
  EXPECT_EQ(app->GetNetSession().Get(), nullptr);
}

TEST_F(LoginScreenTest, AnswersOutsideTheirWaitAreIgnored) {
  test_support::ScriptedClubServer club;
  // A second login answer while the promotion text is awaited, then one with no box open.
  club.OnLogin({SendPacket(1, {"1", "", "", "26", "", "0", "26", "0"})});
  // The extra login answer names version 99 and comes before the expected promotion answer. After
  // that follow a second promotion text and an unrequested chunk packet; acting on them could open
  // a box, which is checked for over the lobby.
  club.OnPacket(20, {"1", "1"},
                {SendPacket(1, {"1", "", "", "99", "", "0", "26", "0"}), SendPacket(20, {"0"}),
                 SendPacket(20, {"1", "", "late"}), SendPacket(9, {"1", "F", "1", "x"})});
  club.OnPacket(2, {}, {SendPacket(2, {"1,7", "2", "1,Ann", "3", ""})});
  UseClubAt(club.Port());
  ASSERT_NE(OpenLogin(), nullptr);
  TapWidget(*Login(), online::LoginScreen::kGuestId);
  ASSERT_TRUE(RunUntil([&] { return Lobby() != nullptr && app->GetCurrentScreen() == Lobby(); }));
  EXPECT_EQ(BoxOver(Lobby()), nullptr);
  EXPECT_EQ(Lobby()->GetTables().size(), 1u);
}

}  // namespace
}  // namespace online_tests
