/*
 * Ends a modal pop-up with one result, whether by its CLOSE button or by the action key. Both ways
 * meet in PressClose, so the click sound and the result stay the same.
 */
#include "table/info_popup.h"

#include "framework/ui/button.h"
#include "framework/ui/skin_picture.h"
#include "game/game_shell.h"
#include "game/sound_effect_ids.h"
#include "table/caption_button.h"
#include "table/popup_widgets.h"

namespace table {
InfoPopup::InfoPopup(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                     framework::Form* parent)
    : ScreenBase(kScreenId, x, y, width, height, parent) {}

void InfoPopup::AddCloseButton(std::int32_t x, std::int32_t y, int layer) {
  framework::Button* close = MakeCaptionButton(
      kCloseId, this, PopupUiSkins(), {"wndAllButton1_1", "wndAllButton1_1Pushed"}, u"CLOSE", x, y);
  close->SetCallback(this, &InfoPopup::OnClose);
  AddWidget(layer, close);
}

std::uint8_t InfoPopup::OnKeyEnter(framework::Application*, std::uint8_t press) {
  // Only the release, press 0, closes the pop-up, but the key press is also reported as handled.
  if (press == 0) PressClose();
  return 1;
}

void InfoPopup::PressClose() {
  game::PlaySoundEffect(game::SFX_CLICK);
  EndModal(kCloseResult);
}

std::uint8_t InfoPopup::OnClose(void* popup, framework::Application*, framework::Widget*,
                                std::uint16_t) {
  // The pointer is the one given to SetCallback in AddCloseButton.
  static_cast<InfoPopup*>(popup)->PressClose();
  return 1;
}

}  // namespace table
