#pragma once
// A rich text list on the glow panel, its rows starting at the panel's inner corner.
#include <cstdint>

#include "framework/ui/text_list_view.h"
#include "game/glow_panel.h"

namespace game {

class GlowScrollView : public framework::TextListView {
 public:
  // The bank supplies the smiley pictures and stays with its owner.
  GlowScrollView(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width,
                 std::int32_t height, std::int32_t selectionMode, std::int32_t lineHeight,
                 SkinBank* bank, framework::UiObject* parent);
  int Draw(Canvas* canvas) override;
  void SetMargins(std::int32_t top, std::int32_t bottom, std::int32_t left,
                  std::int32_t right) override;

 private:
  GlowParameters glow_;
  // The list's row width: its own default until margins are set, then the width between them.
  std::int32_t rowWidth_;
};

}  // namespace game
