#pragma once
// The game's home screen: resume the running game, start a standalone or an online game,
// open the options or the help, or leave the program. Its first showing of a run plays the
// intro music.
#include <cstdint>

#include "game/screen_base.h"

namespace game {

class App;

class MainMenuScreen : public ScreenBase {
 public:
  static constexpr std::int32_t kBackgroundId = 1;
  static constexpr std::int32_t kResumeId = 2;
  static constexpr std::int32_t kStandaloneId = 7;
  static constexpr std::int32_t kOnlineId = 8;
  static constexpr std::int32_t kOptionsId = 9;
  static constexpr std::int32_t kHelpId = 10;
  static constexpr std::int32_t kExitId = 11;
  static constexpr std::int32_t kTitleId = 12;
  static constexpr std::int32_t kTitleBarId = 14;
  // The dialog id of the menu's questions.
  static constexpr std::int32_t kQuestionId = 12;

  explicit MainMenuScreen(App& app);
  ~MainMenuScreen() override;

  // Resume follows whether a game exists; the first showing of a run may start the intro.
  std::int32_t OnShow(framework::Application* app) override;

  // The buttons' actions; each returns 1, except OnExit, which tells whether the program ends.
  std::int32_t OnResume();
  std::int32_t StartStandaloneGame();
  std::int32_t StartOnline();
  std::int32_t OnOptions();
  std::int32_t OnHelp();
  bool OnExit();

  // Menu actions and showings so far in this run.
  std::int32_t GetActionCount() const { return actionCount_; }

 private:
  void AddMenuButton(std::int32_t id, std::int32_t y, std::u16string_view caption,
                     std::uint32_t layer);
  void StartIntroMusic();
  // What every action but Resume does first: the intro ends for good and the click plays.
  void BeginAction(bool click);
  // With a game running, whether the user agrees to end it.
  bool ConfirmEndOfGame();

  static std::uint8_t OnButton(void* menu, framework::Application* app, framework::Widget* button,
                               std::uint16_t code);

  App& app_;
  bool firstShow_ = true;
  std::int32_t actionCount_ = 0;
};

}  // namespace game
