/*
 * Fills a single-select grid from the table settings when the screen is built, then waits for one
 * tap. Each picture is added under its smiley's code with its list index as the value, so a tap is
 * resolved in two steps: the grid's selected key, then the value held for that key. The static
 * callbacks get the screen back as a void pointer, and both ways out play the click sound before
 * ending the modal screen.
 */
#include "social/smiley_picker.h"

#include "framework/ui/button.h"
#include "game/game_shell.h"
#include "game/glow_grid.h"
#include "game/settings.h"
#include "game/sound_effect_ids.h"
#include "graphics/skin_bank.h"
#include "social/chat_widgets.h"
#include "table/skin_lookup.h"
#include "table/table_context.h"

namespace social {
namespace {

constexpr std::int32_t kPictureSize = 12;
// Every smiley shares the key of the last one's picture.
constexpr const char* kKeyEntry = "15.Light bulb";

}  // namespace

SmileyPicker::SmileyPicker(framework::Form* parent, table::TableContext& context)
    : ScreenBase(kScreenId, 0, 0, 320, 240, parent) {
  grid_ = new game::GlowGrid(kGridId, 51, 143, 78, 51, framework::SELECT_SINGLE, kPictureSize,
                             kPictureSize, this);
  grid_->SetColumnSpacing(2);
  grid_->SetRowSpacing(3);
  grid_->SetMargins(0, 0, 0, 0);
  SkinBank* smileys = context.GetSmileySkins();
  const std::int32_t key = table::PlaceOf(smileys, kKeyEntry).colourKey;
  // Without settings the grid stays empty, and the close button is still added below.
  if (const game::Settings* settings = context.GetTableSettings()) {
    for (int n = 0; n < settings->GetSmileyCount(); ++n) {
      const game::SmileyEntry* smiley = settings->GetSmiley(n);
      // A skipped entry does not shift the later ones: with entry 1 null, entries 0 and 2 keep the
      // values 0 and 2, which still fit GetSmiley.
      if (smiley == nullptr) continue;
      grid_->AddPicture(smiley->code, smiley->code, table::PlaceOf(smileys, smiley->name).bitmap, n,
                        key);
    }
  }
  grid_->SetCallback(this, &SmileyPicker::OnGridChanged);
  AddWidget(3, grid_);
  AddEntryButton(*this, 7, kCloseId, "wndChatSmiles", "wndChatSmilesActive", nullptr)
      ->SetCallback(this, &SmileyPicker::OnClose);
}

void SmileyPicker::OnGridNotify() {
  game::PlaySoundEffect(game::SFX_CLICK);
  const std::u16string* key = grid_->GetSelectedKey();
  // A notification without a selected key ends the picker just as the close button does.
  EndModal(key != nullptr ? grid_->GetItemValue(*key) : kNoSmiley);
}

std::uint8_t SmileyPicker::OnGridChanged(void* picker, framework::Application*, framework::Widget*,
                                         std::uint16_t) {
  static_cast<SmileyPicker*>(picker)->OnGridNotify();
  return 1;
}

std::uint8_t SmileyPicker::OnClose(void* picker, framework::Application*, framework::Widget*,
                                   std::uint16_t) {
  game::PlaySoundEffect(game::SFX_CLICK);
  static_cast<SmileyPicker*>(picker)->EndModal(kNoSmiley);
  return 1;
}

}  // namespace social
