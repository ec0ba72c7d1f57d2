#pragma once
// The 24 canned phrases as a list over the chat screen; a tap on one ends the picker with its
// number, its button (on the chat screen's phrase button) with kNoPhrase.
#include <cstdint>

#include "game/screen_base.h"

namespace game {
class GlowScrollView;
class Settings;
}  // namespace game

namespace table {
class TableContext;
}

namespace social {

class ChatPhrasePicker : public game::ScreenBase {
 public:
  static constexpr std::int32_t kScreenId = 1;
  static constexpr std::int32_t kListId = 2;
  static constexpr std::int32_t kCloseId = 3;
  static constexpr std::int32_t kNoPhrase = -1;

  ChatPhrasePicker(framework::Form* parent, table::TableContext& context);

  game::GlowScrollView* GetList() const { return list_; }

 private:
  void OnListNotify();

  static std::uint8_t OnListChanged(void* picker, framework::Application* app,
                                    framework::Widget* widget, std::uint16_t code);
  static std::uint8_t OnClose(void* picker, framework::Application* app, framework::Widget* widget,
                              std::uint16_t code);

  game::GlowScrollView* list_ = nullptr;
};

// Adds the phrases of the settings to the list in their order, each row's value its number.
void FillPhraseList(game::GlowScrollView& list, const game::Settings* settings, unsigned colour);

}  // namespace social
