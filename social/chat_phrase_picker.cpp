/*
 * Shows the canned phrases in a modal list and ends with the number of the phrase tapped.
 * FillPhraseList stores each phrase's number as its row's value, and OnListNotify reads that value
 * back, so the result does not depend on the row's position. Both callbacks are static and receive
 * the picker as their first argument.
 */
#include "social/chat_phrase_picker.h"

#include "framework/ui/button.h"
#include "game/game_shell.h"
#include "game/glow_scroll_view.h"
#include "game/settings.h"
#include "game/sound_effect_ids.h"
#include "social/chat_widgets.h"
#include "table/table_context.h"

namespace social {

void FillPhraseList(game::GlowScrollView& list, const game::Settings* settings, unsigned colour) {
  if (settings == nullptr) return;
  for (int n = 0; n < game::kPhraseCount; ++n) {
    // A null phrase gets no row and the rows after it move up: with phrase 3 null, the row after
    // phrase 2 carries value 4.
    if (const char16_t* phrase = settings->GetPhrase(n)) list.AddLine(phrase, colour, n);
  }
}

ChatPhrasePicker::ChatPhrasePicker(framework::Form* parent, table::TableContext& context)
    : ScreenBase(kScreenId, 0, 0, 320, 240, parent) {
  list_ = MakeChatList(kListId, {49, 39, 175, 159}, framework::SELECT_SINGLE, 11, "wndChatLogDown",
                       context, this);
  list_->SetMargins(0, 3, 3, 20);
  FillPhraseList(*list_, context.GetTableSettings(), 0);
  list_->SetCallback(this, &ChatPhrasePicker::OnListChanged);
  AddWidget(3, list_);
  AddEntryButton(*this, 2, kCloseId, "wndChatMyChat", "wndChatMyChatActive", nullptr)
      ->SetCallback(this, &ChatPhrasePicker::OnClose);
}

void ChatPhrasePicker::OnListNotify() {
  game::PlaySoundEffect(game::SFX_CLICK);
  const std::u16string* key = list_->GetSelectedKey();
  // A notification with no row selected ends the picker as its close button does.
  EndModal(key != nullptr ? list_->GetLineValue(*key) : kNoPhrase);
}

std::uint8_t ChatPhrasePicker::OnListChanged(void* picker, framework::Application*,
                                             framework::Widget*, std::uint16_t) {
  static_cast<ChatPhrasePicker*>(picker)->OnListNotify();
  return 1;
}

std::uint8_t ChatPhrasePicker::OnClose(void* picker, framework::Application*, framework::Widget*,
                                       std::uint16_t) {
  game::PlaySoundEffect(game::SFX_CLICK);
  static_cast<ChatPhrasePicker*>(picker)->EndModal(kNoPhrase);
  return 1;
}

}  // namespace social
