#pragma once
// The smileys as a grid of small pictures over the chat screen; a tap on one ends the picker
// with its place in the settings' smiley list, its button (on the chat screen's smiley
// button) with kNoSmiley.
#include <cstdint>

#include "game/screen_base.h"

namespace game {
class GlowGrid;
}

namespace table {
class TableContext;
}

namespace social {

class SmileyPicker : public game::ScreenBase {
 public:
  static constexpr std::int32_t kScreenId = 1;
  static constexpr std::int32_t kGridId = 2;
  static constexpr std::int32_t kCloseId = 3;
  static constexpr std::int32_t kNoSmiley = -1;

  SmileyPicker(framework::Form* parent, table::TableContext& context);

  game::GlowGrid* GetGrid() const { return grid_; }

 private:
  void OnGridNotify();

  static std::uint8_t OnGridChanged(void* picker, framework::Application* app,
                                    framework::Widget* widget, std::uint16_t code);
  static std::uint8_t OnClose(void* picker, framework::Application* app, framework::Widget* widget,
                              std::uint16_t code);

  game::GlowGrid* grid_ = nullptr;
};

}  // namespace social
