/*
 * Connects the table's widgets, messages and timers to the game and handles what lies around a
 * hand: toolbar commands, screens opened over the table, added chips and the way back to the main
 * menu. Button callbacks are static, get the screen as a pointer and call a method on it, while
 * timer ticks and the shown message arrive through OnMessage. The showing flag is shared with the
 * game's flow: it is cleared while another screen runs, and the move and reveal ticks do nothing
 * until it is set again.
 */
#include "table/standalone_table_screen.h"

#include "engine/game_table.h"
#include "engine/player.h"
#include "framework/app/application.h"
#include "framework/ui/button.h"
#include "framework/ui/messages.h"
#include "framework/ui/picture.h"
#include "game/avatar_store.h"
#include "game/game_shell.h"
#include "game/message_box_dialog.h"
#include "game/screen_fade.h"
#include "game/settings.h"
#include "game/sound_effect_ids.h"
#include "table/caption_button.h"
#include "table/debug_position.h"
#include "table/hands_history_screen.h"
#include "table/in_game_toolbar.h"
#include "table/skin_lookup.h"
#include "table/table_info_popup.h"
#include "table/user_statistics_popup.h"

namespace table {
namespace {

constexpr int kNoticeDialogId = 12;
constexpr std::uint32_t kFadeInPauseMs = 10;

constexpr char16_t kMaximumOnTable[] =
    u"You  have  maximum  amount  of  chips  allowed  on  the  table";
constexpr char16_t kChipsAfterHand[] =
    u"Your  new  chips  will  be  available  after  current  game.";

// The table fades in from black only the first time it is painted in a run.
bool firstPaintOfRun = true;

}  // namespace

// Registers the callbacks with this screen as their pointer. No timer is left running: OnShown and
// the game's flow start them when they are needed.
StandaloneTableScreen::StandaloneTableScreen(TableContext& context)
    : TableViewScreen(kScreenId, context) {
  AddActionButtons(this, &StandaloneTableScreen::OnActionButton);
  AddToolbar(this, &StandaloneTableScreen::OnToolbarButton, &StandaloneTableScreen::OnToolbarRow);
  for (int seat = 0; seat < kSeatCount; ++seat)
    AddSeatIcon(seat, this, &StandaloneTableScreen::OnSeatTapArea, {30, 95});
  SetPaintState(1);
  SetShowing(true);
  StopTimer(kBotMoveTimer);
  StopTimer(kRevealTimer);
  StopTimer(kIndicatorTimer);
}

StandaloneTableScreen::~StandaloneTableScreen() {
  StopTimer(kBotMoveTimer);
  StopTimer(kRevealTimer);
  StopTimer(kIndicatorTimer);
  // A program closed at the table keeps the user's money; the view's destructor saves it.
  WriteBankBack();
}

// A non-null loadButton_ also marks the button as added, which OnShow tests before calling this.
void StandaloneTableScreen::AddLoadButton() {
  loadButton_ = MakeCaptionButton(kLoadButtonId, this, UiSkins(),
                                  {"wndAllButton1_1", "wndAllButton1_1Pushed"}, u"LOAD", 2, 2);
  loadButton_->SetCallback(this, &StandaloneTableScreen::OnLoadButton);
  AddWidget(50, loadButton_);
}

int StandaloneTableScreen::Draw(Canvas* canvas) {
  if (GetPaintState() == 0) return 1;
  if (firstPaintOfRun) {
    // Cleared before the fade, so that a Draw made from within it paints the table instead of
    // starting another fade.
    firstPaintOfRun = false;
    game::FadeForm(*this, game::kFadeFromBlack, kFadeInPauseMs);
  }
  return TableViewScreen::Draw(canvas);
}

framework::LRESULT StandaloneTableScreen::OnMessage(framework::Application* app,
                                                    std::uint32_t message,
                                                    framework::WPARAM wParam,
                                                    framework::LPARAM lParam,
                                                    std::int32_t* handled) {
  switch (message) {
    case framework::MSG_SHOWN:
      OnShown(handled);
      // Set when the user declined the buy-in and the main menu took over; otherwise OnScreenEvent
      // gets the message as well.
      if (*handled != 0) return 0;
      break;
    case framework::MSG_TIMER:
      if (wParam == kBotMoveTimer) {
        OnBotMoveTimer();
        *handled = 1;
        return 0;
      }
      if (wParam == kRevealTimer) {
        OnRevealTimer();
        *handled = 1;
        return 0;
      }
      // Unlike the move and reveal ticks, this one is passed on to OnScreenEvent.
      if (wParam == kIndicatorTimer) UpdateStatusIndicators(IsShowing());
      break;
    case platform::WM_LBUTTONDOWN:
      // A tap on the felt closes the toolbar.
      if (IsToolbarOpen()) CloseToolbar();
      *handled = 1;
      return 0;
    default:
      break;
  }
  return OnScreenEvent(app, message, wParam, lParam, handled);
}

std::int32_t StandaloneTableScreen::OnShow(framework::Application*) {
  // Added once, even when a cancelled start shows the table again.
  if (newGamePending_ && loadButton_ == nullptr && IsDebugPositionEnabled()) AddLoadButton();
  return 0;
}

void StandaloneTableScreen::OnToolbarCommand(int command) {
  PlayEffect(game::SFX_CLICK);
  switch (command) {
    case kToolbarMainMenu:
      HideToolbar();
      SetShowing(false);
      AddSessionTime(false);
      LeaveToMainMenu();
      break;
    case kToolbarDealerInfo:
    case kToolbarSound:
    case kToolbarAnimation:
      ToggleOption(command);
      break;
    case kToolbarBuyIn:
      CloseToolbar();
      AddChips();
      break;
    case kToolbarHandsHistory:
      CloseToolbar();
      RunModalFromTable([this] {
        return std::make_unique<HandsHistoryScreen>(this, Table()->GetHandState(),
                                                    Context().GetSmileySkins(),
                                                    Context().GetTableSettings());
      });
      break;
    case kToolbarTableInfo:
      CloseToolbar();
      RunModalFromTable([this] { return std::make_unique<TableInfoPopup>(this, Context()); });
      break;
    case kToolbarOptions:
      RunOptions();
      break;
    default:
      break;
  }
}

// The user's picture may have changed, or even gone, while the options were open.
void StandaloneTableScreen::RunOptions() {
  HideToolbar();
  RunModalFromTable([this] { return Context().MakeOptionsScreen(*this); });
  ShowUserPicture();
  Repaint();
}

// With the store, the settings or the widget missing, the picture already there is kept.
void StandaloneTableScreen::ShowUserPicture() {
  auto* picture = PictureOf(ids::kSeatPicture);
  game::AvatarStore* avatars = Context().GetAvatarStore();
  game::Settings* settings = Context().GetTableSettings();
  if (picture != nullptr && avatars != nullptr && settings != nullptr)
    picture->SetBitmap(avatars->GetSmall(settings->GetAvatarIndex()));
}

void StandaloneTableScreen::ToggleOption(std::int32_t checkBoxId) {
  game::Settings* settings = Context().GetTableSettings();
  if (settings == nullptr) return;
  SetShowing(true);
  switch (checkBoxId) {
    case kToolbarDealerInfo:
      settings->SetDealerInfoOn(!settings->IsDealerInfoOn());
      break;
    case kToolbarSound:
      settings->SetSoundOn(!settings->IsSoundOn());
      // OnToolbarCommand clicked under the old setting; this click comes under the new one.
      PlayEffect(game::SFX_CLICK);
      break;
    default:
      settings->SetAnimationOn(!settings->IsAnimationOn());
      PlayEffect(game::SFX_CLICK);
      break;
  }
  ShowToggledRowThenHide(checkBoxId);
  // Tested after the switch, so the lines go when the option has just been turned off.
  if (checkBoxId == kToolbarDealerInfo && !settings->IsDealerInfoOn()) RemoveDealerInfoLines();
  Repaint();
}

// Tops up a stack that is below the table's maximum; the minimum is 0, since the user may still
// have chips. During a hand a notice says that the new chips come later, otherwise the seat is
// refreshed at once.
void StandaloneTableScreen::AddChips() {
  engine::Player* user = Table()->GetMyPlayer();
  if (user == nullptr) return;
  if (user->GetChips() >= Table()->GetHandState().GetMaxBuyIn()) {
    ShowNotice(kMaximumOnTable);
    return;
  }
  SetShowing(false);
  const std::int32_t result = RunBuyIn(0.0);
  SetShowing(true);
  if (result != 1) return;
  if (Table()->GetState() == engine::TABLE_IN_HAND) {
    ShowNotice(kChipsAfterHand);
  } else {
    UpdateSeat(Table()->GetMySeat(), true);
  }
}

void StandaloneTableScreen::LoadDebugPosition() {
  // Read and checked whole before anything of the running hand is touched.
  const DebugPositionLoad load = LoadDebugPositionFile();
  if (load.outcome != DebugLoadOutcome::kLoaded) {
    ShowNotice(DebugLoadNotice(load.outcome));
    return;
  }
  // Stopped only after the load has succeeded, so a bad file leaves the running hand's timers
  // going. From here on no tick of the old hand may act on the loaded one.
  StopTimer(kBotMoveTimer);
  StopTimer(kRevealTimer);
  // The file knows nothing of the user's bank, which must not be lost with the old player.
  const engine::Player* user = Table()->GetMyPlayer();
  // Copied out as a number, because the player it is read from does not outlast ApplyDebugPosition
  // as the user.
  const double bank = user != nullptr ? user->GetAvailable() : 0.0;
  ApplyDebugPosition(*Table(), load.position);
  // The loaded hand is played on from where the file left it, by whoever the file seats.
  Table()->SetState(engine::TABLE_IN_HAND);
  // The human in the file becomes the user: the table takes that seat as its own, and the bank
  // goes on with it.
  for (const DebugPlayer& player : load.position.players) {
    if (player.kind != engine::KIND_HUMAN) continue;
    Table()->SetMySeat(player.seat);
    Table()->GetPlayer(player.seat)->SetAvailable(bank);
  }
  // A reveal or payout of the old hand is dropped with it; OnRevealTimer does nothing while this
  // is false.
  payoutPending_ = false;
  UpdateAllSeats();
  UpdatePots(false);
  UpdateBoard(false);
  UpdateActionButtons(false);
  ShowNotice(DebugLoadNotice(load.outcome));
  Repaint();
  const engine::Player* actor = Table()->GetPlayer(Table()->GetHandState().GetSeatToAct());
  if (actor == nullptr || actor->GetStatus() != engine::PLAYER_ACTIVE) {
    // Nobody the file names can act: the hand goes on by itself rather than stand still.
    ContinueAfterCall();
  } else {
    WaitForComputerMove();
  }
}

void StandaloneTableScreen::OnSeatTap(int seat) {
  PlayEffect(game::SFX_CLICK);
  if (IsToolbarOpen()) CloseToolbar();
  RunModalFromTable(
      [this, seat] { return std::make_unique<UserStatisticsPopup>(seat, this, Context()); });
  Repaint();
}

// Pauses the table for a modal screen. The screen is made, run and destroyed before the session
// clock starts again, so the time spent in it is not counted as play. A maker that returns null
// opens nothing, and the table simply resumes.
void StandaloneTableScreen::RunModalFromTable(const ScreenMaker& makeScreen) {
  SetShowing(false);
  // Added before the screen is made, so that the statistics it shows count the time up to now.
  AddSessionTime(false);
  if (std::unique_ptr<framework::Form> screen = makeScreen()) screen->DoModal();
  StartSessionClock();
  SetShowing(true);
}

void StandaloneTableScreen::ShowNotice(std::u16string_view text) {
  // The former state is put back rather than set to true, so a notice shown while the table is
  // paused does not wake it.
  const bool showing = IsShowing();
  SetShowing(false);
  game::RunMessageBox(kNoticeDialogId, game::kButtonsOk, this, text);
  SetShowing(showing);
}

// Sets the total instead of adding to it: 900 in the bank and 100 in play give 1000. A second call
// with the same amounts changes nothing, so LeaveToMainMenu and the destructor can both make it.
// Without a table, a user or settings nothing is written.
void StandaloneTableScreen::WriteBankBack() {
  game::Settings* settings = Context().GetTableSettings();
  engine::Player* user = Table() != nullptr ? Table()->GetMyPlayer() : nullptr;
  if (settings != nullptr && user != nullptr)
    settings->SetChips(user->GetAvailable() + user->GetChips());
}

// The money goes into the settings before they are saved, otherwise the save would keep the old
// amount.
void StandaloneTableScreen::LeaveToMainMenu() {
  WriteBankBack();
  if (game::Settings* settings = Context().GetTableSettings())
    settings->LoadSaveSettings(game::SETTINGS_SAVE);
  if (game::GameShell* shell = game::GetGameShell()) shell->ShowMainMenu();
}

// Draws at once instead of waiting for a paint message: the game's flow sleeps between its steps
// inside a handler, and a message would be served too late to show them.
void StandaloneTableScreen::Repaint() {
  if (Canvas* canvas = framework::GetAppCanvas()) Draw(canvas);
}

void StandaloneTableScreen::StartTimer(std::uint32_t timer) {
  // The indicators have their own period; the move and reveal timers tick once a second.
  framework::StartWidgetTimer(this, timer,
                              timer == kIndicatorTimer ? kIndicatorPeriodMs : kDriverPeriodMs);
}

void StandaloneTableScreen::StopTimer(std::uint32_t timer) {
  framework::StopWidgetTimer(this, timer);
}

std::uint8_t StandaloneTableScreen::OnActionButton(void* screen, framework::Application*,
                                                   framework::Widget* widget, std::uint16_t) {
  auto* self = static_cast<StandaloneTableScreen*>(screen);
  // The turn is not checked here: the three handlers ignore a press that comes out of turn.
  switch (widget->GetId()) {
    case ids::kFoldButton:
      self->PlayerFold();
      break;
    case ids::kCallButton:
      self->PlayerCheckCall();
      break;
    default:
      self->PlayerBetRaise();
      break;
  }
  return 1;
}

std::uint8_t StandaloneTableScreen::OnToolbarButton(void* screen, framework::Application*,
                                                    framework::Widget*, std::uint16_t) {
  static_cast<StandaloneTableScreen*>(screen)->ToggleToolbar();
  return 1;
}

std::uint8_t StandaloneTableScreen::OnToolbarRow(void* screen, framework::Application*,
                                                 framework::Widget*, std::uint16_t code) {
  // The code sent with the event is the row's command, such as kToolbarBuyIn.
  static_cast<StandaloneTableScreen*>(screen)->OnToolbarCommand(code);
  return 1;
}

std::uint8_t StandaloneTableScreen::OnSeatTapArea(void* screen, framework::Application*,
                                                  framework::Widget* widget, std::uint16_t) {
  // The tap areas are numbered on from kSeatTapArea, so the one with id kSeatTapArea + 3 belongs
  // to seat 3.
  static_cast<StandaloneTableScreen*>(screen)->OnSeatTap(widget->GetId() - ids::kSeatTapArea);
  return 1;
}

std::uint8_t StandaloneTableScreen::OnLoadButton(void* screen, framework::Application*,
                                                 framework::Widget*, std::uint16_t) {
  static_cast<StandaloneTableScreen*>(screen)->LoadDebugPosition();
  return 1;
}

}  // namespace table
