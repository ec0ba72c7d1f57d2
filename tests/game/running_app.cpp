/*
 * Starts a new application under the headless driver for each test and closes it afterwards. The
 * tap helper finds a widget by id and hits its middle, so it needs the form on display; the answer
 * to a question is queued and has to be arranged before the question is due.
 */
#include "tests/game/running_app.h"

#include <unistd.h>

#include "framework/ui/widget_support.h"
#include "game/message_box_dialog.h"

namespace game_tests {

void RunningAppTest::SetUp() {
  // The process id keeps test programs that run at the same time apart.
  runtime_ = std::filesystem::path(testing::TempDir()) /
             ("running-app-" + std::to_string(getpid()));
  std::filesystem::create_directories(runtime_);
  // The single-instance lock must never meet another test program's.
  setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
  app = std::make_unique<game::App>([] { return 64u * 1024u * 1024u; });
  app->SetStandaloneTableMaker([this](game::App&) {
    ++tablesMade;
    return std::make_unique<ProbeTable>();
  });
  ASSERT_TRUE(driver.Start(*app));
}

void RunningAppTest::TearDown() {
  // The picture has to be taken before the program quits.
  if (HasFailure() && driver.Running()) {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    driver.SaveScreen(std::string(info->test_suite_name()) + "." + info->name());
  }
  if (driver.Running()) driver.Quit();
  // With an error code the removal does not throw, so a leftover folder fails no test.
  std::error_code ignored;
  std::filesystem::remove_all(runtime_, ignored);
}

game::MainMenuScreen* RunningAppTest::EndSplash() {
  driver.PressKey(SDLK_RETURN);
  return dynamic_cast<game::MainMenuScreen*>(app->GetMainMenu());
}

void RunningAppTest::TapWidget(const framework::Form& form, std::int32_t id) {
  const framework::Widget* widget = form.FindWidget(id);
  ASSERT_NE(widget, nullptr) << id;
  const framework::POINT at = framework::AbsolutePosition(*widget);
  driver.Tap(at.x + widget->GetWidth() / 2, at.y + widget->GetHeight() / 2);
}

void RunningAppTest::AnswerNextQuestion(framework::Form& parent, std::int32_t answer) {
  driver.WhenIdle([this, &parent, answer] {
    auto* box = dynamic_cast<game::MessageBoxDialog*>(parent.GetActiveChild());
    ASSERT_NE(box, nullptr) << "no question was asked";
    // The text is kept before the tap, which is meant to close the box.
    question = box->GetText();
    TapWidget(*box, answer);
  });
}

}  // namespace game_tests
