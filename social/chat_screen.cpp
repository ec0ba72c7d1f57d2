/*
 * Runs the chat as a modal screen that switches between a typing and a reading layout, each with
 * its own log list. Whether the keyboard is visible is the layout's only state, and it decides
 * which list gets filled. Static callbacks cast their first argument back to the screen and pass
 * control to the handlers; what a phrase or smiley picker returns is looked up in the settings and
 * appended to the entry line. Network packets go through the table's listener before the log or a
 * seat is refreshed from the shared model. Handlers that open a pop-up clear seatRepaint_ around
 * it, so seat changes still reach the widgets but are not drawn over the pop-up.
 */
#include "social/chat_screen.h"

#include <algorithm>

#include "engine/game_table.h"
#include "engine/player.h"
#include "framework/app/application.h"
#include "framework/ui/button.h"
#include "framework/ui/hot_spot.h"
#include "framework/ui/label.h"
#include "framework/ui/messages.h"
#include "framework/ui/on_screen_keyboard.h"
#include "framework/ui/picture.h"
#include "framework/ui/widget_support.h"
#include "game/avatar_store.h"
#include "game/chat_log.h"
#include "game/game_shell.h"
#include "game/glow_rich_edit.h"
#include "game/glow_scroll_view.h"
#include "game/screen_title.h"
#include "game/settings.h"
#include "game/sound_effect_ids.h"
#include "online/field_readers.h"
#include "online/game_net_client.h"
#include "online/online_bank_screens.h"
#include "online/packet.h"
#include "online/protocol.h"
#include "online/session_results.h"
#include "online/table_events.h"
#include "online/table_session.h"
#include "platform/format.h"
#include "platform/text_codec.h"
#include "social/chat_log_view.h"
#include "social/chat_phrase_editor_screen.h"
#include "social/chat_phrase_picker.h"
#include "social/chat_widgets.h"
#include "social/smiley_picker.h"
#include "table/player_info_popup.h"
#include "table/skin_lookup.h"
#include "table/table_context.h"
#include "table/table_view_screen.h"
#include "table/user_statistics_popup.h"

