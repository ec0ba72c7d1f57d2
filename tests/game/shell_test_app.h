#pragma once
// The application of the game's screen tests: a real headless run whose application also
// serves as the game shell, with the real interface and background banks, the fonts the
// boxes use, and a record of the effects played and the network events pumped.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/audio/background_music.h"
#include "game/game_shell.h"
#include "game/screen_base.h"
#include "graphics/font_registry.h"
#include "graphics/skin_bank.h"
#include "tests/support/form_app.h"
#include "tests/support/headless_driver.h"

namespace game_tests {

struct KeyCall {
  std::string operation;
  std::uint8_t press;
  bool operator==(const KeyCall&) const = default;
};

// A screen that records each key operation before it runs the default.
class RecordingScreen : public game::ScreenBase {
 public:
  RecordingScreen() : ScreenBase(1, 0, 0, 320, 240, nullptr) {}

  std::uint8_t OnKeyRight(framework::Application* app, std::uint8_t press) override;
  std::uint8_t OnKeyLeft(framework::Application* app, std::uint8_t press) override;
  std::uint8_t OnKeyUp(framework::Application* app, std::uint8_t press) override;
  std::uint8_t OnKeyDown(framework::Application* app, std::uint8_t press) override;
  std::uint8_t OnKeyEnter(framework::Application* app, std::uint8_t press) override;
  std::uint8_t OnSoftKey1(framework::Application* app, std::uint8_t press) override;
  std::uint8_t OnSoftKey2(framework::Application* app, std::uint8_t press) override;
  std::uint8_t OnKeyWindows(framework::Application* app, std::uint8_t press) override;
  std::uint8_t OnKeyEscape(framework::Application* app, std::uint8_t press) override;
  std::uint8_t OnVolumeUp(framework::Application* app, std::uint8_t press) override;
  std::uint8_t OnVolumeDown(framework::Application* app, std::uint8_t press) override;
  std::int32_t OnShow(framework::Application* app) override;

  std::vector<KeyCall> calls;
  std::int32_t showResult = 0;

 private:
  std::uint8_t Record(const char* operation, std::uint8_t press);
};

class ShellTestApp : public test_support::FormApp, public game::GameShell {
 public:
  ShellTestApp();

  SkinBank* GetUiSkins() override { return &uiSkins_; }
  SkinBank* GetBackgroundSkins() override { return &backgroundSkins_; }
  BitmapFont* FindFont(const std::string& name) override { return fonts_.FindFont(name); }
  void PlayEffect(int effect) override { effects.push_back(effect); }
  void PlayEffectToEnd(int effect) override { effects.push_back(effect); }
  framework::Form* GetTableScreen() override { return tableScreen; }
  void ShowMainMenu() override { ++mainMenuShown; }
  framework::BackgroundMusic* GetIntroMusic() override { return introMusic.get(); }
  void EndIntroMusic() override { introMusic.reset(); }
  void PumpNetEvent() override { ++netEventsPumped; }
  void AddChatFromPacket(const online::Packet&) override { ++chatPackets; }

  RecordingScreen* screen = nullptr;
  std::vector<int> effects;
  int netEventsPumped = 0;
  int chatPackets = 0;
  int mainMenuShown = 0;
  framework::Form* tableScreen = nullptr;
  std::unique_ptr<framework::BackgroundMusic> introMusic;

 private:
  SkinBank uiSkins_;
  SkinBank backgroundSkins_;
  FontRegistry fonts_;
};

class ShellScreenTest : public ::testing::Test {
 protected:
  void SetUp() override;
  // Saves the picture when the test failed.
  void TearDown() override;
  framework::Application* App() { return &app; }

  ShellTestApp app;
  test_support::HeadlessDriver driver;
};

}  // namespace game_tests
