/*
 * Drives a whole game through a headless driver by taps worked out from live widgets, so a test
 * reaches the login screen and the lobby the way a user does. SetUp makes a scratch folder and
 * starts the game, and TearDown closes the game before deleting that folder. Waiting comes in two
 * forms: RunUntil loops in the test's own code, while OnBox and AnswerBox queue steps with the
 * driver, so they must be called before the tap that opens a box in a nested screen loop.
 */
#include "tests/online/online_app_test.h"

#include <unistd.h>

#include <map>
#include <thread>

#include "framework/ui/on_screen_keyboard.h"
#include "framework/ui/widget_support.h"
#include "game/main_menu_screen.h"
#include "game/message_box_dialog.h"
#include "graphics/skin_bank.h"
#include "online/lobby_screen.h"
#include "online/login_screen.h"
#include "online/online_screens.h"
#include "online/table_list_row.h"

namespace online_tests {
namespace {

using Clock = std::chrono::steady_clock;

// Where each key of the keyboard's mask lies: the middle of its pixels.
std::map<Colour, framework::POINT> KeyCentres(Bitmap& mask, Colour background) {
  std::map<Colour, std::pair<long, long>> sums;
  std::map<Colour, long> counts;
  for (int y = 0; y < mask.GetLogicalHeight(); ++y) {
    for (int x = 0; x < mask.GetLogicalWidth(); ++x) {
      const Colour colour = mask.GetPixel(x, y);
      if (colour == background) continue;
      sums[colour].first += x;
      sums[colour].second += y;
      ++counts[colour];
    }
  }
  std::map<Colour, framework::POINT> centres;
  for (const auto& [colour, sum] : sums) {
    // The mean of the pixel positions, rounded down: a key covering x 10 to 13 sums to 46 per row
    // over 4 pixels, giving 11.
    centres[colour] = {static_cast<std::int32_t>(sum.first / counts[colour]),
                       static_cast<std::int32_t>(sum.second / counts[colour])};
  }
  return centres;
}

}  // namespace

void OnlineAppTest::SetUp() {
  // mkdtemp writes the unique name over the X's, so this has to be a writable array and not a
  // pointer to a literal.
  char pattern[] = "/tmp/poker-online-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  scratch_ = pattern;
  // The lock, the download cache and the installer's record are the test's own.
  setenv("XDG_RUNTIME_DIR", (scratch_ / "runtime").c_str(), 1);
  setenv("XDG_CACHE_HOME", (scratch_ / "cache").c_str(), 1);
  std::filesystem::create_directories(scratch_ / "runtime");
  RestartGame();
}

// The driver is stopped before the App it runs is destroyed, and the screens are registered before
// the new one starts. A failed ASSERT here returns from this method only, not from the test that
// called it.
void OnlineAppTest::RestartGame() {
  if (driver.Running()) driver.Quit();
  app.reset();
  app = std::make_unique<game::App>([] { return 64u * 1024u * 1024u; });
  online::RegisterOnlineScreens(*app);
  ASSERT_TRUE(driver.Start(*app));
  driver.AllowRealTimeWaits(std::chrono::seconds(40));
  driver.PressKey(SDLK_RETURN);
  ASSERT_NE(app->GetMainMenu(), nullptr);
}

void OnlineAppTest::TearDown() {
  // The picture needs a running program, so it is taken before Quit.
  if (HasFailure() && driver.Running()) {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    driver.SaveScreen(std::string(info->test_suite_name()) + "." + info->name() + ".failed");
  }
  if (driver.Running()) driver.Quit();
  unsetenv("POKER_CLUB");
  unsetenv("XDG_CACHE_HOME");
  // With an error code, remove_all reports a failed deletion here instead of throwing out of the
  // teardown.
  std::error_code ignored;
  std::filesystem::remove_all(scratch_, ignored);
}

void OnlineAppTest::UseClubAt(std::uint16_t port) {
  setenv("POKER_CLUB", ("127.0.0.1:" + std::to_string(port)).c_str(), 1);
  game::NetConfig* config = app->GetSettings().GetNetConfig();
  config->reconnectCount = 1;
  config->reconnectDelayMs = 0;
}

online::LoginScreen* OnlineAppTest::OpenLogin() {
  TapWidget(*app->GetMainMenu(), game::MainMenuScreen::kOnlineId);
  return Login();
}

online::LoginScreen* OnlineAppTest::Login() const {
  return dynamic_cast<online::LoginScreen*>(app->GetLoginScreen());
}

online::LobbyScreen* OnlineAppTest::Lobby() const {
  return dynamic_cast<online::LobbyScreen*>(app->GetLobby());
}

void OnlineAppTest::TapWidget(const framework::Form& form, std::int32_t id) {
  const framework::Widget* widget = form.FindWidget(id);
  ASSERT_NE(widget, nullptr) << id;
  const framework::POINT at = framework::AbsolutePosition(*widget);
  // A widget 25 wide at x 40 is tapped at 40 + 12 = 52.
  driver.Tap(at.x + widget->GetWidth() / 2, at.y + widget->GetHeight() / 2);
}

// Rows count from 0, and the lobby must already be open.
void OnlineAppTest::TapJoin(int row) {
  const auto* listed =
      static_cast<const online::TableListRow*>(Lobby()->FindWidget(online::LobbyScreen::kFirstRowId + row));
  ASSERT_NE(listed, nullptr);
  const framework::Widget* join = listed->FindChild(online::TableListRow::kJoinId);
  const framework::POINT at = framework::AbsolutePosition(*join);
  driver.Tap(at.x + join->GetWidth() / 2, at.y + join->GetHeight() / 2);
}

// The login screen's keyboard must be visible. Each character is traced back to a mask colour, and
// the middle of that colour's area is tapped.
void OnlineAppTest::TypeOnKeyboard(std::u16string_view text) {
  online::LoginScreen* login = Login();
  ASSERT_NE(login, nullptr);
  auto* keyboard =
      static_cast<framework::OnScreenKeyboard*>(login->FindWidget(online::LoginScreen::kKeyboardId));
  ASSERT_TRUE(keyboard->IsVisible());
  SkinBank& skins = *app->GetUiSkins();
  Colour background = 0;
  // The mask's colour key marks pixels that belong to no key, so KeyCentres leaves them out.
  skins.GetSkinColourKey("wndKeyboardMask", background);
  const auto centres = KeyCentres(*skins.GetSkinBitmap("wndKeyboardMask"), background);
  const framework::POINT origin = framework::AbsolutePosition(*keyboard);
  const auto tap = [&](Colour colour) {
    const framework::POINT centre = centres.at(colour);
    driver.Tap(origin.x + centre.x, origin.y + centre.y);
  };
  const auto keyOf = [&](char16_t character) -> std::optional<Colour> {
    for (const auto& [colour, centre] : centres) {
      if (keyboard->CharacterOf(colour) == character) return colour;
    }
    return std::nullopt;
  };
  for (const char16_t character : text) {
    // The lookup is repeated for each character because the characters on the keys depend on the
    // shift state. For "Ab" on unshifted keys, A is not found, shift is tapped and A is looked up
    // again; b is then sought on whatever the keys show by that time.
    std::optional<Colour> key = keyOf(character);
    if (!key) {
      tap(framework::kShiftKeyColour);
      key = keyOf(character);
    }
    ASSERT_TRUE(key) << "no key types " << static_cast<int>(character);
    tap(*key);
  }
}

// The condition is tested before the clock, so one that already holds succeeds even with a limit
// of zero. It also gives up once the program has stopped running.
bool OnlineAppTest::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  while (!done()) {
    if (Clock::now() > deadline || !driver.Running()) return false;
    driver.RunUntilIdle();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

game::MessageBoxDialog* OnlineAppTest::BoxOver(const framework::Form* form) {
  // The cast also gives null when the form has no active child or the child is another kind of
  // form.
  return form != nullptr ? dynamic_cast<game::MessageBoxDialog*>(form->GetActiveChild()) : nullptr;
}

void OnlineAppTest::AnswerBox(const std::function<framework::Form*()>& parent,
                              std::u16string_view text, std::int32_t code,
                              const std::string& picture) {
  OnBox(parent, text, [this, code, picture](game::MessageBoxDialog& box) {
    // Returning false leaves the box alone and keeps OnBox looking, so a box without this button
    // is not taken for the awaited one.
    if (box.FindWidget(code) == nullptr) return false;
    // Text and picture are taken before the tap, which may close the box.
    shownText = box.GetText();
    if (!picture.empty()) Picture(picture);
    TapWidget(box, code);
    return true;
  });
}

void OnlineAppTest::OnBox(const std::function<framework::Form*()>& parent,
                          std::u16string_view text,
                          const std::function<bool(game::MessageBoxDialog&)>& action) {
  const auto deadline = Clock::now() + std::chrono::seconds(20);
  // The step queues itself again through this pointer. Holding it by unique_ptr keeps the address
  // valid when the vector grows, and the fixture owns it until the test object is destroyed.
  std::function<void()>* step =
      answerSteps_.emplace_back(std::make_unique<std::function<void()>>()).get();
  *step = [this, parent, wanted = std::u16string(text), action, deadline, step] {
    game::MessageBoxDialog* box = BoxOver(parent());
    if (box != nullptr && (wanted.empty() || box->GetText() == wanted) && action(*box)) return;
    // The 20 seconds run from the call to OnBox, not from the box's appearance. The box is checked
    // first, so one found on the last look is still answered.
    if (Clock::now() > deadline) {
      ADD_FAILURE() << "no box came to answer";
      return;
    }
    driver.WhenIdle(*step);
  };
  driver.WhenIdle(*step);
}

void OnlineAppTest::Picture(const std::string& name) const {
  const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
  // The test's name is not part of the file name, so two tests of one suite need different picture
  // names.
  driver.SaveScreen(std::string(info->test_suite_name()) + "." + name);
}

}  // namespace online_tests
