/*
 * Adapts game::App to the TableContext interface, so table code can ask for the model, settings,
 * skins and fonts without knowing the application class. Each getter asks the application anew and
 * nothing is cached here.
 */
#pragma once
// The running game application as what a table screen reads.
#include <memory>

#include "game/app.h"
#include "game/options_screen.h"
#include "table/table_context.h"

namespace table {

class AppTableContext : public TableContext {
 public:
  explicit AppTableContext(game::App& app) : app_(app) {}

  engine::GameTable* GetTableModel() override { return app_.GetTableModel(); }
  // The address of a reference, so unlike the interface's pointer type suggests, this one is not
  // null.
  game::Settings* GetTableSettings() override { return &app_.GetSettings(); }
  game::AvatarStore* GetAvatarStore() override { return app_.GetAvatarStore(); }
  SkinBank* GetUiSkins() override { return app_.GetUiSkins(); }
  SkinBank* GetAvatarSkins() override { return app_.GetAvatarSkins(); }
  SkinBank* GetSmileySkins() override { return app_.GetSmileySkins(); }
  SkinBank* GetFirstCardSkins() override { return app_.GetFirstCardSkins(); }
  SkinBank* GetSecondCardSkins() override { return app_.GetSecondCardSkins(); }
  BitmapFont* FindFont(const std::string& name) override { return app_.FindFont(name); }
  game::ChatLog* GetChatLog() override { return app_.GetChatLog(); }
  // Each call builds a new screen, which the caller owns.
  std::unique_ptr<framework::Form> MakeOptionsScreen(framework::Form& parent) override {
    return std::make_unique<game::OptionsScreen>(&parent, app_);
  }

 private:
  // Borrowed, not owned: the application must outlive this context.
  game::App& app_;
};

}  // namespace table
