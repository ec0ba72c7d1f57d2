#pragma once
// The real game application run headless for the tests of its own screens: a private lock
// folder, a probe form for the standalone table screen, and helpers that tap a form's
// buttons and answer the questions the screens ask.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "game/app.h"
#include "game/main_menu_screen.h"
#include "game/screen_base.h"
#include "tests/support/headless_driver.h"

namespace game_tests {

// Stands in for the standalone table screen.
class ProbeTable : public game::ScreenBase {
 public:
  ProbeTable() : ScreenBase(1, 0, 0, 320, 240, nullptr) {}
};

class RunningAppTest : public ::testing::Test {
 protected:
  void SetUp() override;
  // Saves the picture when the test failed, then closes the program.
  void TearDown() override;

  // Ends the splash with a key press; the main menu it shows, or null.
  game::MainMenuScreen* EndSplash();
  // Taps the middle of a widget of a form that is on the display.
  void TapWidget(const framework::Form& form, std::int32_t id);
  // The next question box the form asks over itself is answered with the button of the code;
  // its text is kept in question.
  void AnswerNextQuestion(framework::Form& parent, std::int32_t answer);

  std::filesystem::path runtime_;
  std::unique_ptr<game::App> app;
  test_support::HeadlessDriver driver;
  int tablesMade = 0;
  std::u16string question;
};

}  // namespace game_tests
