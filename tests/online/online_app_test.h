#pragma once
// The real game run headless on the way into online play: from the main menu's Online to the
// login screen, typing on the on-screen keyboard by taps, and on to the lobby, with a club on
// loopback. Network answers come in real time, so the loops may wait for them.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/app.h"
#include "tests/support/headless_driver.h"

namespace framework {
class Form;
}

namespace game {
class MessageBoxDialog;
}

namespace online {
class LobbyScreen;
class LoginScreen;
}  // namespace online

namespace online_tests {

class OnlineAppTest : public ::testing::Test {
 protected:
  void SetUp() override;
  // Closes the program and starts it again on the same settings and files, up to the menu.
  void RestartGame();
  // Saves the picture when the test failed, then closes the program.
  void TearDown() override;

  // The club for the next login, and short connection rounds.
  void UseClubAt(std::uint16_t port);
  // From the main menu through Online; the login screen shown, or null.
  online::LoginScreen* OpenLogin();
  // Taps the middle of a widget of a form on the display.
  void TapWidget(const framework::Form& form, std::int32_t id);
  // Taps JOIN in a row of the lobby's list.
  void TapJoin(int row);
  // Taps the text on the on-screen keyboard (shifting for capitals and symbols).
  void TypeOnKeyboard(std::u16string_view text);
  // Runs the program until done holds, or the time is up; whether it holds.
  bool RunUntil(const std::function<bool()>& done,
                std::chrono::milliseconds limit = std::chrono::seconds(20));
  // Once a box with a button of the code and the text (any text, when empty) shows over the
  // form, taps that button; the text it showed is kept in shownText. The steps run inside
  // the loops of the screens, which a test's own code only sees again once they are done.
  // With a picture name, the box is pictured first.
  void AnswerBox(const std::function<framework::Form*()>& parent, std::u16string_view text,
                 std::int32_t code, const std::string& picture = {});
  // The same with an action of the test's own; the box is taken when its text is that.
  void OnBox(const std::function<framework::Form*()>& parent, std::u16string_view text,
             const std::function<bool(game::MessageBoxDialog&)>& action);
  // The box shown over the form now, or null.
  static game::MessageBoxDialog* BoxOver(const framework::Form* form);

  online::LoginScreen* Login() const;
  online::LobbyScreen* Lobby() const;
  // Saves the picture under the build's screenshots as <suite>.<name>.png.
  void Picture(const std::string& name) const;

  std::filesystem::path scratch_;
  std::unique_ptr<game::App> app;
  test_support::HeadlessDriver driver;
  std::u16string shownText;

 private:
  // The answering steps, which look again each time a loop is idle until their box shows.
  std::vector<std::unique_ptr<std::function<void()>>> answerSteps_;
};

}  // namespace online_tests
