/*
 * Builds the online table's widgets and runs its countdown, status timers, blind prompt and button
 * presses. The constructor lays everything out; MSG_SHOWN then starts the indicator timer and the
 * session traffic, and timer messages are handed by id to the tick methods. StartTurnTimer,
 * OnTurnTick and StopTurnTimer share turnTicks_ and the countdown widget. Widget callbacks are
 * static functions that cast their first argument back to the screen and pass the press on.
 * Methods that change widgets mostly leave drawing to the caller or check IsShowing before they
 * draw.
 */
#include "online/online_table_screen.h"

#include "engine/game_table.h"
#include "engine/money.h"
#include "engine/player.h"
#include "framework/app/application.h"
#include "framework/ui/button.h"
#include "framework/ui/check_box.h"
#include "framework/ui/hot_spot.h"
#include "framework/ui/messages.h"
#include "framework/ui/progress_bar.h"
#include "framework/ui/widget_support.h"
#include "game/message_box_dialog.h"
#include "game/screen_fade.h"
#include "game/settings.h"
#include "game/sound_effect_ids.h"
#include "online/game_net_client.h"
#include "online/table_session.h"
#include "online/table_social.h"
#include "table/bet_amount_box.h"
#include "table/skin_lookup.h"

namespace online {
namespace {

constexpr std::uint32_t kFadeInPauseMs = 10;
constexpr std::uint32_t kCountdownLayer = 7;
constexpr std::uint32_t kSitButtonLayer = 7;
constexpr std::uint32_t kPushToTalkLayer = 6;
constexpr std::uint32_t kChatTapLayer = 30;
// Taken off the width of the chat picture, so a strip at its right edge does not answer to the
// chat tap area.
constexpr int kChatTapShortening = 10;
// The countdown's place over each seat; it keeps its size.
constexpr table::SeatPoint kCountdownPlaces[table::kSeatCount] = {
    {13, 77}, {67, 50}, {141, 50}, {215, 50}, {267, 77}, {215, 153}, {141, 153}, {67, 153}};
// Compared with turnTicks_ for equality. A value of kTurnSeconds or more would never sound,
// because OnTurnTick returns before the comparison once the time is up.
constexpr int kWarningTicks[] = {24, 26, 28};
// The user's seat icon takes taps where its picture is.
constexpr table::SeatPoint kUserSeatIcon{31, 96};

// An online table fades in from black only the first time one is drawn in a run.
bool firstOnlineDrawOfRun = true;

}  // namespace

OnlineTableScreen::OnlineTableScreen(table::TableContext& context, TableSocial& social)
    : TableViewScreen(kScreenId, context), social_(social) {
  const game::Settings* settings = Context().GetTableSettings();
  // Starting point for AnnouncePictureIfChanged, which compares the setting with this on later
  // shows. Missing settings count as not shared.
  pictureSharedSent_ = settings != nullptr && settings->IsPictureShared();
  SetPaintState(1);
  BuildCountdown();
  AddToolbar(this, &OnlineTableScreen::OnToolbarButton, &OnlineTableScreen::OnToolbarRow);
  AddActionButtons(this, &OnlineTableScreen::OnActionButton);
  for (int seat : {1, 2, 3, 4, 5, 6, 7, 0})
    AddSeatIcon(seat, this, &OnlineTableScreen::OnSeatTapArea, kUserSeatIcon);
  BuildSitButtons();
  BuildPushToTalk();
  BuildChatTapArea();
  // Timers of an earlier table with this screen's id are not this screen's.
  EndTimers();
  // The seats are filled in without drawing, and the screen is marked as showing only afterwards,
  // since the repainting helpers go by IsShowing.
  UpdateAllSeats(false);
  SetShowing(true);
  voice_ = social_.MakeVoicePlayer();
}

OnlineTableScreen::~OnlineTableScreen() {
  // No tick may reach a table that is gone, whichever way it went.
  EndTimers();
}

// Creates the countdown once, hidden; StartTurnTimer later moves it from seat to seat. Its range
// ends at kTurnSeconds and it steps by one, so the tick count can be used directly as its value.
void OnlineTableScreen::BuildCountdown() {
  const table::SkinPlace frame = table::PlaceOf(UiSkins(), "wndGBTimerBg");
  countdown_ =
      new framework::ProgressBar(kCountdownId, frame.x, frame.y, frame.width, frame.height, this);
  countdown_->SetFrameBitmap(frame.bitmap);
  countdown_->SetFrameColorKey(frame.colourKey);
  countdown_->SetFillBitmap(table::PlaceOf(UiSkins(), "wndGBTimerInd").bitmap);
  // The fill is drawn with the frame's colour key, so both pictures have to use the same
  // transparent colour.
  countdown_->SetFillColorKey(frame.colourKey);
  countdown_->SetRange(0, kTurnSeconds);
  countdown_->SetMargins(2, 2, 2, 2);
  countdown_->SetStep(1);
  // Not seen by the player: StartTurnTimer sets the value to 0 before it makes the bar visible.
  countdown_->SetValue(20);
  countdown_->SetVisible(false);
  AddWidget(kCountdownLayer, countdown_);
}

// Makes one hidden button for each seat, placed relative to that seat's panel.
void OnlineTableScreen::BuildSitButtons() {
  const table::SkinPlace normal = table::PlaceOf(UiSkins(), "wndGameOnlineSit");
  Bitmap* active = table::PlaceOf(UiSkins(), "wndGameOnlineSitActive").bitmap;
  for (int seat = 0; seat < table::kSeatCount; ++seat) {
    const table::SeatPoint origin = table::LayoutOfSeat(seat).panel;
    // The seat number is carried in the widget id, and OnSitPressed subtracts the same base to get
    // it back, so the ids from kSitButton upwards must stay free for every seat.
    auto* sit = new framework::Button(
        table::ids::kSitButton + seat, origin.x + table::kActionLabelOffsetX,
        origin.y + table::kActionLabelOffsetY, normal.width, normal.height, this);
    sit->SetNormalImage(normal.bitmap);
    sit->SetPressedImage(active);
    sit->SetColorKey(normal.colourKey);
    sit->SetVisible(false);
    sit->SetCallback(this, &OnlineTableScreen::OnSitPressed);
    AddWidget(kSitButtonLayer, sit);
  }
}

// The button plays a received voice message through PlayVoiceMessage. It is visible only if voice
// is shared in the settings, and starts disabled; OnVoiceTick enables it.
void OnlineTableScreen::BuildPushToTalk() {
  const table::SkinPlace normal = table::PlaceOf(UiSkins(), "wndGBPtt");
  auto* button =
      new framework::Button(kPushToTalkId, normal.x, normal.y, normal.width, normal.height, this);
  button->SetNormalImage(normal.bitmap);
  button->SetPressedImage(table::PlaceOf(UiSkins(), "wndGBPttActive").bitmap);
  button->SetDisabledImage(table::PlaceOf(UiSkins(), "wndGBPttDisabled").bitmap);
  button->SetColorKey(normal.colourKey);
  const game::Settings* settings = Context().GetTableSettings();
  button->SetVisible(settings != nullptr && settings->IsVoiceShared());
  button->SetDisabled(true);
  button->SetCallback(this, &OnlineTableScreen::OnPushToTalk);
  AddWidget(kPushToTalkLayer, button);
}

void OnlineTableScreen::BuildChatTapArea() {
  const table::SkinPlace box = table::PlaceOf(UiSkins(), "wndGBChat");
  auto* area = new framework::HotSpot(kChatTapId, box.x, box.y, box.width - kChatTapShortening,
                                      box.height, this);
  const game::Settings* settings = Context().GetTableSettings();
  // The tap area is disabled when chat is off or there are no settings. The setting is read here
  // just once, as the screen is built.
  area->SetDisabled(settings == nullptr || !settings->IsChatOn());
  area->SetCallback(this, &OnlineTableScreen::OnChatTap);
  AddWidget(kChatTapLayer, area);
}

int OnlineTableScreen::Draw(Canvas* canvas) {
  if (firstOnlineDrawOfRun) {
    // Cleared before the fade starts, so a Draw made from within the fade goes straight to the
    // base class and does not begin another one.
    firstOnlineDrawOfRun = false;
    game::FadeForm(*this, game::kFadeFromBlack, kFadeInPauseMs);
  }
  return TableViewScreen::Draw(canvas);
}

// Animations would hold up a table that is behind, so they are allowed only while the screen is
// showing and no messages wait in the session's queue. Having no session counts as having nothing
// queued.
bool OnlineTableScreen::EffectsMayPlay() const {
  const GameNetClient* session = AppNetClient();
  return IsShowing() && (session == nullptr || session->QueuedCount() == 0);
}

// Deals with taps, the shown message and this screen's own timers, and marks each as handled.
// Whatever is left goes to OnScreenEvent.
framework::LRESULT OnlineTableScreen::OnMessage(framework::Application* app, std::uint32_t message,
                                                framework::WPARAM wParam, framework::LPARAM lParam,
                                                std::int32_t* handled) {
  switch (message) {
    case platform::WM_LBUTTONDOWN:
      // A tap on the felt closes the toolbar.
      if (IsToolbarOpen()) CloseToolbar();
      *handled = 1;
      return 0;
    case framework::MSG_SHOWN:
      *handled = 1;
      OnShown();
      return 0;
    case framework::MSG_TIMER:
      if (wParam == kTurnTimer) {
        OnTurnTick();
      } else if (wParam == table::kIndicatorTimer) {
        UpdateStatusIndicators(IsShowing());
      } else if (wParam == kVoiceTimer) {
        OnVoiceTick();
      } else {
        // Leaves the switch with the message not marked as handled, so a timer with another id
        // still reaches OnScreenEvent.
        break;
      }
      *handled = 1;
      return 0;
    default:
      break;
  }
  return OnScreenEvent(app, message, wParam, lParam, handled);
}

// Does nothing but report success; the work of showing is done in OnShown when MSG_SHOWN arrives.
std::int32_t OnlineTableScreen::OnShow(framework::Application*) { return 1; }

void OnlineTableScreen::OnShown() {
  UpdateStatusIndicators(false);
  framework::StartWidgetTimer(this, table::kIndicatorTimer, table::kIndicatorPeriodMs);
  // Listening is set up before OnFirstShow sends anything, so this screen is already the listener
  // when answers come in.
  ListenToSession(this);
  // On the first show the constructor has already marked the screen as showing, so this path
  // returns without doing it again.
  if (firstShowPending_) {
    firstShowPending_ = false;
    OnFirstShow();
    return;
  }
  // Back from the main menu: the table shows again, with a changed picture announced.
  SetShowing(true);
  AnnouncePictureIfChanged();
}

void OnlineTableScreen::OnFirstShow() {
  // A user without a seat sends the opening message and asks for seat pictures; a seated one goes
  // on to the buy-in. The session may be absent, hence the test before the request.
  if (!UserIsSeated()) {
    SendGameMessage({"13"});
    if (GameNetClient* session = AppNetClient()) session->RequestSeatPicture(0);
    return;
  }
  // The creator of a table sits at it from the start and buys in now.
  SendShowHandOption();
  RunBuyInOverTable();
}

// Compares the settings with what was last announced, either the picture or the sharing choice
// being enough to send again. Nothing happens without a seated user or settings.
void OnlineTableScreen::AnnouncePictureIfChanged() {
  engine::Player* user = Table() != nullptr ? Table()->GetMyPlayer() : nullptr;
  const game::Settings* settings = Context().GetTableSettings();
  if (user == nullptr || settings == nullptr) return;
  if (settings->GetAvatarIndex() == user->GetPictureIndex() &&
      settings->IsPictureShared() == pictureSharedSent_)
    return;
  // Both remembered values are updated before sending, so the same change is not announced again
  // the next time the table is shown.
  pictureSharedSent_ = settings->IsPictureShared();
  user->SetPictureIndex(settings->GetAvatarIndex());
  UpdateSeat(Table()->GetMySeat(), true);
  if (GameNetClient* session = AppNetClient()) session->SendAvatar(0);
}

// Counts one tick of the turn and shows it on the countdown. Reaching kTurnSeconds ends the wait
// on this side only: no fold or other action is sent.
void OnlineTableScreen::OnTurnTick() {
  ++turnTicks_;
  countdown_->SetValue(turnTicks_);
  if (IsShowing()) framework::RedrawOnDisplay(countdown_);
  // The club decides what happens to a player who does not act; the table only stops waiting.
  if (turnTicks_ >= kTurnSeconds) {
    StopTurnTimer();
    HideActionButtons();
    Repaint();
    return;
  }
  // The warnings are for the user's own turn; other players' countdowns run silently.
  if (!UserIsToAct()) return;
  for (int tick : kWarningTicks) {
    if (turnTicks_ == tick) PlayEffect(game::SFX_TIME_WARNING);
  }
}

// Polls until the voice message has finished, then stops its own timer and enables the button
// again. With no voice player there is nothing to wait for, so the button is enabled at the first
// tick.
void OnlineTableScreen::OnVoiceTick() {
  if (voice_ != nullptr && voice_->IsPlaying()) return;
  framework::StopWidgetTimer(this, kVoiceTimer);
  if (framework::Widget* button = WidgetOf(kPushToTalkId)) {
    button->SetDisabled(false);
    if (IsShowing()) framework::RedrawOnDisplay(button);
  }
}

// Restarts the countdown over the given seat. Pass mine for the user's own turn, which also
// reports the start of the turn to the club, and repaint only if the caller does not redraw the
// table afterwards.
void OnlineTableScreen::StartTurnTimer(int seat, bool mine, bool repaint) {
  turnTicks_ = 0;
  // Nobody to act: no countdown runs.
  if (!engine::IsValidSeat(seat)) {
    StopTurnTimer();
    return;
  }
  // A bet box still open belongs to the turn that has just passed, so it is closed before the new
  // countdown begins.
  EndBetBoxOnTurnChange();
  const table::SeatPoint at = kCountdownPlaces[seat];
  const framework::RECT* rect = countdown_->GetRect();
  // Moves the bar and keeps its size. A bar 40 wide and 10 high taken to seat 1, at 67 and 50,
  // gets 107 as its right edge and 60 as its bottom.
  countdown_->SetRect(
      {at.x, at.y, at.x + rect->right - rect->left, at.y + rect->bottom - rect->top});
  countdown_->SetValue(0);
  countdown_->SetVisible(true);
  if (repaint) framework::RedrawOnDisplay(countdown_);
  framework::StartWidgetTimer(this, kTurnTimer, kTurnTickMs);
  if (mine) SendTurnStarted();
}

// Hides the countdown without drawing, so a caller has to repaint, as OnTurnTick and
// OnHandOverMessage do. The tick count stays as it was until StartTurnTimer resets it.
void OnlineTableScreen::StopTurnTimer() {
  EndBetBoxOnTurnChange();
  framework::StopWidgetTimer(this, kTurnTimer);
  countdown_->SetVisible(false);
}

void OnlineTableScreen::EndBetBoxOnTurnChange() {
  framework::Form* child = GetActiveChild();
  // Only the online bet box is ended, with the result of a cancel; any other active child form
  // stays open.
  if (child != nullptr && child->GetId() == table::SliderMessageBox::kOnlinePopupId)
    child->EndModal(table::SliderMessageBox::kCancelResult);
}

// Asks the user for a blind, or posts it at once if the settings say so. The countdown starts in
// both cases, because the seat stays to act until the club's next message.
void OnlineTableScreen::PromptBlind(double amount) {
  const game::Settings* settings = Context().GetTableSettings();
  if (settings != nullptr && settings->IsAutoPostBlind()) {
    // The second field says which blind is posted: 1 for the small one and 2 for any other amount.
    SendGameMessage({"2", IsSmallBlindAmount(amount) ? "1" : "2"});
    HideActionButtons();
  } else {
    ShowBlindButtons(amount, false);
  }
  StartTurnTimer(Table()->GetMySeat(), true, false);
}

// Turns the action buttons into a choice between folding and posting. Without repaint the canvas
// stays null, and the widgets change with no drawing; with it, the BeginUpdate here is matched by
// the EndUpdate at the end.
void OnlineTableScreen::ShowBlindButtons(double amount, bool repaint) {
  Canvas* canvas = repaint ? framework::GetAppCanvas() : nullptr;
  if (canvas != nullptr) canvas->BeginUpdate(nullptr, nullptr);
  for (std::int32_t id : {table::ids::kButtonBackground1, table::ids::kButtonBackground2,
                          table::ids::kButtonBackground3, table::ids::kFoldButton}) {
    if (framework::Widget* widget = WidgetOf(id)) {
      widget->SetVisible(true);
      widget->SetDisabled(false);
    }
  }
  // A blind cannot be called, so the button is shown to keep the row complete but does not take
  // presses.
  if (auto* call = dynamic_cast<framework::Button*>(WidgetOf(table::ids::kCallButton))) {
    call->SetVisible(true);
    call->SetDisabled(true);
    call->SetText(u"CALL");
  }
  // The raise button doubles as the post button, and its press goes through SendBetRaise like a
  // bet.
  if (auto* post = dynamic_cast<framework::Button*>(WidgetOf(table::ids::kRaiseButton))) {
    post->SetVisible(true);
    post->SetDisabled(false);
    post->SetText(IsSmallBlindAmount(amount) ? u"PSB" : u"PBB");
  }
  // The blind is set as the pending amount in whole cents before the user can press, so 0.50 is
  // stored as 50.
  SetPendingAmountCents(static_cast<std::int32_t>(engine::WholeCents(amount)));
  if (canvas != nullptr) {
    RepaintActionArea(canvas);
    canvas->EndUpdate(nullptr);
  }
}

void OnlineTableScreen::HideActionButtons() {
  for (std::int32_t id : {table::ids::kButtonBackground1, table::ids::kButtonBackground2,
                          table::ids::kButtonBackground3, table::ids::kCallButton,
                          table::ids::kFoldButton, table::ids::kRaiseButton}) {
    if (framework::Widget* widget = WidgetOf(id)) widget->SetVisible(false);
  }
  // The widgets are hidden even when the screen is not showing, so they are gone when it comes
  // back; just the drawing is skipped.
  if (!IsShowing()) return;
  if (Canvas* canvas = framework::GetAppCanvas()) {
    canvas->BeginUpdate(nullptr, nullptr);
    RepaintActionArea(canvas);
    canvas->EndUpdate(nullptr);
  }
}

// Draws the whole table at once instead of waiting for a paint message, and does nothing while the
// screen is not showing.
void OnlineTableScreen::Repaint() {
  if (!IsShowing()) return;
  if (Canvas* canvas = framework::GetAppCanvas()) Draw(canvas);
}

// Stops each timer that OnMessage handles. The constructor and destructor both depend on this
// list, so a timer added to the screen has to be added here as well.
void OnlineTableScreen::EndTimers() {
  framework::StopWidgetTimer(this, kTurnTimer);
  framework::StopWidgetTimer(this, table::kIndicatorTimer);
  framework::StopWidgetTimer(this, kVoiceTimer);
}

void OnlineTableScreen::UpdateAllSeats(bool repaint) {
  for (int seat = 0; seat < table::kSeatCount; ++seat) UpdateSeat(seat, repaint);
}

void OnlineTableScreen::UpdateUserSeat() {
  if (UserIsSeated()) UpdateSeat(Table()->GetMySeat(), IsShowing());
}

// Compares whole cents, since sums of doubles may differ in the last digits: 0.1 + 0.2 and 0.3 are
// unequal as doubles but both come to 30 cents.
bool OnlineTableScreen::IsSmallBlindAmount(double amount) const {
  return engine::WholeCents(amount) == engine::WholeCents(Table()->GetHandState().GetSmallBlind());
}

bool OnlineTableScreen::UserIsSeated() const {
  return Table() != nullptr && Table()->GetMyPlayer() != nullptr;
}

// The seated test comes first: it guarantees a table to ask, and keeps a user without a seat from
// matching a hand in which nobody is to act.
bool OnlineTableScreen::UserIsToAct() const {
  return UserIsSeated() && Table()->GetHandState().GetSeatToAct() == Table()->GetMySeat();
}

void OnlineTableScreen::SendTurnStarted() { SendGameMessage({"20", "1"}); }

void OnlineTableScreen::SendShowHandOption() {
  const game::Settings* settings = Context().GetTableSettings();
  // Missing settings are sent as 0, the same as having the option turned off.
  SendGameMessage({"12", "2", settings != nullptr && settings->IsAutoShowHand() ? "1" : "0"});
}

std::uint8_t OnlineTableScreen::OnActionButton(void* screen, framework::Application*,
                                               framework::Widget* widget, std::uint16_t) {
  auto* self = static_cast<OnlineTableScreen*>(screen);
  switch (widget->GetId()) {
    case table::ids::kFoldButton:
      self->SendFold();
      break;
    case table::ids::kCallButton:
      self->SendCheckCall();
      break;
    // Takes the raise button for bets and raises, and for posting a blind when ShowBlindButtons
    // has relabelled it.
    default:
      self->SendBetRaise();
      break;
  }
  return 1;
}

std::uint8_t OnlineTableScreen::OnToolbarButton(void* screen, framework::Application*,
                                                framework::Widget*, std::uint16_t) {
  static_cast<OnlineTableScreen*>(screen)->ToggleToolbar();
  return 1;
}

// The chosen row arrives in the code argument and not in the widget's id, so it is passed on
// unchanged.
std::uint8_t OnlineTableScreen::OnToolbarRow(void* screen, framework::Application*,
                                             framework::Widget*, std::uint16_t code) {
  static_cast<OnlineTableScreen*>(screen)->OnToolbarCommand(code);
  return 1;
}

std::uint8_t OnlineTableScreen::OnSeatTapArea(void* screen, framework::Application*,
                                              framework::Widget* widget, std::uint16_t) {
  // The id holds the seat: kSeatTapArea + 5 gives seat 5.
  static_cast<OnlineTableScreen*>(screen)->OnSeatTap(widget->GetId() - table::ids::kSeatTapArea);
  return 1;
}

std::uint8_t OnlineTableScreen::OnSitPressed(void* screen, framework::Application*,
                                             framework::Widget* widget, std::uint16_t) {
  static_cast<OnlineTableScreen*>(screen)->OnSitButton(widget->GetId() - table::ids::kSitButton);
  return 1;
}

std::uint8_t OnlineTableScreen::OnPushToTalk(void* screen, framework::Application*,
                                             framework::Widget*, std::uint16_t) {
  static_cast<OnlineTableScreen*>(screen)->PlayVoiceMessage();
  return 1;
}

std::uint8_t OnlineTableScreen::OnChatTap(void* screen, framework::Application*, framework::Widget*,
                                          std::uint16_t) {
  static_cast<OnlineTableScreen*>(screen)->OpenChatScreen();
  return 1;
}

}  // namespace online
