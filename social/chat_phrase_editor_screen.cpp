/*
 * Lets the player rewrite the stored chat phrases. Choosing a row copies its text to the entry
 * line and notes its number in selectedPhrase_; typed characters then reach the entry line through
 * OnMessage, and SET writes the text back to the row and to the settings. A selectedPhrase_ below
 * zero means that nothing is chosen yet, and both typing and SET depend on it. The static
 * callbacks receive the screen as a bare pointer and pass on to its methods.
 */
#include "social/chat_phrase_editor_screen.h"

#include <array>

#include "framework/app/application.h"
#include "framework/ui/button.h"
#include "framework/ui/messages.h"
#include "framework/ui/on_screen_keyboard.h"
#include "framework/ui/widget_support.h"
#include "game/game_shell.h"
#include "game/glow_rich_edit.h"
#include "game/glow_scroll_view.h"
#include "game/settings.h"
#include "game/sound_effect_ids.h"
#include "social/chat_phrase_picker.h"
#include "social/chat_widgets.h"
#include "table/skin_lookup.h"
#include "table/table_context.h"

namespace social {
namespace {

constexpr framework::RECT kEntryRect{49, 117, 213, 130};
constexpr Colour kPhraseColour = 0x140000;
constexpr std::int32_t kListLineHeight = 13;
// A row's text as the entry line takes it: at most 80 characters.
constexpr std::size_t kRowTextCapacity = 81;

}  // namespace

ChatPhraseEditorScreen::ChatPhraseEditorScreen(framework::Form* parent,
                                               table::TableContext& context)
    : ScreenBase(kScreenId, 0, 0, 320, 240, parent), context_(context) {
  list_ = MakeChatList(kListId, {49, 39, 222, 78}, framework::SELECT_SINGLE, kListLineHeight,
                       "wndChatLogDown", context, this);
  list_->SetMargins(1, 3, 3, 20);
  FillPhraseList(*list_, context.GetTableSettings(), kPhraseColour);
  // Set after the rows are filled, so that filling cannot call OnListNotify, which uses the entry
  // line and SET button not yet made.
  list_->SetCallback(this, &ChatPhraseEditorScreen::OnListChanged);
  AddWidget(3, list_);

  entry_ = MakeChatEntry(kEntryId, kEntryRect.left, kEntryRect.top, context, this);
  entry_->SetCallback(this, &ChatPhraseEditorScreen::OnEntry);
  AddWidget(5, entry_);

  keyboard_ = AddChatKeyboard(*this, 6, kKeyboardId, context);
  keyboardClose_ = AddKeyboardCloseButton(*this, 6, kKeyboardCloseId, *keyboard_, true);
  // ShowKeyboard makes this button visible but leaves it disabled, so the keyboard stays up with
  // the screen.
  keyboardClose_->SetDisabled(true);

  set_ = AddEntryButton(*this, 2, kSetId, "wndChatSend", "wndChatSendActive", "wndChatSendDisabled",
                        u"SET");
  set_->SetDisabled(true);
  set_->SetCallback(this, &ChatPhraseEditorScreen::OnButton);
  // The chat screen's editor button, shown switched on.
  AddEntryButton(*this, 7, kCloseId, "wndChatEditMyChatActive", "wndChatEditMyChat", nullptr)
      ->SetCallback(this, &ChatPhraseEditorScreen::OnButton);
  // Comes last because it touches the list, the entry line, the buttons and the keyboard made
  // above.
  ShowKeyboard(true);
}

void ChatPhraseEditorScreen::ShowKeyboard(bool show) {
  // This screen has no state without the keyboard, so false changes nothing.
  if (!show) return;
  framework::SetRectWithHitShape(*entry_, kEntryRect);
  list_->SetVisible(true);
  list_->SetDisabled(false);
  const table::SkinPlace send = table::PlaceOf(context_.GetUiSkins(), "wndChatSend");
  // Right and bottom are inclusive: x 10 with width 20 gives 29.
  set_->SetRect({send.x, send.y, send.x + send.width - 1, send.y + send.height - 1});
  keyboardClose_->SetVisible(true);
  entry_->SetVisible(true);
  entry_->SetDisabled(false);
  keyboard_->SetVisible(true);
  Repaint();
}

framework::LRESULT ChatPhraseEditorScreen::OnMessage(framework::Application* app,
                                                     std::uint32_t message,
                                                     framework::WPARAM wParam,
                                                     framework::LPARAM lParam,
                                                     std::int32_t* handled) {
  const bool character = message == platform::WM_CHAR || message == framework::MSG_CHAR;
  // Nothing is typed before a phrase has been chosen to edit.
  if (character && !entry_->IsDisabled() && selectedPhrase_ >= 0) {
    game::PlaySoundEffectToEnd(game::SFX_KEYPRESS);
    // The sound and the handled mark do not depend on focus; only passing the character on does.
    // Both message kinds reach the entry line as MSG_CHAR.
    if (entry_->HasFocus())
      framework::SendWidgetMessage(entry_, framework::MSG_CHAR, wParam, 0, nullptr);
    *handled = 1;
    Repaint();
    return 0;
  }
  return OnScreenEvent(app, message, wParam, lParam, handled);
}

void ChatPhraseEditorScreen::OnListNotify(std::uint16_t code) {
  const std::u16string* key = list_->GetSelectedKey();
  if (code != framework::NOTIFY_CHANGED || key == nullptr) return;
  // The row's value is the phrase's number in the settings, not its place in the list.
  selectedPhrase_ = list_->GetLineValue(*key);
  std::array<char16_t, kRowTextCapacity> text{};
  list_->GetLineText(*key, text.data(), text.size());
  entry_->SetText(text.data());
  set_->SetDisabled(false);
  game::PlaySoundEffect(game::SFX_CLICK);
  Repaint();
}

void ChatPhraseEditorScreen::OnEditNotify(std::uint16_t code) {
  if (code == framework::NOTIFY_CLICKED) {
    // OnMessage passes characters on only while the entry line has focus, so a click must give it.
    framework::SendWidgetMessage(entry_, framework::MSG_FOCUS_IN, 0, 0, nullptr);
    if (!keyboard_->IsVisible()) ShowKeyboard(true);
  } else if (code == framework::NOTIFY_CHANGED) {
    // An emptied line switches SET off, so deleting all the text does not store an empty phrase.
    set_->SetDisabled(entry_->GetText().empty());
    framework::RedrawOnDisplay(set_);
  }
}

void ChatPhraseEditorScreen::OnSetPhrase() {
  game::PlaySoundEffect(game::SFX_CLICK);
  if (selectedPhrase_ < 0) return;
  const std::u16string text = entry_->GetText();
  // The row is found by its phrase number: with 4 chosen, the row whose value is 4 gets the text,
  // wherever it stands.
  for (std::int32_t row = 0; row < list_->GetItemCount(); ++row) {
    const std::u16string* key = list_->GetKeyAt(row);
    if (key != nullptr && list_->GetLineValue(*key) == selectedPhrase_)
      list_->SetLineText(row, text);
  }
  // Without settings the change shows in the list but is not kept.
  if (game::Settings* settings = context_.GetTableSettings())
    settings->SetPhrase(selectedPhrase_, text);
  entry_->SetText(u"");
  // The choice itself stays: typing again and pressing SET replaces the same phrase.
  set_->SetDisabled(true);
  Repaint();
}

void ChatPhraseEditorScreen::Repaint() {
  if (Canvas* canvas = framework::GetAppCanvas()) Draw(canvas);
}

std::uint8_t ChatPhraseEditorScreen::OnListChanged(void* editor, framework::Application*,
                                                   framework::Widget*, std::uint16_t code) {
  static_cast<ChatPhraseEditorScreen*>(editor)->OnListNotify(code);
  return 1;
}

std::uint8_t ChatPhraseEditorScreen::OnEntry(void* editor, framework::Application*,
                                             framework::Widget*, std::uint16_t code) {
  static_cast<ChatPhraseEditorScreen*>(editor)->OnEditNotify(code);
  return 1;
}

std::uint8_t ChatPhraseEditorScreen::OnButton(void* editor, framework::Application*,
                                              framework::Widget* widget, std::uint16_t) {
  auto* self = static_cast<ChatPhraseEditorScreen*>(editor);
  if (widget->GetId() == kSetId) {
    self->OnSetPhrase();
  } else {
    // A button other than SET closes the screen. Phrases were stored at each SET, so text still in
    // the entry line is dropped.
    game::PlaySoundEffect(game::SFX_CLICK);
    self->EndModal(kClosed);
  }
  return 1;
}

}  // namespace social
