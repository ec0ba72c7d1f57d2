/*
 * Signs the user in to the club as a guest or with a typed name and password, and leads on to the
 * lobby. A button tap enters through OnControl, and RunLogin repeats AttemptLogin until it ends in
 * something other than a retry. An attempt blocks in modal wait boxes while packets and connection
 * events arrive as callbacks; phase_ says which answer is awaited, and the callback ends waitBox_
 * with a result that the blocked code then acts on. Finish turns the outcome into a modal result
 * or a change of screen.
 */
#include "online/login_screen.h"

#include "framework/app/application.h"
#include "framework/ui/button.h"
#include "framework/ui/check_box.h"
#include "framework/ui/label.h"
#include "framework/ui/messages.h"
#include "framework/ui/on_screen_keyboard.h"
#include "framework/ui/skin_picture.h"
#include "framework/ui/widget_support.h"
#include "game/app.h"
#include "game/glow_edit.h"
#include "game/message_box_dialog.h"
#include "game/screen_title.h"
#include "game/sound_effect_ids.h"
#include "online/app_session.h"
#include "online/field_readers.h"
#include "online/game_net_client.h"
#include "online/packet.h"
#include "online/protocol.h"
#include "online/lobby_screen.h"
#include "online/text_cut.h"
#include "online/update_downloader.h"
#include "platform/resources.h"
#include "platform/text_codec.h"
#include "table/caption_button.h"
#include "table/skin_lookup.h"

