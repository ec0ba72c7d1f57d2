#pragma once
// What a table screen reads: the table model, the settings, the player pictures, the skin banks
// and the bitmap fonts, and the options screen it opens. The application provides it; tests
// give their own.
#include <memory>
#include <string>

#include "framework/ui/form.h"

class BitmapFont;
class SkinBank;

namespace engine {
class GameTable;
}

namespace game {
class AvatarStore;
class ChatLog;
class Settings;
}  // namespace game

namespace table {

class TableContext {
 public:
  virtual ~TableContext() = default;

  // Each may be null while the application is not fully started.
  virtual engine::GameTable* GetTableModel() = 0;
  virtual game::Settings* GetTableSettings() = 0;
  virtual game::AvatarStore* GetAvatarStore() = 0;
  virtual SkinBank* GetUiSkins() = 0;
  virtual SkinBank* GetAvatarSkins() = 0;
  virtual SkinBank* GetSmileySkins() = 0;
  virtual SkinBank* GetFirstCardSkins() = 0;
  virtual SkinBank* GetSecondCardSkins() = 0;
  virtual BitmapFont* FindFont(const std::string& name) = 0;
  // The chat lines of the online table; null at a standalone table.
  virtual game::ChatLog* GetChatLog() { return nullptr; }
  // The options screen, to run modally over parent; null where there is none.
  virtual std::unique_ptr<framework::Form> MakeOptionsScreen(framework::Form& parent) {
    (void)parent;
    return nullptr;
  }
};

}  // namespace table