namespace social {
namespace {

constexpr std::int32_t kBackgroundId = 1;
constexpr std::int32_t kTitleBarId = 30;
constexpr std::int32_t kTitleId = 15;
constexpr std::int32_t kListLineHeight = 11;
// The typing layout stacks without gaps: the small list starts at 39 and is 78 high, so it ends at
// 116, the entry takes 117 to 130 and the keyboard begins at 131.
constexpr framework::RECT kEntryTyping{49, 117, 213, 130};
// The big list starts at 39 and is 145 high, so it ends at 183, just above this. Changing a list's
// height means moving the matching rectangle.
constexpr framework::RECT kEntryReading{49, 184, 213, 197};
constexpr std::int32_t kSeatPictureWidth = 35;
constexpr std::int32_t kSeatPictureHeight = 26;
constexpr std::int32_t kSeatNameWidth = 37;
constexpr std::int32_t kSeatNameHeight = 7;
constexpr unsigned kRightAligned = 2;
// The seat panels run up the left edge, then down the right.
constexpr table::SeatPoint kSeatOrigins[table::kSeatCount] = {
    {11, 162}, {11, 121}, {11, 80}, {11, 39}, {272, 39}, {272, 80}, {272, 121}, {272, 162}};
// A nickname longer than this shows its first kShortNick characters.
constexpr std::size_t kWholeNickLimit = 6;
// Six characters stay whole, while seven are cut to five, so "Player7" becomes "Playe".
constexpr std::size_t kShortNick = 5;

// Right and bottom are the last pixels inside, not one past them: x 10 with width 20 gives right
// 29.
framework::RECT PlaceRect(const table::SkinPlace& place) {
  return {place.x, place.y, place.x + place.width - 1, place.y + place.height - 1};
}

void ShowAndEnable(framework::Widget* widget, bool on) {
  widget->SetVisible(on);
  widget->SetDisabled(!on);
}

// A null nickname gives an empty string, so callers need no check of their own.
std::u16string ShortNick(const char16_t* nickname) {
  std::u16string nick = nickname != nullptr ? nickname : u"";
  if (nick.size() > kWholeNickLimit) nick.resize(kShortNick);
  return nick;
}

}  // namespace

ChatScreen::ChatScreen(table::TableViewScreen& table, table::TableContext& context)
    : ScreenBase(kScreenId, 0, 0, 320, 240, &table), table_(table), context_(context) {
  if (game::GameShell* shell = game::GetGameShell())
    game::AddScreenTitle(*this, *shell, {kBackgroundId, kTitleBarId, kTitleId}, u"Chat");
  BuildSeats();
  BuildLists();
  BuildEntry();
  BuildKeyboard();
  BuildButtons();
  // Has to come last, since it uses the entry, both lists, the keyboard, its close button and the
  // send button.
  SetChatLayout(false);
}

// Each kind of seat widget has its own block of ids ten apart, and the seat number is added to the
// base. Seat 3 therefore owns 43, 53, 63 and 73, which is how UpdateChatSeat finds its widgets.
// More than ten seats would make the blocks overlap.
void ChatScreen::BuildSeats() {
  SkinBank* ui = context_.GetUiSkins();
  const table::SkinPlace frame = table::PlaceOf(ui, "wndChatPlayer");
  game::AvatarStore* avatars = context_.GetAvatarStore();
  for (int seat = 0; seat < table::kSeatCount; ++seat) {
    const table::SeatPoint at = kSeatOrigins[seat];
    AddWidget(8, new framework::Picture(kSeatFrameId + seat, at.x, at.y, frame.width, frame.height,
                                        frame.bitmap, this));
    AddWidget(9,
              new framework::Picture(kSeatPictureId + seat, at.x + 1, at.y + 1, kSeatPictureWidth,
                                     kSeatPictureHeight,
                                     avatars != nullptr ? avatars->GetMedium(0) : nullptr, this));
    auto* tap = new framework::HotSpot(kSeatTapId + seat, at.x + 1, at.y + 1, kSeatPictureWidth,
                                       kSeatPictureHeight, this);
    // Taps stay off until UpdateChatSeat finds a player in the seat.
    tap->SetDisabled(true);
    tap->SetCallback(this, &ChatScreen::OnSeatTap);
    AddWidget(10, tap);
    // For the seat at y 162 the picture covers 163 to 188 and the name 191 to 197.
    auto* name = new framework::Label(kSeatNameId + seat, at.x, at.y + 29, kSeatNameWidth,
                                      kSeatNameHeight, this);
    name->SetBitmapFont(context_.FindFont("SmallAvatar"));
    name->SetFormat(kRightAligned);
    name->SetText(u" ");
    AddWidget(11, name);
  }
}

// Both lists share one top left corner and differ in height and down button; SetChatLayout keeps
// one of them hidden.
void ChatScreen::BuildLists() {
  smallList_ = MakeLogList(kSmallListId, 78, "wndChatLogDown");
  AddWidget(10, smallList_);
  bigList_ = MakeLogList(kBigListId, 145, "wndChatLogDownBig");
  AddWidget(11, bigList_);
}

ChatLogView* ChatScreen::MakeLogList(std::int32_t id, std::int32_t height, const char* downEntry) {
  auto* list = new ChatLogView(id, 49, 39, 222, height, framework::SELECT_NONE, kListLineHeight,
                               context_.GetSmileySkins(), this);
  DressChatList(*list, downEntry, context_);
  list->SetMargins(5, 0, 10, 20);
  return list;
}

void ChatScreen::BuildEntry() {
  entry_ = MakeChatEntry(kEntryId, kEntryReading.left, kEntryReading.top, context_, this);
  entry_->SetCallback(this, &ChatScreen::OnEntry);
  AddWidget(2, entry_);
}

void ChatScreen::BuildKeyboard() {
  keyboard_ = AddChatKeyboard(*this, 5, kKeyboardId, context_);
  keyboard_->SetVisible(false);
  // The keyboard must exist first, because the close button takes its x from the keyboard's width.
  keyboardClose_ = AddKeyboardCloseButton(*this, 4, kKeyboardCloseId, *keyboard_, false);
  keyboardClose_->SetVisible(false);
  keyboardClose_->SetCallback(this, &ChatScreen::OnButton);
}

void ChatScreen::BuildButtons() {
  send_ = AddEntryButton(*this, 2, kSendId, "wndChatSend", "wndChatSendActive",
                         "wndChatSendDisabled", u"SEND");
  // The entry starts empty, so there is nothing to send yet; OnEditNotify switches the button as
  // the text changes.
  send_->SetDisabled(true);
  AddEntryButton(*this, 7, kPhrasePickerId, "wndChatMyChat", "wndChatMyChatActive", nullptr);
  AddEntryButton(*this, 7, kPhraseEditorId, "wndChatEditMyChat", "wndChatEditMyChatActive",
                 nullptr);
  AddEntryButton(*this, 7, kSmileyPickerId, "wndChatSmiles", "wndChatSmilesActive", nullptr);
  back_ = AddEntryButton(*this, 2, kBackId, "wndAllButton1_1", "wndAllButton1_1Pushed",
                         "wndAllButton1_1Disabled", u"BACK");
  // The buttons are looked up by id, so they must already have been added to the screen.
  for (std::int32_t id : {kSendId, kPhrasePickerId, kPhraseEditorId, kSmileyPickerId, kBackId})
    FindWidget(id)->SetCallback(this, &ChatScreen::OnButton);
}

// A seat outside the table, such as the one used when there is no table model, gets the fallback
// colour instead of reading past the array.
Colour ChatScreen::SeatChatColour(int seat) {
  static constexpr Colour kColours[table::kSeatCount] = {0x0000F8, 0x00FC00, 0x00D2F8, 0xF6FC00,
                                                         0xF80000, 0xCC00F8, 0xF80090, 0x00005F};
  if (seat < 0 || seat >= table::kSeatCount) return 0x140000;
  return kColours[seat];
}

game::GlowScrollView* ChatScreen::GetVisibleList() const {
  return IsKeyboardShown() ? smallList_ : bigList_;
}

bool ChatScreen::IsKeyboardShown() const { return keyboard_->IsVisible(); }

void ChatScreen::SetChatLayout(bool keyboard) {
  if (keyboard) game::PlaySoundEffect(game::SFX_CLICK);
  framework::SetRectWithHitShape(*entry_, keyboard ? kEntryTyping : kEntryReading);
  ShowAndEnable(smallList_, keyboard);
  ShowAndEnable(bigList_, !keyboard);
  // Must precede RebuildChatLog, which asks GetVisibleList for its target and so depends on the
  // keyboard's visibility.
  keyboard_->SetVisible(keyboard);
  keyboardClose_->SetVisible(keyboard);
  // New lines go into the visible list only, so the list just brought into view may be out of date
  // and is filled again from the log.
  RebuildChatLog();
  // Only the send button's rectangle follows the layout; its looks stay those given when it was
  // built.
  const table::SkinPlace send =
      table::PlaceOf(context_.GetUiSkins(), keyboard ? "wndChatSend" : "wndChatSendBig");
  send_->SetRect(PlaceRect(send));
  entry_->SetVisible(true);
  entry_->SetDisabled(false);
  Repaint();
}

void ChatScreen::RebuildChatLog() {
  game::GlowScrollView* list = GetVisibleList();
  list->RemoveAll();
  const game::ChatLog* log = context_.GetChatLog();
  if (log == nullptr) return;
  const std::uint32_t count = log->GetCount();
  // With 50 entries the loop runs from 30 to 49. With 5 it starts at 0, as the unsigned
  // subtraction would otherwise wrap round to a huge number.
  for (std::uint32_t n = count > kShownLines ? count - kShownLines : 0; n < count; ++n) {
    const game::ChatLogEntry& entry = log->GetEntry(n);
    list->AddLine(platform::Format(u"%s >", entry.name) + entry.text, SeatChatColour(entry.seat),
                  0);
  }
  // The newest line is the one in view.
  for (std::int32_t n = 0; n < list->GetItemCount() && list->ScrollDown(1); ++n) {
  }
}

// Brings one seat's frame, picture, tap area and name in line with the table model. With repaint
// false the widgets change but nothing is drawn, which leaves the drawing to a later full paint.
void ChatScreen::UpdateChatSeat(int seat, bool repaint) {
  // Seat numbers come straight from packet fields, so one outside the table is dropped here before
  // it can be turned into a widget id.
  if (seat < 0 || seat >= table::kSeatCount) return;
  Canvas* canvas = repaint ? framework::GetAppCanvas() : nullptr;
  if (canvas != nullptr) canvas->BeginUpdate(nullptr, nullptr);
  const engine::GameTable* model = context_.GetTableModel();
  const engine::Player* player = model != nullptr ? model->GetPlayer(seat) : nullptr;
  const bool mine = model != nullptr && player != nullptr && seat == model->GetMySeat();
  auto* frame = static_cast<framework::Picture*>(FindWidget(kSeatFrameId + seat));
  frame->SetBitmap(
      table::PlaceOf(context_.GetUiSkins(), mine ? "wndChatMyPlayer" : "wndChatPlayer").bitmap);
  auto* picture = static_cast<framework::Picture*>(FindWidget(kSeatPictureId + seat));
  framework::Widget* tap = FindWidget(kSeatTapId + seat);
  auto* name = static_cast<framework::Label*>(FindWidget(kSeatNameId + seat));
  if (player != nullptr) {
    const game::AvatarStore* avatars = context_.GetAvatarStore();
    const int index = player->GetPictureIndex();
    // A negative index means the picture is not in the avatar store but is taken from the table
    // screen, by seat.
    picture->SetBitmap(index < 0            ? table_.GetSeatPicture(seat)
                       : avatars != nullptr ? avatars->GetMedium(index)
                                            : nullptr);
    picture->SetVisible(true);
    tap->SetDisabled(false);
    name->SetText(player->GetShortName());
  } else {
    picture->SetVisible(false);
    tap->SetDisabled(true);
    name->SetText(u" ");
  }
  // The canvas is null exactly when BeginUpdate was not called, so leaving here keeps the begin
  // and end calls paired.
  if (canvas == nullptr) return;
  // The frame goes first because the picture lies inside it. For an emptied seat the hidden
  // picture is skipped and the frame is drawn without it.
  for (framework::Widget* widget :
       {static_cast<framework::Widget*>(frame), static_cast<framework::Widget*>(picture),
        static_cast<framework::Widget*>(name)}) {
    if (widget->IsVisible()) widget->Draw(canvas);
  }
  canvas->EndUpdate(nullptr);
}

// Takes over as the session's listener, then loads the log and all seats, since the table may have
// changed since the widgets were built.
std::int32_t ChatScreen::OnShow(framework::Application*) {
  online::ListenToSession(this);
  RebuildChatLog();
  seatRepaint_ = true;
  for (int seat = 0; seat < table::kSeatCount; ++seat) UpdateChatSeat(seat, false);
  return 0;
}

framework::LRESULT ChatScreen::OnMessage(framework::Application* app, std::uint32_t message,
                                         framework::WPARAM wParam, framework::LPARAM lParam,
                                         std::int32_t* handled) {
  // WM_CHAR stands for the device's own keys and MSG_CHAR for the on-screen keyboard. Both are
  // consumed here whichever widget has the focus; OnCharacter then decides whether the entry gets
  // them.
  const bool hardware = message == platform::WM_CHAR;
  if ((hardware || message == framework::MSG_CHAR) && !entry_->IsDisabled()) {
    OnCharacter(static_cast<char16_t>(wParam), hardware);
    *handled = 1;
    return 0;
  }
  return OnScreenEvent(app, message, wParam, lParam, handled);
}

void ChatScreen::OnCharacter(char16_t character, bool hardware) {
  // Typing on the device's keys puts the on-screen keyboard away.
  if (hardware && IsKeyboardShown()) SetChatLayout(false);
  game::PlaySoundEffectToEnd(game::SFX_KEYPRESS);
  // Character 0 types nothing, which lets SendChatLine use this method just for its sound, layout
  // change and repaint.
  if (entry_->HasFocus() && character != 0)
    framework::SendWidgetMessage(entry_, framework::MSG_CHAR, character, 0, nullptr);
  Repaint();
}

void ChatScreen::OnEditNotify(std::uint16_t code) {
  if (code == framework::NOTIFY_CLICKED) {
    framework::SendWidgetMessage(entry_, framework::MSG_FOCUS_IN, 0, 0, nullptr);
    // Without this check each further tap on the entry would play the click and rebuild the log
    // again.
    if (!IsKeyboardShown()) SetChatLayout(true);
  } else if (code == framework::NOTIFY_CHANGED) {
    send_->SetDisabled(entry_->GetText().empty());
    framework::RedrawOnDisplay(send_);
  }
}

void ChatScreen::FocusOutEntry() {
  framework::SendWidgetMessage(entry_, framework::MSG_FOCUS_OUT, 0, 0, nullptr);
}

// Handles the line locally first: visible list, chat log, table chat box, then the cleared entry.
// The session comes last, so without one the line still appears on this device.
void ChatScreen::SendChatLine() {
  game::PlaySoundEffect(game::SFX_CLICK);
  FocusOutEntry();
  const std::u16string text = entry_->GetText();
  // An empty line still costs the entry its focus, but nothing is added or sent.
  if (text.empty()) return;
  const engine::GameTable* model = context_.GetTableModel();
  const int seat = model != nullptr ? model->GetMySeat() : online::kNoSeat;
  const game::Settings* settings = context_.GetTableSettings();
  const std::u16string nick = ShortNick(settings != nullptr ? settings->GetNickname() : nullptr);

  game::GlowScrollView* list = GetVisibleList();
  // The line is added directly instead of rebuilding the list. It does not show twice after a
  // later rebuild, because RebuildChatLog empties the list before reading the log. "Player7"
  // sending "hi" appears as "Playe >hi".
  list->AddLine(platform::Format(u"%s >", nick) + text, SeatChatColour(seat), 0);
  // Scrolls line by line until the list refuses; the item count bounds the loop.
  for (std::int32_t n = 0; n < list->GetItemCount() && list->ScrollDown(1); ++n) {
  }
  if (game::ChatLog* log = context_.GetChatLog()) log->AddChatEntry(nick, seat, text);
  table_.AddTableChatLine(platform::Format(u"%s// %s", nick, text),
                          table::TableViewScreen::SeatTextColour(seat), false);
  // The text was copied into a local string above, so clearing the entry does not affect what is
  // sent below.
  entry_->SetText(u"");
  send_->SetDisabled(true);
  // Passing true takes the path of a device key, which closes the on-screen keyboard if it is
  // open.
  OnCharacter(0, true);
  if (online::GameNetClient* session = online::AppNetClient()) {
    session->SendChatLine(seat, platform::Utf16ToCodePage(nick), platform::Utf16ToCodePage(text));
  }
}

void ChatScreen::AppendToEntry(std::u16string_view text) {
  // Set as a whole: the typing limit does not apply to a chosen phrase or smiley.
  entry_->SetText(entry_->GetText() + std::u16string(text));
  // Switched on directly, so the button does not depend on SetText raising NOTIFY_CHANGED.
  send_->SetDisabled(false);
}

void ChatScreen::OnPickPhrase() {
  game::PlaySoundEffect(game::SFX_CLICK);
  FocusOutEntry();
  back_->SetDisabled(true);
  SetChatLayout(false);
  seatRepaint_ = false;
  std::int32_t result = ChatPhrasePicker::kNoPhrase;
  {
    // The inner block destroys the picker before the chat repaints itself.
    ChatPhrasePicker picker(this, context_);
    result = picker.DoModal();
  }
  seatRepaint_ = true;
  back_->SetDisabled(false);
  const game::Settings* settings = context_.GetTableSettings();
  const char16_t* phrase = settings != nullptr ? settings->GetPhrase(result) : nullptr;
  if (phrase != nullptr) AppendToEntry(phrase);
  Repaint();
}

void ChatScreen::OnEditPhrases() {
  game::PlaySoundEffect(game::SFX_CLICK);
  FocusOutEntry();
  back_->SetDisabled(true);
  seatRepaint_ = false;
  {
    // The editor's result is not needed, as it stores the phrases in the settings itself. The
    // picker reads them afresh each time it is built, so an edit shows the next time it opens.
    ChatPhraseEditorScreen editor(this, context_);
    editor.DoModal();
  }
  back_->SetDisabled(false);
  seatRepaint_ = true;
  Repaint();
}

void ChatScreen::OnPickSmiley() {
  game::PlaySoundEffect(game::SFX_CLICK);
  FocusOutEntry();
  if (IsKeyboardShown()) SetChatLayout(false);
  seatRepaint_ = false;
  std::int32_t result = SmileyPicker::kNoSmiley;
  {
    SmileyPicker picker(this, context_);
    result = picker.DoModal();
  }
  seatRepaint_ = true;
  const game::Settings* settings = context_.GetTableSettings();
  // A negative result counts as no choice and leaves the entry as it was.
  const game::SmileyEntry* smiley =
      settings != nullptr && result >= 0 ? settings->GetSmiley(result) : nullptr;
  // The smiley's text code is appended, so the log and the session handle it as ordinary text.
  if (smiley != nullptr) AppendToEntry(smiley->code);
  Repaint();
}

void ChatScreen::OnChatPlayerClick(int seat) {
  // Comes before the seat check, so a tap on a seat that has just emptied also takes the focus
  // from the entry.
  FocusOutEntry();
  const engine::GameTable* model = context_.GetTableModel();
  if (model == nullptr || model->GetPlayer(seat) == nullptr) return;
  game::PlaySoundEffect(game::SFX_CLICK);
  seatRepaint_ = false;
  if (seat == model->GetMySeat()) {
    table::UserStatisticsPopup popup(seat, this, context_);
    popup.DoModal();
  } else {
    table::PlayerInfoPopup popup(seat, this, context_, table_);
    popup.DoModal();
  }
  seatRepaint_ = true;
  Repaint();
}

void ChatScreen::OnBack() {
  game::PlaySoundEffect(game::SFX_CLICK);
  FocusOutEntry();
  EndModal(kBackResult);
}

void ChatScreen::Repaint() {
  if (Canvas* canvas = framework::GetAppCanvas()) Draw(canvas);
}

std::int32_t ChatScreen::OnNetMessage(online::NetSession* session, const online::Packet& packet) {
  game::NetListener* table = online::TableListener();
  // Must run before the switch: the refreshes below take at most a seat number from the packet and
  // read the rest from the shared log and model, which the table has to have updated by then.
  const std::int32_t tableResult = table != nullptr ? table->OnNetMessage(session, packet) : 0;
  const online::ChunkList& body = packet.GetBody();
  switch (packet.GetType()) {
    case online::PACKET_BINARY:
      // This field counts seats from 1, so 4 means seat 3, and 0 becomes -1, which UpdateChatSeat
      // ignores. The game packets below carry the seat from 0 and are used unchanged.
      UpdateChatSeat(online::FieldInt(body, 0) - 1, seatRepaint_);
      return 1;
    case online::PACKET_SOCIAL:
      // Social packets hold their kind in field 1, after the seat; game packets hold it in field
      // 0.
      switch (online::FieldInt(body, 1)) {
        case online::SOCIAL_CHAT_LINE:
          RebuildChatLog();
          Repaint();
          return 1;
        case online::SOCIAL_PICTURE_INDEX:
          UpdateChatSeat(online::FieldInt(body, 0) - 1, seatRepaint_);
          return 1;
        default:
          return tableResult;
      }
    case online::PACKET_GAME:
      switch (online::FieldInt(body, 0)) {
        case online::GAME_SEAT:
          if (online::FieldInt(body, 1) == 3)
            UpdateChatSeat(online::FieldInt(body, 2), seatRepaint_);
          return 1;
        case online::GAME_PLAYER_LEFT:
          UpdateChatSeat(online::FieldInt(body, 1), seatRepaint_);
          return 1;
        default:
          return tableResult;
      }
    default:
      return tableResult;
  }
}

std::int32_t ChatScreen::OnConnectionEvent(online::NetSession* session, std::int32_t status) {
  const std::int32_t result = online::SessionEndResult(status);
  // A status that does not end the session stops here, and neither the pop-up nor the table hears
  // of it.
  if (result == 0) return 0;
  // A pop-up over the chat ends with the session's end, which no picker takes as a choice.
  if (framework::Form* child = GetActiveChild()) child->EndModal(result);
  game::NetListener* table = online::TableListener();
  return table != nullptr ? table->OnConnectionEvent(session, status) : 0;
}

std::uint8_t ChatScreen::OnButton(void* screen, framework::Application*, framework::Widget* widget,
                                  std::uint16_t) {
  auto* self = static_cast<ChatScreen*>(screen);
  switch (widget->GetId()) {
    case kSendId:
      self->SendChatLine();
      break;
    case kPhrasePickerId:
      self->OnPickPhrase();
      break;
    case kPhraseEditorId:
      self->OnEditPhrases();
      break;
    case kSmileyPickerId:
      self->OnPickSmiley();
      break;
    case kKeyboardCloseId:
      // Played here because SetChatLayout clicks only when it opens the keyboard.
      game::PlaySoundEffect(game::SFX_CLICK);
      self->SetChatLayout(false);
      break;
    // The back button arrives here, and so would any new button using this callback without a case
    // of its own.
    default:
      self->OnBack();
      break;
  }
  return 1;
}

std::uint8_t ChatScreen::OnEntry(void* screen, framework::Application*, framework::Widget*,
                                 std::uint16_t code) {
  static_cast<ChatScreen*>(screen)->OnEditNotify(code);
  return 1;
}

std::uint8_t ChatScreen::OnSeatTap(void* screen, framework::Application*, framework::Widget* widget,
                                   std::uint16_t) {
  // Undoes the id scheme of BuildSeats: tap id 63 gives seat 3.
  static_cast<ChatScreen*>(screen)->OnChatPlayerClick(widget->GetId() - kSeatTapId);
  return 1;
}

}  // namespace social