namespace online {
namespace {

// Ids of widgets that are only built here and not looked up again; the ids that other methods
// search for come from the class.
constexpr std::int32_t kBackgroundId = 1;
constexpr std::int32_t kTitleId = 2;
constexpr std::int32_t kTitleBarId = 16;
constexpr std::int32_t kUserNameLabelId = 4;
constexpr std::int32_t kPasswordLabelId = 5;

// Resource numbers for platform::LoadString.
constexpr int kOwnVersionString = 3;
constexpr int kLoginVersionString = 4;
constexpr int kPlatformString = 5;
constexpr int kConnectingString = 6;
constexpr int kConnectedString = 8;
constexpr int kNotAvailableString = 9;
constexpr int kRefusedString = 20;
constexpr int kWarningString = 47;
constexpr std::int32_t kClientCode = 11;
// Applied to the UTF-8 form of the text, not to what was typed: 50 characters of two bytes each
// already make 100 bytes, so the entry's own limit of 50 does not replace this one.
constexpr std::size_t kMaxLoginText = 80;
constexpr std::size_t kMaxPromoText = 259;
// Counted in char16_t units, the terminator included.
constexpr std::size_t kDeviceIdCapacity = 90;

constexpr const char* kNotAvailablePicture = "wndConnectionProgressRed1";
constexpr std::u16string_view kPromoWaitText = u"Waiting for Dravel";

// Both entries share this column and size; only their y differs.
constexpr std::int32_t kEntryX = 124;
constexpr std::int32_t kEntryWidth = 143;
constexpr std::int32_t kEntryHeight = 15;
constexpr std::int32_t kMaxEntryLength = 50;
constexpr Colour kEntryText = 0x21437C;
constexpr Colour kEntrySelectionText = 0xB4E6E6;
constexpr Colour kEntrySelectionBack = 0x64A082;
constexpr std::int32_t kKeyboardX = 49;
constexpr std::int32_t kKeyboardY = 131;
constexpr unsigned kCentred = 5;

constexpr table::CaptionButtonLook kGuestLook{"wndLoginGuest", "wndLoginGuestPushed",
                                              "wndLoginGuest"};
constexpr table::CaptionButtonLook kBackLook{"wndAllButton2_1", "wndAllButton2_1Pushed"};
// NEXT is the one of these three buttons that EnableLoginButtons greys out, so it gets a separate
// disabled picture.
constexpr table::CaptionButtonLook kNextLook{"wndAllButton2_2", "wndAllButton2_2Pushed",
                                             "wndAllButton2_1Disabled"};

// Converts first and cuts afterwards, so the limit holds for the bytes that are sent.
std::string NarrowLoginText(std::u16string_view text) {
  return CutUtf8(platform::Utf16ToUtf8(text), kMaxLoginText);
}

}  // namespace

// The version is kept as a string resource and read as a number, so that it can be compared with
// latestVersion_ when the login is accepted.
std::int32_t OwnVersion() {
  return TextAsInt(platform::Utf16ToUtf8(platform::LoadString(kOwnVersionString)));
}

// A parent makes the screen modal, which later decides how Finish leaves it. The controls must
// exist before the entries are filled, and the button state is worked out last because it depends
// on the filled text.
LoginScreen::LoginScreen(game::App& app, framework::Form* parent)
    : ScreenBase(kScreenId, 0, 0, 320, 240, parent), app_(app), modal_(parent != nullptr) {
  AddControls();
  game::Settings& settings = app_.GetSettings();
  // The guest flag still tells of the previous login here, so it has to be read before it is
  // cleared below. After a guest login the entries stay empty even if REMEMBER ME is set.
  if (settings.IsRememberMe() && !settings.IsGuest()) {
    UserNameEdit()->SetText(settings.GetNickname());
    PasswordEdit()->SetText(settings.GetPassword());
  }
  settings.SetGuest(false);
  EnableLoginButtons();
}

LoginScreen::~LoginScreen() = default;

void LoginScreen::AddControls() {
  SkinBank* skins = app_.GetUiSkins();
  game::AddScreenTitle(*this, app_, {kBackgroundId, kTitleBarId, kTitleId}, u"Login");

  auto* warning = new framework::Label(kWarningId, 61, 158, 196, 30, this);
  warning->SetBitmapFont(app_.FindFont("Warning"));
  warning->SetFormat(kCentred);
  warning->SetText(platform::LoadString(kWarningString));
  AddWidget(3, warning);

  framework::Button* guest =
      table::MakeCaptionButtonAtSkin(kGuestId, this, skins, kGuestLook, u"GUEST");
  guest->SetCallback(this, &LoginScreen::OnControl);
  AddWidget(2, guest);

  AddEntries();

  // The same plate serves all three states of the text button; only the font changes when it is
  // pressed or disabled.
  const framework::SkinPicture plate = framework::LoadSkinPicture(*skins, "wndMainMenuButton");
  auto* rememberText = new framework::Button(kRememberTextId, 144, 115, 90, 15, this);
  rememberText->SetNormalImage(plate.bitmap);
  rememberText->SetPressedImage(plate.bitmap);
  rememberText->SetDisabledImage(plate.bitmap);
  rememberText->SetColorKey(plate.colorKey);
  rememberText->SetBitmapFont(app_.FindFont("ToolbarNormal"));
  rememberText->SetPressedBitmapFont(app_.FindFont("ToolbarPushed"));
  rememberText->SetDisabledBitmapFont(app_.FindFont("ToolbarDisabled"));
  rememberText->SetText(u"REMEMBER  ME");
  rememberText->SetTextFormat(0);
  rememberText->SetCallback(this, &LoginScreen::OnControl);
  AddWidget(2, rememberText);

  // The skin supplies the position and size of the box as well as its picture, so moving it is a
  // matter of the skin and not of this code.
  const table::SkinPlace box = table::PlaceOf(skins, "wndLoginRememberMeCheckBox");
  auto* remember = new framework::CheckBox(kRememberBoxId, box.x, box.y, box.width, box.height, this);
  remember->SetNormalImage(box.bitmap);
  // A disabled box still shows where it is.
  remember->SetDisabledImage(box.bitmap);
  remember->SetPressedImage(table::PlaceOf(skins, "wndLoginRememberMeCheckBoxActive").bitmap);
  remember->SetChecked(app_.GetSettings().IsRememberMe());
  remember->SetCallback(this, &LoginScreen::OnControl);
  AddWidget(7, remember);

  framework::Button* back = table::MakeCaptionButtonAtSkin(kBackId, this, skins, kBackLook, u"BACK");
  back->SetCallback(this, &LoginScreen::OnControl);
  AddWidget(2, back);
  framework::Button* next = table::MakeCaptionButtonAtSkin(kNextId, this, skins, kNextLook, u"NEXT");
  next->SetCallback(this, &LoginScreen::OnControl);
  AddWidget(2, next);

  AddKeyboard();
}

// Builds the two label and entry pairs from one table, so a change to the look applies to both.
// Each label sits 4 pixels below the top of its entry (69 against 65, 92 against 88) to line up
// with the text.
void LoginScreen::AddEntries() {
  struct Entry {
    std::int32_t labelId;
    const char16_t* label;
    std::int32_t labelY;
    std::int32_t editId;
    std::int32_t editY;
    std::uint32_t style;
  };
  const Entry entries[] = {
      {kUserNameLabelId, u"USERNAME", 69, kUserNameId, 65, 0},
      {kPasswordLabelId, u"PASSWORD", 92, kPasswordId, 88, framework::EDIT_PASSWORD},
  };
  for (const Entry& entry : entries) {
    auto* label = new framework::Label(entry.labelId, 53, entry.labelY, 70, 15, this);
    label->SetBitmapFont(app_.FindFont("ToolbarNormal"));
    label->SetText(entry.label);
    AddWidget(6, label);

    auto* edit = new game::GlowEdit(entry.editId, kEntryX, entry.editY, kEntryWidth, kEntryHeight,
                                    entry.style, this);
    edit->CreateFont(u"Arial", 12, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    edit->SetMaxLength(kMaxEntryLength);
    edit->SetTextColor(kEntryText);
    edit->SetSelectionTextColor(kEntrySelectionText);
    edit->SetSelectionBackColor(kEntrySelectionBack);
    edit->SetHorizontalMargins(2, 2);
    if (entry.editId == kUserNameId) edit->SetVerticalMargins(1, 1);
    edit->SetCallback(this, &LoginScreen::OnControl);
    AddWidget(3, edit);
  }
}

// Builds the on-screen keyboard and its close button, both hidden until a tap on an entry calls
// ShowKeyboard. The keyboard takes its size from its normal picture, and the mask's colour key is
// handed over separately from the one used for drawing.
void LoginScreen::AddKeyboard() {
  SkinBank& skins = *app_.GetUiSkins();
  const framework::SkinPicture normal = framework::LoadSkinPicture(skins, "wndKeyboardNormal");
  const framework::SkinPicture mask = framework::LoadSkinPicture(skins, "wndKeyboardMask");
  const framework::KeyboardLayouts layouts{
      normal.bitmap, skins.GetSkinBitmap("wndKeyboardNormalActive"),
      skins.GetSkinBitmap("wndKeyboardCapsLock"), skins.GetSkinBitmap("wndKeyboardCapsLockActive"),
      mask.bitmap};
  auto* keyboard = new framework::OnScreenKeyboard(kKeyboardId, kKeyboardX, kKeyboardY,
                                                   normal.width, normal.height, layouts,
                                                   static_cast<Colour>(mask.colorKey), this);
  keyboard->SetColorKey(normal.colorKey);
  keyboard->SetVisible(false);
  AddWidget(4, keyboard);

  const framework::SkinPicture close = framework::LoadSkinPicture(skins, "wndKeyboardClose");
  // Placed flush against the keyboard's right edge: x is 49 plus the picture's width, so it
  // follows a skin with a wider keyboard.
  auto* closeButton = new framework::Button(kKeyboardCloseId, kKeyboardX + normal.width,
                                            kKeyboardY, close.width, close.height, this);
  closeButton->SetNormalImage(close.bitmap);
  closeButton->SetPressedImage(skins.GetSkinBitmap("wndKeyboardCloseActive"));
  closeButton->SetColorKey(close.colorKey);
  closeButton->SetCallback(this, &LoginScreen::OnControl);
  closeButton->SetVisible(false);
  AddWidget(4, closeButton);
}

// The cast is unchecked: the widget with this id must stay a GlowEdit, and AddControls must have
// run. The same holds for the two lookups below.
game::GlowEdit* LoginScreen::UserNameEdit() const {
  return static_cast<game::GlowEdit*>(FindWidget(kUserNameId));
}

game::GlowEdit* LoginScreen::PasswordEdit() const {
  return static_cast<game::GlowEdit*>(FindWidget(kPasswordId));
}

framework::CheckBox* LoginScreen::RememberBox() const {
  return static_cast<framework::CheckBox*>(FindWidget(kRememberBoxId));
}

void LoginScreen::Redraw() { framework::SendAppMessage(platform::WM_PAINT, 0, 0); }

// NEXT and both parts of REMEMBER ME need a name and a password; with a name alone all three stay
// disabled. GUEST is left out because it needs neither entry. Runs again on each change of an
// entry's text.
void LoginScreen::EnableLoginButtons() {
  const bool filled = !UserNameEdit()->GetText().empty() && !PasswordEdit()->GetText().empty();
  for (const std::int32_t id : {kNextId, kRememberTextId, kRememberBoxId}) {
    static_cast<framework::Widget*>(FindWidget(id))->SetDisabled(!filled);
  }
}

// The keyboard and its close button change together, and the warning does the opposite.
void LoginScreen::ShowKeyboard(bool show) {
  FindWidget(kKeyboardId)->SetVisible(show);
  FindWidget(kKeyboardCloseId)->SetVisible(show);
  // The warning lies under the keyboard and would stick out beside it.
  FindWidget(kWarningId)->SetVisible(!show);
}

void LoginScreen::FocusOutEdits() {
  for (game::GlowEdit* edit : {UserNameEdit(), PasswordEdit()}) {
    framework::SendUiMessage(edit, framework::MSG_FOCUS_OUT, 0, 0, nullptr);
  }
}

// Takes the focus from the other entry first, so the two do not hold it at once; typed characters
// go to whichever entry has it.
void LoginScreen::FocusEdit(game::GlowEdit* edit, game::GlowEdit* other) {
  framework::SendUiMessage(other, framework::MSG_FOCUS_OUT, 0, 0, nullptr);
  framework::SendUiMessage(edit, framework::MSG_FOCUS_IN, 0, 0, nullptr);
}

// The shared callback of the controls built here; the first argument is the screen pointer given
// to SetCallback. Returns 0 for a notification it does not use.
std::uint8_t LoginScreen::OnControl(void* screen, framework::Application*,
                                    framework::Widget* control, std::uint16_t code) {
  auto* self = static_cast<LoginScreen*>(screen);
  const std::int32_t id = control->GetId();
  // The entries come before the click test because they also report changed text, which that test
  // would drop.
  if (id == kUserNameId || id == kPasswordId) {
    self->OnEditNotify(id, code);
    return 1;
  }
  if (code != framework::NOTIFY_CLICKED) return 0;
  switch (id) {
    case kGuestId:
      // The whole login runs inside this call, wait boxes included, and the screen may already be
      // retired when it returns. Nothing here may use self afterwards.
      return static_cast<std::uint8_t>(self->LoginAsGuest());
    case kNextId:
      return static_cast<std::uint8_t>(self->LoginWithAccount());
    case kRememberTextId:
    case kRememberBoxId:
      self->OnRememberMeTap(id);
      return 1;
    case kBackId:
      self->OnLoginBack();
      return 1;
    case kKeyboardCloseId:
      self->OnKeyboardClose();
      return 1;
    default:
      return 0;
  }
}

// A tap on an entry opens the keyboard and moves the focus there; a change of text only brings the
// buttons up to date.
void LoginScreen::OnEditNotify(std::int32_t id, std::uint16_t code) {
  if (code == framework::NOTIFY_CLICKED) {
    ShowKeyboard(true);
    game::GlowEdit* edit = id == kUserNameId ? UserNameEdit() : PasswordEdit();
    FocusEdit(edit, id == kUserNameId ? PasswordEdit() : UserNameEdit());
    Redraw();
    framework::FlushInput();
  } else if (code == framework::NOTIFY_CHANGED) {
    EnableLoginButtons();
    Redraw();
  }
}

framework::LRESULT LoginScreen::OnMessage(framework::Application* app, std::uint32_t message,
                                          framework::WPARAM wParam, framework::LPARAM lParam,
                                          std::int32_t* handled) {
  return OnLoginScreenEvent(app, message, wParam, lParam, handled);
}

// Takes the up and down keys and typed characters for the entries and passes everything else to
// the base screen. Handled messages set *handled and return 0.
framework::LRESULT LoginScreen::OnLoginScreenEvent(framework::Application* app,
                                                   std::uint32_t message, framework::WPARAM wParam,
                                                   framework::LPARAM lParam,
                                                   std::int32_t* handled) {
  game::GlowEdit* user = UserNameEdit();
  game::GlowEdit* password = PasswordEdit();
  if (message == platform::WM_KEYDOWN &&
      (wParam == platform::VK_UP || wParam == platform::VK_DOWN)) {
    // With two entries, up and down do the same: they swap the focus. If neither has it, the user
    // name gets it.
    if (user->HasFocus()) {
      FocusEdit(password, user);
    } else {
      FocusEdit(user, password);
    }
    Redraw();
    *handled = 1;
    return 0;
  }
  const bool character = message == platform::WM_CHAR || message == framework::MSG_CHAR;
  // If both entries are disabled, the character goes on to the base screen. Otherwise it is used
  // up here, with its sound, even when no entry has the focus.
  if (character && (!user->IsDisabled() || !password->IsDisabled())) {
    // A WM_CHAR puts the on-screen keyboard away, while the framework's own MSG_CHAR leaves it
    // open.
    if (message == platform::WM_CHAR) ShowKeyboard(false);
    app_.PlayEffectToEnd(game::SFX_KEYPRESS);
    game::GlowEdit* focused = user->HasFocus() ? user : password->HasFocus() ? password : nullptr;
    if (focused != nullptr) {
      // Both kinds of character reach the entry as MSG_CHAR.
      framework::SendUiMessage(focused, framework::MSG_CHAR, wParam, lParam, nullptr);
    }
    Redraw();
    *handled = 1;
    return 0;
  }
  return OnScreenEvent(app, message, wParam, lParam, handled);
}

void LoginScreen::OnKeyboardClose() {
  app_.PlayEffect(game::SFX_CLICK);
  ShowKeyboard(false);
  Redraw();
}

// Only a tap on the text flips the box in this method; for the box itself there is just the sound
// and the loss of focus. The setting is not touched yet: StartSession or OnLoginBack reads the box
// later.
void LoginScreen::OnRememberMeTap(std::int32_t id) {
  app_.PlayEffect(game::SFX_CLICK);
  FocusOutEdits();
  if (id == kRememberTextId) {
    framework::CheckBox* box = RememberBox();
    box->SetChecked(!box->IsChecked());
    framework::RedrawOnDisplay(box);
  }
}

void LoginScreen::OnLoginBack() {
  app_.PlayEffect(game::SFX_CLICK);
  FocusOutEdits();
  app_.GetSettings().SetRememberMe(RememberBox()->IsChecked());
  Finish(Outcome::kLeave);
}

// Leaves the screen for good; callers must not use it afterwards. A modal screen only reports 1
// for a login and 2 for any other outcome, and its opener decides what comes next. Otherwise the
// next screen is chosen here.
void LoginScreen::Finish(Outcome outcome) {
  // The installer runs: the game makes way for the new version.
  if (outcome == Outcome::kQuit) framework::RequestQuit();
  if (modal_) {
    EndModal(outcome == Outcome::kLoggedIn ? 1 : 2);
    return;
  }
  if (outcome == Outcome::kQuit) {
    Close();
  } else if (outcome == Outcome::kLoggedIn) {
    // StartSession has normally made the lobby already; this covers the case where there is none.
    if (app_.GetLobby() == nullptr) app_.SetLobby(std::make_unique<LobbyScreen>(app_));
    app_.GetLobby()->Show();
  } else {
    Close();
    app_.ShowMainMenu();
  }
  // This runs inside one of the screen's own button callbacks, so the screen is handed to the app
  // as the very last step.
  app_.RetireScreen(this);
}

// ---- Logging in ----

std::int32_t LoginScreen::LoginAsGuest() {
  RunLogin(true);
  return 1;
}

std::int32_t LoginScreen::LoginWithAccount() {
  RunLogin(false);
  return 1;
}

// RETRY in a failure box starts a complete new attempt, with a new lobby and the entries read
// again. The leftovers are cleared before Finish, because the screen may be gone after it; kStay
// keeps the screen open for another try.
void LoginScreen::RunLogin(bool guest) {
  Outcome outcome = Outcome::kRetry;
  while (outcome == Outcome::kRetry) outcome = AttemptLogin(guest);
  ForgetAttempt();
  if (outcome != Outcome::kStay) Finish(outcome);
}

// Drops the plain copy of the password once the attempt is over, whatever its outcome, along with
// the downloader.
void LoginScreen::ForgetAttempt() {
  pendingPassword_.clear();
  phase_ = Phase::kNone;
  downloader_.reset();
}

// Prepares everything a login needs and sends it off. Returns false if the login could not be
// started; the club's answer comes later through OnNetMessage or OnConnectionEvent.
bool LoginScreen::StartSession(bool guest) {
  app_.PlayEffect(game::SFX_CLICK);
  FocusOutEdits();
  ShowKeyboard(false);

  GameNetClient* session = EnsureAppSession(app_, this);
  // The listener is set before the connection is opened, so that even an early failure is reported
  // to this screen.
  session->SetListener(this);
  session->Open(app_.GetSettings().GetNetConfig());

  game::Settings& settings = app_.GetSettings();
  guest_ = guest;
  settings.SetGuest(guest);
  std::string user;
  std::string password;
  if (guest) {
    // A guest sends no user name, only the guest password from the settings.
    password = NarrowLoginText(settings.GetGuestPassword());
  } else {
    user = NarrowLoginText(UserNameEdit()->GetText());
    // Kept uncut for RememberAcceptedPassword; only the copy that is sent is shortened.
    pendingPassword_ = PasswordEdit()->GetText();
    password = NarrowLoginText(pendingPassword_);
    settings.SetUserName(UserNameEdit()->GetText());
    // The password is kept only once the club has accepted it, and only if asked to.
    settings.SetPassword(u"");
    settings.SetRememberMe(RememberBox()->IsChecked());
    settings.LoadSaveSettings(game::SETTINGS_SAVE);
  }

  // Two steps on purpose: in a single call the new lobby would be constructed while the app still
  // held the old one.
  app_.SetLobby(nullptr);
  app_.SetLobby(std::make_unique<LobbyScreen>(app_));

  // Zero-filled, so the conversion below finds a terminator even if nothing is written.
  char16_t deviceId[kDeviceIdCapacity] = {};
  framework::GetDeviceSerialNumber(deviceId, kDeviceIdCapacity);
  return session->Login(user, password, platform::Utf16ToUtf8(deviceId), kClientCode,
                        platform::Utf16ToUtf8(platform::LoadString(kLoginVersionString)),
                        platform::Utf16ToUtf8(platform::LoadString(kPlatformString)));
}

// Undoes StartSession. It also removes the wait box, so ConnectionNotAvailable can open its own
// box under the same dialog id.
void LoginScreen::EndSession() {
  EndAppSession(app_);
  waitBox_.reset();
  app_.SetLobby(nullptr);
}

GameNetClient* LoginScreen::Session() const { return AppNetClient(); }

// Shows a failure and blocks until the user answers; the result is the button pressed. Unlike
// waitBox_, the box is local, so network callbacks cannot end it.
std::int32_t LoginScreen::RunFailureBox(std::int32_t dialogId, std::int32_t buttonSet,
                                        std::u16string_view text, bool animated) {
  game::MessageBoxDialog box(dialogId, buttonSet, this);
  box.SetText(text);
  // The red connection animation stands still: the connection is gone.
  if (animated) {
    box.ShowRedProgress();
    box.StopProgress();
  } else {
    box.SetPicture(kNotAvailablePicture);
  }
  return box.DoModal();
}

// Only RETRY asks for another attempt; any other way of closing the box leaves the user on this
// screen. The caller has already ended the session.
LoginScreen::Outcome LoginScreen::ConnectionNotAvailable(bool animated) {
  const std::int32_t answer = RunFailureBox(kWaitDialogId, game::kButtonsRetryCancel,
                                            platform::LoadString(kNotAvailableString), animated);
  return answer == game::IDRETRY ? Outcome::kRetry : Outcome::kStay;
}

// Blocks in DoModal until the user cancels or a callback calls EndModal with a result. The phase
// is set before the wait, so that the callbacks recognise the answer, and cleared after it:
// waitBox_ still exists then, and a late answer must not end it a second time.
std::int32_t LoginScreen::RunWaitBox(std::u16string_view text, Phase phase) {
  waitBox_ = std::make_unique<game::MessageBoxDialog>(kWaitDialogId, game::kButtonsCancel, this);
  waitBox_->SetText(text);
  if (phase == Phase::kLogin) waitBox_->ShowRedProgress();
  phase_ = phase;
  const std::int32_t result = waitBox_->DoModal();
  phase_ = Phase::kNone;
  return result;
}

// One complete try, from opening the session to the promotion text. Only kRetry makes RunLogin
// call it again.
LoginScreen::Outcome LoginScreen::AttemptLogin(bool guest) {
  if (!StartSession(guest)) {
    EndSession();
    return ConnectionNotAvailable(false);
  }
  const std::int32_t result = RunWaitBox(platform::LoadString(kConnectingString), Phase::kLogin);
  switch (result) {
    case kLoginLost:
      EndSession();
      return ConnectionNotAvailable(true);
    // The user gave up the wait, so no failure box is shown.
    case kLoginCancelled:
      EndSession();
      return Outcome::kStay;
    // Unlike the three other endings of this switch, this one does not end the session before
    // going on.
    case kLoginNewerVersion:
      return OfferUpdate();
    case kLoginRefused:
      // A refusal offers only OK, since repeating the same name and password at once would not
      // help.
      RunFailureBox(kNoticeDialogId, game::kButtonsOk, platform::LoadString(kRefusedString), true);
      EndSession();
      return Outcome::kStay;
    default:
      break;
  }
  // Lost or refused while the promotion text was awaited is no login either.
  const std::int32_t promo = WaitForPromo();
  // Only these two undo the login. A wait that ended without a promotion, or was cancelled, still
  // counts as logged in.
  if (promo == kLoginLost || promo == kLoginRefused) {
    EndSession();
    return ConnectionNotAvailable(true);
  }
  waitBox_.reset();
  return Outcome::kLoggedIn;
}

// Asks for the promotion, waits for it and shows it in a box with OK. The result of the wait is
// passed on, so AttemptLogin can tell a lost connection from a missing promotion.
std::int32_t LoginScreen::WaitForPromo() {
  if (GameNetClient* session = Session()) session->RequestPromo(1);
  waitBox_.reset();
  const std::int32_t result = RunWaitBox(kPromoWaitText, Phase::kPromo);
  // promoText_ is filled only together with kPromoArrived, so any other result must return before
  // the box.
  if (result != kPromoArrived) return result;
  game::MessageBoxDialog box(kNoticeDialogId, game::kButtonsOk, this);
  box.SetText(promoText_);
  box.DoModal();
  return result;
}

// StartSession saved an empty password before the login, so returning early here leaves none
// stored. Called only after the club has accepted the login, which keeps a mistyped password out
// of the settings.
void LoginScreen::RememberAcceptedPassword() {
  if (guest_) return;
  game::Settings& settings = app_.GetSettings();
  if (!settings.IsRememberMe()) return;
  settings.SetPassword(pendingPassword_);
  settings.LoadSaveSettings(game::SETTINGS_SAVE);
}

// ---- The club's answers ----

std::int32_t LoginScreen::OnNetMessage(NetSession* session, const Packet& packet) {
  return OnLoginMessage(session, packet);
}

std::int32_t LoginScreen::OnConnectionEvent(NetSession* session, std::int32_t status) {
  return OnLoginConnectionEvent(session, status);
}

// Takes an answer only while its own phase is being waited for and the wait box exists. Anything
// else, such as a promotion that arrives after the wait was cancelled, falls through to the base
// screen.
std::int32_t LoginScreen::OnLoginMessage(NetSession* session, const Packet& packet) {
  const ChunkList& body = packet.GetBody();
  switch (packet.GetType()) {
    case PACKET_LOGIN_REPLY:
      // A 1 in the first field means accepted. Any other value is left to the base screen, and a
      // refusal reaches this screen as a connection event instead.
      if (phase_ == Phase::kLogin && waitBox_ != nullptr && FieldInt(body, 0) == 1) {
        waitBox_->SetText(platform::LoadString(kConnectedString));
        waitBox_->StopProgress();
        waitBox_->ShowGreenProgress();
        Redraw();
        KeepAnnouncement(packet);
        RememberAcceptedPassword();
        // With own version 5 and latest 6 the result is kLoginNewerVersion; with 6 and 6 it is
        // kLoginAccepted. The password has been stored by now in either case, so it is kept even
        // if an update follows.
        waitBox_->EndModal(OwnVersion() < latestVersion_ ? kLoginNewerVersion : kLoginAccepted);
        Redraw();
        return 1;
      }
      break;
    case PACKET_UPDATE_CHUNK:
      if (phase_ == Phase::kDownload && waitBox_ != nullptr) {
        OnUpdateChunk(packet);
        return 1;
      }
      break;
    case PACKET_PROMOTION:
      if (phase_ == Phase::kPromo && waitBox_ != nullptr) {
        // A first field of 0 means there is no promotion; otherwise the text is in field 2. It is
        // cut after the conversion, so the limit counts UTF-16 text and not the bytes received.
        if (FieldInt(body, 0) != 0) {
          promoText_ = CutText(platform::Utf8ToUtf16(FieldText(body, 2)), kMaxPromoText);
          waitBox_->EndModal(kPromoArrived);
        } else {
          waitBox_->EndModal(kNoPromo);
        }
        return 1;
      }
      break;
    default:
      break;
  }
  return ScreenBase::OnNetMessage(session, packet);
}

// Translates a connection failure into the result of the open wait, whichever phase it is in.
// Without a wait, or for a status not listed, it returns 0 and changes nothing.
std::int32_t LoginScreen::OnLoginConnectionEvent(NetSession*, std::int32_t status) {
  if (waitBox_ == nullptr || phase_ == Phase::kNone) return 0;
  std::int32_t result = 0;
  switch (status) {
    case platform::kNetLoginRefused:
      result = kLoginRefused;
      break;
    case platform::kNetConnectionLost:
    case platform::kNetCouldNotConnect:
    case kNetStatusLostOutsideTable:
      result = kLoginLost;
      break;
    default:
      return 0;
  }
  waitBox_->StopProgress();
  // The box object outlives its modal loop: after a refusal the notice opens while waitBox_ still
  // exists, so it is hidden here to keep it from standing behind the notice.
  waitBox_->SetVisible(false);
  waitBox_->EndModal(result);
  return 1;
}

}  // namespace online
