#pragma once
// A headless run with a table screen over a table model the test fills: the real skin banks,
// the table's bitmap fonts and settings kept in a fresh folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/game_table.h"
#include "game/avatar_store.h"
#include "game/chat_log.h"
#include "game/game_shell.h"
#include "game/settings.h"
#include "graphics/font_registry.h"
#include "graphics/skin_bank.h"
#include "table/table_context.h"
#include "table/table_view_screen.h"
#include "tests/game/game_test_folder.h"
#include "tests/support/form_app.h"
#include "tests/support/headless_driver.h"

namespace table_tests {

// The view with the controls a real table screen adds and the view's operations reach.
class TestTableScreen : public table::TableViewScreen {
 public:
  explicit TestTableScreen(table::TableContext& context);
};

class TableTestApp : public test_support::FormApp,
                     public game::GameShell,
                     public table::TableContext {
 public:
  explicit TableTestApp(bool online = false);

  SkinBank* GetUiSkins() override { return &uiSkins_; }
  SkinBank* GetBackgroundSkins() override { return &backgroundSkins_; }
  BitmapFont* FindFont(const std::string& name) override { return fonts_.FindFont(name); }
  void PlayEffect(int) override {}
  void PlayEffectToEnd(int) override {}
  framework::Form* GetTableScreen() override { return screen; }
  void ShowMainMenu() override {}
  framework::BackgroundMusic* GetIntroMusic() override { return nullptr; }
  void EndIntroMusic() override {}
  void PumpNetEvent() override {}
  void AddChatFromPacket(const online::Packet&) override {}

  engine::GameTable* GetTableModel() override { return &model; }
  game::Settings* GetTableSettings() override { return &settings; }
  game::AvatarStore* GetAvatarStore() override { return avatars_.get(); }
  SkinBank* GetAvatarSkins() override { return &avatarSkins_; }
  SkinBank* GetSmileySkins() override { return &smileySkins_; }
  SkinBank* GetFirstCardSkins() override { return &firstCards_; }
  SkinBank* GetSecondCardSkins() override { return &secondCards_; }
  game::ChatLog* GetChatLog() override { return &chatLog; }

  GameTestFolder folder;
  engine::GameTable model;
  game::Settings settings;
  game::ChatLog chatLog{game::kChatLogCapacity};
  TestTableScreen* screen = nullptr;

 private:
  SkinBank uiSkins_;
  SkinBank backgroundSkins_;
  SkinBank avatarSkins_;
  SkinBank smileySkins_;
  SkinBank firstCards_;
  SkinBank secondCards_;
  FontRegistry fonts_;
  // Made once its bank is loaded: it takes the bank's pictures.
  std::unique_ptr<game::AvatarStore> avatars_;
};

// Eight players in the middle of a hand on the flop: the user at seat 0 with the cards shown,
// a fold, an all-in, a busted player, bets and two pots.
void SeatEightPlayers(engine::GameTable& model);

class TableViewTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Puts every control in line with the model and draws the whole screen.
  void ShowModel();

  TableTestApp app;
  test_support::HeadlessDriver driver;
};

}  // namespace table_tests
