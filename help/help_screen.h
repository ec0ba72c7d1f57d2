#pragma once
// The help screen opened from the main menu: the help document in a framed box, a numbered
// tab for each of its seven pages, two arrows that scroll the page a line at a time, and
// BACK. Everything lives in its widgets, found again by id.
#include <cstdint>

#include "game/screen_base.h"

namespace game {
class GameShell;
}

namespace help {

class HelpView;

class HelpScreen : public game::ScreenBase {
 public:
  static constexpr std::int32_t kScreenId = 4;
  static constexpr std::int32_t kBackgroundId = 1;
  static constexpr std::int32_t kTitleId = 2;
  static constexpr std::int32_t kTitleBarId = 4;
  static constexpr std::int32_t kLineUpId = 6;
  static constexpr std::int32_t kLineDownId = 7;
  static constexpr std::int32_t kBackId = 8;
  static constexpr std::int32_t kViewId = 11;
  static constexpr std::int32_t kBoxId = 12;
  static constexpr std::int32_t kFirstTabId = 21;
  static constexpr int kTabCount = 7;
  static constexpr std::int32_t kBackResult = 1;

  // Reads the help document from the program's resources; the shell supplies the skins,
  // fonts and sounds.
  HelpScreen(framework::Form* parent, game::GameShell& shell);

  framework::LRESULT OnMessage(framework::Application* app, std::uint32_t message,
                               framework::WPARAM wParam, framework::LPARAM lParam,
                               std::int32_t* handled) override;
  int Draw(Canvas* canvas) override;

  // The buttons' actions.
  void OnPageTab(std::int32_t tabId);
  void OnLineUp();
  void OnLineDown();
  void OnBack();

  HelpView* GetView() const;

 private:
  void AddBackground();
  void AddTabs();
  void AddLineButton(std::int32_t id, std::int32_t y, const char* normal, const char* active,
                     const char* disabled);
  void AddBackButton();
  void AddView();
  // Each line button is enabled exactly when the view can scroll its way.
  void UpdateLineButtons();

  static std::uint8_t OnButton(void* screen, framework::Application* app, framework::Widget* button,
                               std::uint16_t code);

  game::GameShell& shell_;
};

}  // namespace help
