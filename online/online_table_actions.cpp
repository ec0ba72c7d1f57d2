// The online table's commands: the user's moves sent to the club, sitting down, the seat and
// chat taps, voice playback, the toolbar's rows, and the end of the session.
#include "engine/engine_codes.h"
#include "engine/game_table.h"
#include "engine/player.h"
#include "framework/app/application.h"
#include "framework/ui/hot_spot.h"
#include "framework/ui/widget_support.h"
#include "game/game_shell.h"
#include "game/message_box_dialog.h"
#include "game/settings.h"
#include "game/sound_effect_ids.h"
#include "online/game_net_client.h"
#include "online/online_bank_screens.h"
#include "online/online_table_screen.h"
#include "online/session_results.h"
#include "online/table_session.h"
#include "online/table_social.h"
#include "table/bet_amount_box.h"
#include "table/betting_rules.h"
#include "table/hands_history_screen.h"
#include "table/in_game_toolbar.h"
#include "table/player_info_popup.h"
#include "table/table_info_popup.h"
#include "table/user_statistics_popup.h"

namespace online {
namespace {

constexpr std::int32_t kTableBoxId = 12;
constexpr char16_t kSitWaitText[] = u"Please Wait ...";
constexpr char16_t kCouldNotSit[] = u"Could not sit";
constexpr char16_t kMaximumOnTable[] =
    u"You  have  maximum  amount  of  chips  allowed  on  the  table";
constexpr char16_t kConnectionLostText[] =
    u"Connection  lost  and  unable  to  restore.  Please  try  again  later.";
constexpr char16_t kSignedInElsewhereText[] = u"You  have  signed  in  on  another  device.";

}  // namespace

// The table is tested first because the state is read through it. Each move asks this again when
// tapped, so a tap that comes after the turn has passed sends nothing.
bool OnlineTableScreen::UserMayAct() const {
  return Table() != nullptr && Table()->GetState() == engine::TABLE_IN_HAND && UserIsToAct();
}

void OnlineTableScreen::SendFold() {
  if (IsToolbarOpen()) CloseToolbar();
  if (!UserMayAct()) return;
  StopTurnTimer();
  PlayEffect(game::SFX_CLICK);
  // Up to the deal the user is answering for a blind, so folding goes out as choice 3 of message
  // 2, beside the choices 1 and 2 with which SendBetRaise posts one. On later streets it is move 1
  // of message 5.
  if (Table()->GetHandState().GetStreet() > engine::STREET_DEAL) {
    SendGameMessage({"5", "1"});
  } else {
    SendGameMessage({"2", "3"});
  }
  // The buttons go at once, without waiting for the club's event that moves the turn on, so the
  // same move is not offered twice.
  HideActionButtons();
  Repaint();
}

void OnlineTableScreen::SendCheckCall() {
  if (IsToolbarOpen()) CloseToolbar();
  if (!UserMayAct()) return;
  StopTurnTimer();
  PlayEffect(game::SFX_CLICK);
  // Check and call share one message without an amount; what a call costs is not sent.
  SendGameMessage({"5", "2"});
  HideActionButtons();
  Repaint();
}

// The amount comes from one of three places: a blind uses the pending amount to tell small from
// big, fixed limit takes the bet of the street, and the other games let the user choose in a
// slider box.
void OnlineTableScreen::SendBetRaise() {
  if (IsToolbarOpen()) CloseToolbar();
  if (!UserMayAct()) return;
  // The countdown keeps running while the amount is chosen.
  PlayEffect(game::SFX_CLICK);
  const engine::HandState& hand = Table()->GetHandState();
  const int street = hand.GetStreet();
  // The pending amount is held in cents, so 250 becomes 2.5 here.
  double amount = GetPendingAmountCents() * 0.01;
  if (street <= engine::STREET_DEAL) {
    SendGameMessage({"2", IsSmallBlindAmount(amount) ? "1" : "2"});
  } else {
    if (hand.GetGameType() == engine::GAME_FIXED_LIMIT) {
      amount = table::FixedLimitBet(street);
    } else {
      std::int32_t result = 0;
      {
        // The inner block destroys the box before its result is acted on, so it is gone by the
        // time HandleSessionEnd may close the table.
        table::SliderMessageBox box(table::SliderMessageBox::kOnlinePopupId, 0, this, *Table(),
                                    this);
        result = RunModalOverTable(box);
      }
      if (HandleSessionEnd(result)) return;
      // Cancelled, or closed because the turn moved on.
      if (result != table::SliderMessageBox::kDoneResult) return;
      // Read again, because the value taken above dates from before the user chose an amount in
      // the box.
      amount = GetPendingAmountCents() * 0.01;
    }
    SendGameMessage({"5", "3", BetAmountField(amount)});
  }
  HideActionButtons();
  Repaint();
}

// Asks the club for the seat and blocks in the wait box until it is granted or refused, the user
// cancels or the session ends. A granted seat leads straight on to the buy-in screen.
void OnlineTableScreen::OnSitButton(int seat) {
  CloseToolbar();
  SendGameMessage({"14", std::to_string(seat)});
  // While showing is off, events still change the table, but code that asks IsShowing(), such as
  // the chat and picture handlers, does not draw over the box.
  SetShowing(false);
  waitBox_ = std::make_unique<game::MessageBoxDialog>(kTableBoxId, game::kButtonsCancel, this);
  waitBox_->SetText(kSitWaitText);
  std::int32_t result = waitBox_->DoModal();
  SetShowing(true);
  if (result == kSitRefusedResult) {
    waitBox_ = std::make_unique<game::MessageBoxDialog>(kTableBoxId, game::kButtonsOk, this);
    waitBox_->SetText(kCouldNotSit);
    // The notice's result replaces the refusal, so a session that ends while the notice is up is
    // still noticed below.
    result = waitBox_->DoModal();
  } else if (result == kSeatedResult) {
    HideToolbar();
    Repaint();
    // True means the session's end has been handled and the table closed, so nothing here may
    // touch or repaint it.
    if (RunBuyInOverTable()) return;
  }
  waitBox_.reset();
  if (!HandleSessionEnd(result)) Repaint();
}

void OnlineTableScreen::OnSeatTap(int seat) {
  PlayEffect(game::SFX_CLICK);
  if (IsToolbarOpen()) HideToolbar();
  std::int32_t result = 0;
  // The user's own seat opens the statistics; another seat opens the player's information.
  if (seat == Table()->GetMySeat()) {
    table::UserStatisticsPopup popup(seat, this, Context());
    result = RunModalOverTable(popup);
  } else {
    table::PlayerInfoPopup popup(seat, this, Context(), *this);
    result = RunModalOverTable(popup);
  }
  if (!HandleSessionEnd(result)) Repaint();
}

void OnlineTableScreen::OpenChatScreen() {
  PlayEffect(game::SFX_CLICK);
  if (IsToolbarOpen()) HideToolbar();
  SetShowing(false);
  const std::int32_t result = social_.RunChatScreen(*this);
  // Makes the table the listener again after the chat screen, before anything else can return from
  // here.
  ListenToSession(this);
  SetShowing(true);
  if (!HandleSessionEnd(result)) Repaint();
}

// Plays the samples that are already loaded, for instance the last message OnVoice took. A message
// still playing is stopped first, and if that fails nothing is started.
void OnlineTableScreen::PlayVoiceMessage() {
  if (voice_ == nullptr || !voice_->HasSamples()) return;
  if (voice_->IsPlaying() && !StopVoicePlayback()) return;
  if (!voice_->StartPlayback()) return;
  framework::StartWidgetTimer(this, kVoiceTimer, kVoicePollMs);
  if (framework::Widget* button = WidgetOf(kPushToTalkId)) {
    // The talk button stays disabled during playback; StopVoicePlayback enables it again together
    // with stopping the timer.
    button->SetDisabled(true);
    if (IsShowing()) framework::RedrawOnDisplay(button);
  }
}

// Returns false, with timer and button left as they were, when there is no voice object or
// playback does not stop. Callers then give up starting anything new.
bool OnlineTableScreen::StopVoicePlayback() {
  if (voice_ == nullptr || !voice_->StopPlayback()) return false;
  framework::StopWidgetTimer(this, kVoiceTimer);
  if (framework::Widget* button = WidgetOf(kPushToTalkId)) button->SetDisabled(false);
  return true;
}

// The user is null for somebody who only watches, so the rows that need a player test for one.
// Rows that open another screen hide the toolbar and turn showing off first.
void OnlineTableScreen::OnToolbarCommand(int command) {
  PlayEffect(game::SFX_CLICK);
  game::Settings* settings = Context().GetTableSettings();
  engine::Player* user = Table()->GetMyPlayer();
  switch (command) {
    case table::kToolbarMainMenu:
      HideToolbar();
      SetShowing(false);
      // Chips on the table and in the bank are saved as one sum: 150 on the table and 850 in the
      // bank are stored as 1000.
      if (user != nullptr && settings != nullptr)
        settings->SetChips(user->GetChips() + user->GetAvailable());
      if (game::GameShell* shell = game::GetGameShell()) shell->ShowMainMenu();
      break;
    case table::kToolbarLeaveTable:
      HideToolbar();
      SetShowing(false);
      LeaveTable();
      break;
    case table::kToolbarBuyIn:
      // The row is disabled for a watcher, but the seat may have gone since it was drawn.
      if (user == nullptr) {
        CloseToolbar();
        break;
      }
      HideToolbar();
      SetShowing(false);
      // The limit itself already counts as full: with a maximum of 200, a user holding 200 gets
      // the notice and one holding 199 gets the buy-in screen.
      if (user->GetChips() >= Table()->GetHandState().GetMaxBuyIn()) {
        ShowNotice(kMaximumOnTable);
      } else {
        // The return value can be dropped, as the call handles a lost session and repaints the
        // table by itself.
        RunBuyInOverTable();
      }
      break;
    case table::kToolbarHandsHistory: {
      HideToolbar();
      SetShowing(false);
      table::HandsHistoryScreen history(this, Table()->GetHandState(), Context().GetSmileySkins(),
                                        settings);
      if (!HandleSessionEnd(RunModalOverTable(history))) Repaint();
      break;
    }
    case table::kToolbarTableInfo: {
      HideToolbar();
      SetShowing(false);
      table::TableInfoPopup info(this, Context());
      if (!HandleSessionEnd(RunModalOverTable(info))) Repaint();
      break;
    }
    case table::kToolbarOptions:
      HideToolbar();
      SetShowing(false);
      RunOptions();
      break;
    case table::kToolbarTalk:
      HideToolbar();
      SetShowing(false);
      // This screen is not run through RunModalOverTable, so showing is turned on again here, and
      // just when the session goes on.
      if (!HandleSessionEnd(social_.RunPushToTalkScreen(*this))) {
        SetShowing(true);
        Repaint();
      }
      break;
    case table::kToolbarDealerInfo:
    case table::kToolbarSound:
    case table::kToolbarAnimation:
      ToggleOption(command);
      break;
    case table::kToolbarPostBlind:
    case table::kToolbarDealOut:
    case table::kToolbarShowHand:
      // The test protects ToggleOption, which uses the player without a check when it switches
      // sitting out.
      if (user != nullptr) ToggleOption(command);
      break;
    default:
      break;
  }
}

// Runs the options and then brings the table in line with what may have changed there: the chat
// area, the user's picture and the talk button. If no options screen is made, the result stays 0,
// the value that SessionEndResult gives for a session that goes on.
void OnlineTableScreen::RunOptions() {
  std::int32_t result = 0;
  if (std::unique_ptr<framework::Form> options = Context().MakeOptionsScreen(*this))
    result = RunModalOverTable(*options);
  SetShowing(true);
  const game::Settings* settings = Context().GetTableSettings();
  if (framework::Widget* chat = WidgetOf(kChatTapId))
    chat->SetDisabled(settings == nullptr || !settings->IsChatOn());
  if (HandleSessionEnd(result)) return;
  // The options may have run the picture download, which listens to the session itself.
  ListenToSession(this);
  AnnouncePictureIfChanged();
  if (framework::Widget* talk = WidgetOf(kPushToTalkId)) {
    talk->SetVisible(settings != nullptr && settings->IsVoiceShared());
    if (talk->IsVisible()) framework::RedrawOnDisplay(talk);
  }
  Repaint();
}

// Flips one setting, briefly shows its row in the new state and hides the toolbar. The command for
// sitting out needs a player at the table, which the caller has to make sure of.
void OnlineTableScreen::ToggleOption(int command) {
  game::Settings* settings = Context().GetTableSettings();
  engine::Player* user = Table()->GetMyPlayer();
  if (settings == nullptr) return;
  SetShowing(true);
  switch (command) {
    case table::kToolbarDealerInfo:
      settings->SetDealerInfoOn(!settings->IsDealerInfoOn());
      break;
    case table::kToolbarPostBlind:
      settings->SetAutoPostBlind(!settings->IsAutoPostBlind());
      break;
    case table::kToolbarDealOut:
      user->SetSittingOut(!user->IsSittingOut());
      // The flag is flipped first, so the message carries the new state: 1 for sitting out, 0 for
      // coming back.
      SendGameMessage({"12", "1", user->IsSittingOut() ? "1" : "0"});
      break;
    case table::kToolbarSound:
      settings->SetSoundOn(!settings->IsSoundOn());
      PlayEffect(game::SFX_CLICK);
      break;
    case table::kToolbarAnimation:
      settings->SetAnimationOn(!settings->IsAnimationOn());
      break;
    // Of the commands OnToolbarCommand passes on, showing the hand is the one left for this
    // branch.
    default:
      settings->SetAutoShowHand(!settings->IsAutoShowHand());
      SendShowHandOption();
      break;
  }
  ShowToggledRowThenHide(command);
  // The setting has been flipped by now, so this is true just when the lines were switched off.
  if (command == table::kToolbarDealerInfo && !settings->IsDealerInfoOn()) RemoveDealerInfoLines();
  Repaint();
}

void OnlineTableScreen::ShowNotice(std::u16string_view text) {
  const std::int32_t result = game::RunMessageBox(kTableBoxId, game::kButtonsOk, this, text);
  if (!HandleSessionEnd(result)) {
    SetShowing(true);
    Repaint();
  }
}

// Showing comes back on even when the form ended with the session, so callers have to pass the
// result to HandleSessionEnd before they repaint.
std::int32_t OnlineTableScreen::RunModalOverTable(framework::Form& form) {
  SetShowing(false);
  const std::int32_t result = form.DoModal();
  SetShowing(true);
  return result;
}

// Returns true when the session ended, in which case the table is already closed and the caller
// must stop.
bool OnlineTableScreen::RunBuyInOverTable() {
  std::int32_t result = 0;
  {
    OnlineBuyInScreen buyIn(0.0, Table()->GetHandState().GetMaxBuyIn(), this, Context());
    result = RunModalOverTable(buyIn);
  }
  if (HandleSessionEnd(result)) return true;
  // The buy-in screen registered itself when it was shown and is destroyed by now, so the table
  // has to take its place as listener.
  ListenToSession(this);
  UpdateUserSeat();
  Repaint();
  return false;
}

std::int32_t OnlineTableScreen::OnConnectionEvent(NetSession*, std::int32_t status) {
  const std::int32_t result = SessionEndResult(status);
  if (result == 0) return 0;
  // A form over the table ends with the result; whoever ran it then ends the session.
  if (framework::Form* child = GetActiveChild()) {
    child->EndModal(result);
  } else {
    HandleSessionEnd(result);
  }
  return 1;
}

// Returns false at once for an ordinary result. On true the table has been closed and the main
// menu opened, so a caller must not draw or go on with its work.
bool OnlineTableScreen::HandleSessionEnd(std::int32_t result) {
  if (!EndsSession(result)) return false;
  // Timers, voice and session end before the message below, because that box runs modally and they
  // would otherwise go on behind it.
  EndTimers();
  if (voice_ != nullptr) voice_->StopPlayback();
  EndTableSession();
  // Told over whatever screen is in front; after the main menu was opened over the table
  // that is the menu.
  framework::Application* app = framework::GetApplication();
  framework::Form* front = app != nullptr ? app->GetCurrentScreen() : nullptr;
  game::RunMessageBox(
      kTableBoxId, game::kButtonsOk, front != nullptr ? front : this,
      result == kResultConnectionLost ? kConnectionLostText : kSignedInElsewhereText);
  Close();
  EndTableAndShowMainMenu(*this);
  return true;
}

void OnlineTableScreen::LeaveTable() {
  EndTimers();
  // Time is counted for a seated user and not for a watcher, and it is added before the table
  // closes.
  if (UserIsSeated()) AddSessionTime(true);
  Close();
  // Unlike HandleSessionEnd this leaves just the table; the session is not ended, and the user
  // returns to the lobby.
  if (GameNetClient* session = AppNetClient()) session->LeaveTable();
  EndTableAndShowLobby(*this);
}

}  // namespace online
