/*
 * Runs the voice message pop-up over the table: record, listen, stop, then send or leave. The
 * constructor builds the widgets and opens the recorder's devices. Taps arrive in OnWidget, whose
 * handlers start or stop the recorder together with a widget timer. Each tick reaches OnClock
 * through OnMessage; it shows the elapsed time while sound runs and resets the buttons once the
 * recorder is found idle. OnSend hands the recorded bytes to the network client, and both SEND and
 * BACK end the modal pop-up.
 */
#include "social/push_to_talk_screen.h"

#include <string>

#include "framework/app/application.h"
#include "framework/ui/button.h"
#include "framework/ui/label.h"
#include "framework/ui/messages.h"
#include "framework/ui/picture.h"
#include "framework/ui/skin_picture.h"
#include "game/app.h"
#include "game/icon_button.h"
#include "game/sound_effect_ids.h"
#include "graphics/canvas.h"
#include "graphics/skin_bank.h"
#include "online/game_net_client.h"
#include "platform/format.h"

namespace social {
namespace {

constexpr Colour kWash = 0xFFFFFF;
constexpr int kWashOpacity = 60;
constexpr std::uint32_t kButtonLayer = 7;

}  // namespace

PushToTalkScreen::PushToTalkScreen(framework::Form* parent, game::App& app)
    : ScreenBase(1, 33, 168, 254, 40, parent),
      app_(app),
      recorder_(std::make_unique<PttRecorder>()) {
  SkinBank& ui = *app_.GetUiSkins();
  AddPicture(kTimerBoxId, "wndPttTimerBox", 1);
  AddPicture(kBoxId, "wndPttBox", 2);
  // The status takes the place of the play status and starts as stopped.
  const framework::SkinPicture status = framework::LoadSkinPicture(ui, "wndPttStatusPlay");
  // Place, size and colour key come from the play entry and the bitmap alone from the stop entry;
  // SetStatus later swaps only the bitmap, so each status appears in this same rectangle.
  auto* statusPicture =
      new framework::Picture(kStatusId, status.x, status.y, status.width, status.height,
                             framework::LoadSkinPicture(ui, "wndPttStatusStop").bitmap, this);
  statusPicture->SetColorKey(status.colorKey);
  AddWidget(4, statusPicture);

  const framework::SkinPicture timerBox = framework::LoadSkinPicture(ui, "wndPttTimerBox");
  auto* time =
      new framework::Label(kTimeId, timerBox.x + 21, timerBox.y + 2, 50, timerBox.height - 2, this);
  time->SetBitmapFont(app_.FindFont("Seconds"));
  time->SetFormat(platform::DT_VCENTER);
  time->SetText(u"00:0");
  AddWidget(5, time);

  // Nothing is recorded yet, so only RECORD and BACK can be tapped at first.
  AddTransportButton(kPlayId, "Play", kButtonLayer, false);
  AddTransportButton(kStopId, "Stop", kButtonLayer, false);
  AddTransportButton(kRecordId, "Record", kButtonLayer, true);
  AddCaptionButton(kSendId, "wndPttButtonSend", u"SEND");
  AddCaptionButton(kBackId, "wndPttButtonBack", u"BACK");
  FindWidget(kSendId)->SetDisabled(true);

  // The order matters: the first call fills the format the devices are opened with, and opening
  // the input makes the buffer the output plays from. The results are not checked here, since
  // StartRecording and StartPlayback return false when a device or its header is missing.
  recorder_->StartPttThread();
  recorder_->OpenInputDevice(nullptr);
  recorder_->OpenOutputDevice(nullptr);
}

PushToTalkScreen::~PushToTalkScreen() {
  // No tick may reach the screen once it is gone. recorder_ is destroyed after this body, and its
  // destructor closes the devices and joins the worker.
  framework::StopWidgetTimer(this, kPlayTimer);
  framework::StopWidgetTimer(this, kRecordTimer);
}

void PushToTalkScreen::AddPicture(std::int32_t id, const char* entry, std::uint32_t layer) {
  SkinBank& ui = *app_.GetUiSkins();
  const framework::SkinPicture look = framework::LoadSkinPicture(ui, entry);
  auto* picture =
      new framework::Picture(id, look.x, look.y, look.width, look.height, look.bitmap, this);
  picture->SetColorKey(look.colorKey);
  AddWidget(layer, picture);
}

// "wndPttButton<name>" with its icon "wndPtt<name>", each in three states.
void PushToTalkScreen::AddTransportButton(std::int32_t id, const char* name, std::uint32_t layer,
                                          bool enabled) {
  SkinBank& ui = *app_.GetUiSkins();
  // For "Play" these are wndPttButtonPlay and wndPttPlay. The pressed look of the button ends in
  // Active, that of the icon in Pushed.
  const std::string button = std::string("wndPttButton") + name;
  const std::string icon = std::string("wndPtt") + name;
  const framework::SkinPicture look = framework::LoadSkinPicture(ui, button);
  auto* widget = new game::IconButton(id, look.x, look.y, look.width, look.height, this);
  widget->SetNormalImage(look.bitmap);
  widget->SetPressedImage(framework::LoadSkinPicture(ui, button + "Active").bitmap);
  widget->SetDisabledImage(framework::LoadSkinPicture(ui, button + "Disabled").bitmap);
  widget->SetColorKey(look.colorKey);
  const framework::SkinPicture iconLook = framework::LoadSkinPicture(ui, icon);
  widget->SetIcon(iconLook.bitmap);
  widget->SetPushedIcon(framework::LoadSkinPicture(ui, icon + "Pushed").bitmap);
  widget->SetDisabledIcon(framework::LoadSkinPicture(ui, icon + "Disabled").bitmap);
  // The icon's stored place counts from the pop-up, as the button's does.
  widget->SetIconOffset(iconLook.x - look.x, iconLook.y - look.y);
  widget->SetIconColourKey(iconLook.colorKey);
  widget->SetDisabled(!enabled);
  widget->SetCallback(this, &PushToTalkScreen::OnWidget);
  AddWidget(layer, widget);
}

void PushToTalkScreen::AddCaptionButton(std::int32_t id, const char* name,
                                        std::u16string_view caption) {
  SkinBank& ui = *app_.GetUiSkins();
  const std::string entry = name;
  const framework::SkinPicture look = framework::LoadSkinPicture(ui, entry);
  auto* button = new framework::Button(id, look.x, look.y, look.width, look.height, this);
  button->SetNormalImage(look.bitmap);
  button->SetPressedImage(framework::LoadSkinPicture(ui, entry + "Active").bitmap);
  button->SetDisabledImage(framework::LoadSkinPicture(ui, entry + "Disabled").bitmap);
  button->SetColorKey(look.colorKey);
  button->SetBitmapFont(app_.FindFont("Button"));
  button->SetPressedBitmapFont(app_.FindFont("ButtonPushed"));
  button->SetDisabledBitmapFont(app_.FindFont("ButtonDisabled"));
  button->SetTextFormat(platform::DT_CENTER | platform::DT_VCENTER);
  button->SetText(caption);
  button->SetCallback(this, &PushToTalkScreen::OnWidget);
  AddWidget(kButtonLayer, button);
}

framework::LRESULT PushToTalkScreen::OnMessage(framework::Application* app, std::uint32_t message,
                                               framework::WPARAM wParam, framework::LPARAM lParam,
                                               std::int32_t* handled) {
  *handled = 0;
  // The table screen stays the session's listener: the pop-up does not show itself as a
  // screen.
  if (message == framework::MSG_SHOW) {
    *handled = 1;
    return 0;
  }
  if (message == framework::MSG_TIMER) {
    OnClock(static_cast<std::uint32_t>(wParam));
    *handled = 1;
    return 0;
  }
  return OnScreenEvent(app, message, wParam, lParam, handled);
}

int PushToTalkScreen::Draw(Canvas* canvas) {
  canvas->BeginUpdate(nullptr, nullptr);
  // The wash is blended over the whole 320 x 240 screen, not just the pop-up. Drawn again on its
  // own it would whiten the table further, so a repaint has to start with the table; see
  // RequestRepaint.
  canvas->FillRect(0, 0, 319, 239, kWash, kWash, kWashOpacity);
  Form::Draw(canvas);
  canvas->EndUpdate(nullptr);
  return 1;
}

void PushToTalkScreen::ShowBusy(bool busy) {
  // These three need an idle recorder, and STOP is their opposite. BACK is left out and stays
  // usable while sound runs.
  for (std::int32_t id : {kPlayId, kRecordId, kSendId}) FindWidget(id)->SetDisabled(busy);
  FindWidget(kStopId)->SetDisabled(!busy);
}

void PushToTalkScreen::SetStatus(const char* entry) {
  static_cast<framework::Picture*>(FindWidget(kStatusId))
      ->SetBitmap(framework::LoadSkinPicture(*app_.GetUiSkins(), entry).bitmap);
}

// Seconds with two digits, then tenths.
void PushToTalkScreen::ShowTime(std::int32_t tenths) {
  timeShown_ = tenths;
  // 27 tenths read "02:7", and a full recording of 30 reads "03:0".
  static_cast<framework::Label*>(FindWidget(kTimeId))
      ->SetText(platform::Format(u"%.2d:%d", tenths / 10, tenths % 10));
}

// The whole screen, the table under the pop-up included, is drawn again.
void PushToTalkScreen::RequestRepaint() { framework::PostAppMessage(platform::WM_PAINT, 0, 0); }

void PushToTalkScreen::OnRecord() {
  if (recorder_->GetState() != PTT_IDLE) return;
  app_.PlayEffect(game::SFX_CLICK);
  // Without a start the buttons, the status and the time stay as they were.
  if (recorder_->StartRecording()) {
    ShowTime(0);
    ShowBusy(true);
    SetStatus("wndPttStatusRecord");
    framework::StartWidgetTimer(this, kRecordTimer, kClockPeriodMs);
  }
  RequestRepaint();
}

void PushToTalkScreen::OnPlay() {
  if (recorder_->GetState() != PTT_IDLE) return;
  app_.PlayEffect(game::SFX_CLICK);
  if (recorder_->StartPlayback()) {
    ShowTime(0);
    ShowBusy(true);
    SetStatus("wndPttStatusPlay");
    framework::StartWidgetTimer(this, kPlayTimer, kClockPeriodMs);
  } else {
    ShowBusy(false);
  }
  RequestRepaint();
}

void PushToTalkScreen::OnStop() {
  // The worker can have ended the sound since the last tick. STOP then does nothing, and the next
  // tick of OnClock puts the buttons right.
  const std::int32_t state = recorder_->GetState();
  if (state == PTT_IDLE) return;
  // The time is not touched here, so the label keeps the value of the last tick.
  ShowBusy(false);
  SetStatus("wndPttStatusStop");
  app_.PlayEffect(game::SFX_CLICK);
  if (state == PTT_RECORDING) {
    framework::StopWidgetTimer(this, kRecordTimer);
    recorder_->StopRecording();
  } else {
    framework::StopWidgetTimer(this, kPlayTimer);
    recorder_->StopPlayback();
  }
  RequestRepaint();
}

void PushToTalkScreen::OnClock(std::uint32_t timer) {
  if (timer != kPlayTimer && timer != kRecordTimer) return;
  // The worker returns the recorder to idle on its own thread without telling the screen; this
  // poll is how the screen learns of it.
  if (recorder_->GetState() == PTT_IDLE) {
    // The message ended or the buffer is full.
    framework::StopWidgetTimer(this, timer);
    ShowBusy(false);
    // Shows the full length, as the last tick may have come a little earlier: 33,075 recorded
    // bytes give 30 tenths.
    ShowTime(recorder_->GetRecordedTenths());
    SetStatus("wndPttStatusStop");
    RequestRepaint();
    return;
  }
  ShowTime(timer == kPlayTimer ? recorder_->GetPlayTenths() : recorder_->GetRecordTenths());
  Canvas* canvas = framework::GetAppCanvas();
  // The label already holds the new time and shows it at the next repaint.
  if (canvas == nullptr) return;
  canvas->BeginUpdate(nullptr, nullptr);
  // The box goes first, because it covers the previous digits before the label draws the new ones.
  // Drawing these widgets alone spares the table and the wash a redraw on each tick.
  for (std::int32_t id : {kTimerBoxId, kTimeId, kStatusId}) FindWidget(id)->Draw(canvas);
  canvas->EndUpdate(nullptr);
}

// To the whole table: exactly the recorded bytes.
void PushToTalkScreen::OnSend() {
  app_.PlayEffect(game::SFX_CLICK);
  if (online::GameNetClient* client = online::AppNetClient()) {
    // The buffer is read here without the recorder's lock, which is why ShowBusy has to keep SEND
    // disabled while sound runs.
    client->SendVoiceMessage(0, recorder_->GetBuffer(), recorder_->GetRecordedBytes());
  }
  EndModal(kSentResult);
}

void PushToTalkScreen::OnBack() {
  app_.PlayEffect(game::SFX_CLICK);
  // A recording or playback may still run at this point; the recorder ends it when the screen is
  // destroyed.
  EndModal(kBackResult);
}

std::uint8_t PushToTalkScreen::OnWidget(void* screen, framework::Application*,
                                        framework::Widget* widget, std::uint16_t code) {
  if (code != framework::NOTIFY_CLICKED) return 0;
  // This is the this pointer that the two button makers gave to SetCallback.
  auto* self = static_cast<PushToTalkScreen*>(screen);
  switch (widget->GetId()) {
    case kRecordId:
      self->OnRecord();
      return 1;
    case kPlayId:
      self->OnPlay();
      return 1;
    case kStopId:
      self->OnStop();
      return 1;
    case kSendId:
      self->OnSend();
      return 1;
    case kBackId:
      self->OnBack();
      return 1;
    default:
      return 0;
  }
}

}  // namespace social
