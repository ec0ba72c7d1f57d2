/*
 * Builds the options screen from skin entries and turns clicks on its widgets into changes of the
 * settings. The constructor copies chat, voice and picture sharing into working bytes, which
 * OnToggle flips and OnBack writes back, while OnStake writes the stake to the settings straight
 * away. Clicks on the buttons and check boxes arrive at the static OnWidget, which picks the
 * action by widget id. The avatar choice lives in the carousel alone: key presses and
 * notifications are passed to it, and OnBack asks it for the selected index.
 */
#include "game/options_screen.h"

#include <array>
#include <string>

#include "engine/game_table.h"
#include "framework/app/application.h"
#include "framework/ui/button.h"
#include "framework/ui/check_box.h"
#include "framework/ui/label.h"
#include "framework/ui/messages.h"
#include "framework/ui/picture.h"
#include "framework/ui/skin_picture.h"
#include "framework/ui/widget_support.h"
#include "game/app.h"
#include "game/avatar_store.h"
#include "game/glow_picture.h"
#include "game/message_box_dialog.h"
#include "game/screen_title.h"
#include "game/sound_effect_ids.h"
#include "graphics/canvas.h"
#include "graphics/skin_bank.h"
#include "platform/resources.h"

namespace game {
namespace {

// These numbers are compared both with the stake type in the settings and with the hand state's
// game type, so all three must agree.
constexpr int kStakeFixedLimit = 1;
constexpr int kStakeNoLimit = 2;
constexpr int kStakePotLimit = 3;

constexpr int kRestartNotice = 31;
constexpr int kNoticeLength = 100;
constexpr std::int32_t kOnlineStakeOpacity = 50;
constexpr std::int32_t kSecondSeparatorGap = 55;
// Measured from the left edge of the check box, not from its right edge.
constexpr std::int32_t kOptionTextGap = 21;

constexpr unsigned kCentred = platform::DT_CENTER | platform::DT_VCENTER;
// Without DT_CENTER the text keeps to the left, as DT_LEFT is zero.
constexpr unsigned kLeftCentred = platform::DT_VCENTER;

// Ties a stake type to its check box and its two skin entries. Building, lookup and OnStake all
// walk the table below, so a further type needs a row there and a case in OnWidget.
struct StakeChoice {
  int stakeType;
  std::int32_t id;
  const char* entry;
  const char* checkedEntry;
};

constexpr StakeChoice kStakes[] = {
    {kStakeFixedLimit, OptionsScreen::kFixedLimitId, "wndOptionLL", "wndOptionLL_Checked"},
    {kStakeNoLimit, OptionsScreen::kNoLimitId, "wndOptionNL", "wndOptionNL_Checked"},
    {kStakePotLimit, OptionsScreen::kPotLimitId, "wndOptionPL", "wndOptionPL_Checked"},
};

std::u16string RestartNotice() {
  // Zeroed first, so that the text is empty rather than garbage if nothing gets loaded into it.
  std::array<char16_t, kNoticeLength> text{};
  platform::LoadStringInto(kRestartNotice, text.data(), static_cast<int>(text.size()));
  return text.data();
}

}  // namespace

// The stake found here is kept unchanged as the mark that OnBack compares with, since OnStake
// overwrites the one in the settings.
OptionsScreen::OptionsScreen(framework::Form* parent, App& app)
    : ScreenBase(1, 0, 0, 320, 240, parent),
      app_(app),
      stakeAtOpening_(app.GetSettings().GetStakeType()),
      chat_(app.GetSettings().IsChatOn() ? 1 : 0),
      voice_(app.GetSettings().IsVoiceShared() ? 1 : 0),
      picture_(app.GetSettings().IsPictureShared() ? 1 : 0) {
  AddScreenTitle(*this, app_, {kBackgroundId, kTitleBarId, kTitleId}, u"Options");
  AddPanel();
  AddCarousel();
  // Must follow AddCarousel, because it reads the carousel's selection to decide whether REMOVE
  // starts disabled.
  AddButtons();
  AddOptionRow(kChatBoxId, kChatTextId, "wndOptionCheckBox1", u"CHAT", 3, 5, chat_ != 0);
  AddOptionRow(kPictureBoxId, kPictureTextId, "wndOptionCheckBox2", u"MY PICTURE", 5, 3,
               picture_ != 0);
  AddOptionRow(kVoiceBoxId, kVoiceTextId, "wndOptionCheckBox3", u"SHARE VOICE", 6, 6, voice_ != 0);
  AddStakeChoices();
}

OptionsScreen::~OptionsScreen() = default;

void OptionsScreen::AddPanel() {
  SkinBank& ui = *app_.GetUiSkins();
  const framework::SkinPicture separator = framework::LoadSkinPicture(ui, "wndOptionSeparator");
  AddWidget(2, new GlowPicture(kPanelId, 49, 38, 222, 177, separator.bitmap, this));
  AddWidget(5, new framework::Picture(kSeparatorId, separator.x, separator.y, separator.width,
                                      separator.height, separator.bitmap, this));
  // The same skin entry drawn again lower down: with the first line at y 80, say, this one lies at
  // 135.
  AddWidget(
      5, new framework::Picture(kSecondSeparatorId, separator.x, separator.y + kSecondSeparatorGap,
                                separator.width, separator.height, separator.bitmap, this));
}

void OptionsScreen::AddCarousel() {
  SkinBank& ui = *app_.GetUiSkins();
  const framework::SkinPicture box = framework::LoadSkinPicture(ui, "wndOptionAvatarBox");
  // The screen hands itself over twice, as the form the carousel belongs to and as the listener
  // told of each new choice through EnableRemoveButton.
  carousel_ =
      new AvatarCarousel(kCarouselId, framework::BoxRect(box.x, box.y, box.width, box.height), this,
                         *app_.GetAvatarStore(), app_.GetSettings().GetAvatarIndex(), this);
  carousel_->SetFrame(ui, "wndOptionAvatarBox");
  carousel_->AddScrollButton(ui, "wndOptionAvatarLeft", "wndOptionAvatarLeft",
                             "wndOptionAvatarLeftActive", true);
  carousel_->AddScrollButton(ui, "wndOptionAvatarRight", "wndOptionAvatarRight",
                             "wndOptionAvatarRightActive", false);
  std::array<SlotPosition, AvatarCarousel::kSlotCount> slots{};
  for (int i = 0; i < AvatarCarousel::kSlotCount; ++i) {
    // The entries count from 1 and the slots from 0, so slot 0 takes wndOptionAvatarFrame1. Only
    // the position of each entry is used here, not its bitmap.
    const framework::SkinPicture slot =
        framework::LoadSkinPicture(ui, "wndOptionAvatarFrame" + std::to_string(i + 1));
    slots[i] = {slot.x, slot.y};
  }
  carousel_->SetSlotPositions(slots);
  AddWidget(3, carousel_);
}

void OptionsScreen::AddButtons() {
  SkinBank& ui = *app_.GetUiSkins();
  struct Look {
    std::int32_t id;
    const char* normal;
    const char* pushed;
    // Null for a button without a disabled picture (BACK and BROWSE); the loop then sets none.
    const char* disabled;
    std::u16string_view caption;
    std::uint32_t layer;
  };
  const Look looks[] = {
      {kBackId, "wndAllButton1_1", "wndAllButton1_1Pushed", nullptr, u"BACK", 6},
      {kRemoveId, "wndOptionButton2", "wndOptionButton2Pushed", "wndOptionButton2Disable",
       u"REMOVE", 7},
      {kDownloadId, "wndOptionButton1", "wndOptionButton1Pushed", "wndOptionButton1Disable",
       u"DOWNLOAD", 7},
      {kBrowseId, "wndOptionButton3", "wndOptionButton3Pushed", nullptr, u"BROWSE", 7},
  };
  for (const Look& look : looks) {
    const framework::SkinPicture normal = framework::LoadSkinPicture(ui, look.normal);
    auto* button =
        new framework::Button(look.id, normal.x, normal.y, normal.width, normal.height, this);
    button->SetNormalImage(normal.bitmap);
    button->SetPressedImage(framework::LoadSkinPicture(ui, look.pushed).bitmap);
    if (look.disabled != nullptr)
      button->SetDisabledImage(framework::LoadSkinPicture(ui, look.disabled).bitmap);
    if (look.id == kBackId) button->SetColorKey(normal.colorKey);
    button->SetBitmapFont(app_.FindFont("Button"));
    button->SetPressedBitmapFont(app_.FindFont("ButtonPushed"));
    if (look.id != kBackId) button->SetDisabledBitmapFont(app_.FindFont("ButtonDisabled"));
    if (look.id == kDownloadId) button->SetHorizontalMargins(1, 0);
    button->SetTextFormat(kCentred);
    button->SetText(look.caption);
    button->SetCallback(this, &OptionsScreen::OnWidget);
    AddWidget(look.layer, button);
  }
  // Indexes below the count are the built-in avatars, which cannot be removed: with a count of 8,
  // index 7 would disable the button and index 8 leave it enabled. This has to come after the
  // loop, as the button must exist to be found. Later changes arrive through EnableRemoveButton.
  if (carousel_->GetSelectedIndex() < BUILTIN_AVATAR_COUNT)
    FindWidget(kRemoveId)->SetDisabled(true);
}

// A check box and, beside it, its caption as a text button of widths times the box's width
// that toggles it too.
void OptionsScreen::AddOptionRow(std::int32_t boxId, std::int32_t textId, const char* entry,
                                 std::u16string_view caption, int widths, std::uint32_t boxLayer,
                                 bool ticked) {
  SkinBank& ui = *app_.GetUiSkins();
  const framework::SkinPicture box = framework::LoadSkinPicture(ui, entry);
  auto* checkBox = new framework::CheckBox(boxId, box.x, box.y, box.width, box.height, this);
  checkBox->SetNormalImage(box.bitmap);
  // The pressed look is found by name, so every entry passed in needs a twin ending in "Pushed",
  // such as wndOptionCheckBox1Pushed.
  checkBox->SetPressedImage(framework::LoadSkinPicture(ui, std::string(entry) + "Pushed").bitmap);
  checkBox->SetChecked(ticked);
  checkBox->SetCallback(this, &OptionsScreen::OnWidget);
  AddWidget(boxLayer, checkBox);

  const framework::SkinPicture plate = framework::LoadSkinPicture(ui, "wndMainMenuButton");
  // For a box 16 wide at x 60, the CHAT caption with widths 3 would start at 81 and be 48 wide.
  auto* text = new framework::Button(textId, box.x + kOptionTextGap, box.y, widths * box.width,
                                     box.height, this);
  text->SetNormalImage(plate.bitmap);
  text->SetPressedImage(plate.bitmap);
  text->SetColorKey(plate.colorKey);
  // The plate is see-through: the caption lies on the light panel, so it takes the dark ink.
  text->SetBitmapFont(app_.FindFont("ToolbarNormalDark"));
  text->SetPressedBitmapFont(app_.FindFont("ToolbarPushedDark"));
  text->SetTextFormat(kLeftCentred);
  text->SetText(caption);
  text->SetCallback(this, &OptionsScreen::OnWidget);
  AddWidget(6, text);
}

void OptionsScreen::AddStakeChoices() {
  SkinBank& ui = *app_.GetUiSkins();
  // Read once, so that the stake shown, the pictures and the disabled state of all three boxes
  // rest on the same answer.
  const bool online = OnlineGameRuns();
  // Over an online table the stake that reads as chosen is the table's own.
  const int shownStake =
      online ? app_.GetTableModel()->GetHandState().GetGameType() : stakeAtOpening_;
  for (const StakeChoice& stake : kStakes) {
    const framework::SkinPicture box = framework::LoadSkinPicture(ui, stake.entry);
    Bitmap* checked = framework::LoadSkinPicture(ui, stake.checkedEntry).bitmap;
    auto* checkBox = new framework::CheckBox(stake.id, box.x, box.y, box.width, box.height, this);
    checkBox->SetNormalImage(box.bitmap);
    checkBox->SetPressedImage(checked);
    // The chosen stake shows ticked and cannot be tapped again; online, none can, and the
    // others stay unticked so that the table's stake still reads as the one chosen.
    const bool chosen = stake.stakeType == shownStake;
    // Offline every box gets the ticked picture as its disabled look, because there a box is
    // disabled only when chosen, and OnStake marks a new choice by disabling its box. Online the
    // unchosen boxes are disabled as well and need the plain picture.
    checkBox->SetDisabledImage(chosen || !online ? checked : box.bitmap);
    checkBox->SetChecked(chosen);
    checkBox->SetDisabled(chosen || online);
    if (online) checkBox->SetOpacity(kOnlineStakeOpacity);
    checkBox->SetCallback(this, &OptionsScreen::OnWidget);
    AddWidget(4, checkBox);
  }
  struct Caption {
    std::int32_t id;
    std::int32_t x, y, width, height;
    std::u16string_view text;
    bool centred;
  };
  const Caption captions[] = {
      {kNoLimitLabelId, 68, 121, 55, 25, u"NON LIMITED", true},
      {kFixedLimitLabelId, 145, 132, 45, 15, u"5/10", false},
      {kPotLimitLabelId, 199, 121, 55, 25, u"POT LIMITED", true},
  };
  for (const Caption& caption : captions) {
    auto* label =
        new framework::Label(caption.id, caption.x, caption.y, caption.width, caption.height, this);
    label->SetBitmapFont(app_.FindFont("ToolbarNormalDark"));
    label->SetText(caption.text);
    // The 5/10 label is given no format and keeps the label's default.
    if (caption.centred) label->SetFormat(kCentred);
    AddWidget(5, label);
  }
}

// Null for a type outside the table. OnStake goes through the table's own types and so uses the
// result unchecked. The cast relies on these ids belonging to check boxes only.
framework::CheckBox* OptionsScreen::StakeBox(int stakeType) const {
  for (const StakeChoice& stake : kStakes) {
    if (stake.stakeType == stakeType)
      return static_cast<framework::CheckBox*>(FindWidget(stake.id));
  }
  return nullptr;
}

// Not the opposite of OnlineGameRuns: without a table screen or a table model both are false, and
// then the stored stake is shown and can be changed, and BACK gives no notice.
bool OptionsScreen::StandaloneGameRuns() const {
  return app_.GetTableScreen() != nullptr && app_.GetTableModel() != nullptr &&
         !app_.GetTableModel()->IsOnline();
}

bool OptionsScreen::OnlineGameRuns() const {
  return app_.GetTableScreen() != nullptr && app_.GetTableModel() != nullptr &&
         app_.GetTableModel()->IsOnline();
}

// Despite the name, true disables the button and false enables it. The lookup is checked because
// the carousel exists before AddButtons has made the button.
void OptionsScreen::EnableRemoveButton(bool disable) {
  if (framework::Widget* remove = FindWidget(kRemoveId)) remove->SetDisabled(disable);
  if (Canvas* canvas = framework::GetAppCanvas()) Draw(canvas);
}

framework::LRESULT OptionsScreen::OnMessage(framework::Application* app, std::uint32_t message,
                                            framework::WPARAM wParam, framework::LPARAM lParam,
                                            std::int32_t* handled) {
  *handled = 0;
  // The carousel sees a key press first; only one it leaves unhandled goes on to the common
  // handling below.
  if (message == platform::WM_KEYDOWN) {
    framework::SendWidgetMessage(carousel_, message, wParam, lParam, handled);
    if (*handled != 0) return 0;
  }
  // The release of an arrow key is swallowed, since its press belongs to the carousel; otherwise
  // it would reach OnKey and be dispatched as a key of the screen.
  if (message == platform::WM_KEYUP &&
      (wParam == platform::VK_LEFT || wParam == platform::VK_RIGHT)) {
    *handled = 1;
    return 0;
  }
  // Marked as handled whatever the carousel answers, so notifications never reach OnScreenEvent.
  if (message == framework::MSG_NOTIFY) {
    framework::SendWidgetMessage(carousel_, message, wParam, lParam, handled);
    *handled = 1;
    return 0;
  }
  return OnScreenEvent(app, message, wParam, lParam, handled);
}

// Returns a reference, so that OnToggle can flip the member in place. Any id other than the chat
// and picture boxes yields the voice option, so callers must pass one of the three box ids.
std::uint8_t& OptionsScreen::OptionOf(std::int32_t checkBoxId) {
  if (checkBoxId == kChatBoxId) return chat_;
  if (checkBoxId == kPictureBoxId) return picture_;
  return voice_;
}

// Only the working copy changes; BACK stores it.
void OptionsScreen::OnToggle(std::int32_t checkBoxId) {
  app_.PlayEffect(SFX_CLICK);
  std::uint8_t& option = OptionOf(checkBoxId);
  option = option != 0 ? 0 : 1;
  auto* box = static_cast<framework::CheckBox*>(FindWidget(checkBoxId));
  // Set from the option rather than left to the box, since the tap may have been on the caption,
  // which is a separate button.
  box->SetChecked(option != 0);
  framework::RedrawOnDisplay(box);
}

void OptionsScreen::OnStake(int stakeType) {
  Settings& settings = app_.GetSettings();
  // A tap on the stake already in force does nothing, not even a click sound.
  if (settings.GetStakeType() == stakeType) return;
  app_.PlayEffect(SFX_CLICK);
  Canvas* canvas = framework::GetAppCanvas();
  // The bracket joins the redraws of the three boxes into one update. Without a canvas the boxes
  // still change state and only the drawing is skipped.
  if (canvas != nullptr) canvas->BeginUpdate(nullptr, nullptr);
  for (const StakeChoice& stake : kStakes) {
    framework::CheckBox* box = StakeBox(stake.stakeType);
    const bool chosen = stake.stakeType == stakeType;
    // Going from fixed limit to no limit, this frees box 14 and locks box 15; box 14 is then
    // unticked, and box 16 stays free and unticked.
    box->SetDisabled(chosen);
    if (!chosen) box->SetChecked(false);
    if (canvas != nullptr) box->Draw(canvas);
  }
  if (canvas != nullptr) canvas->EndUpdate(nullptr);
  settings.SetStakeType(stakeType);
}

void OptionsScreen::OnBack() {
  Settings& settings = app_.GetSettings();
  // Compares only the first and last stake: going from 1 to 2 and back to 1 gives no notice. The
  // click sound is played only when no notice is shown.
  if (settings.GetStakeType() != stakeAtOpening_ && StandaloneGameRuns()) {
    RunMessageBox(kNoticeDialogId, kButtonsOk, this, RestartNotice());
  } else {
    app_.PlayEffect(SFX_CLICK);
  }
  settings.SetAvatarIndex(carousel_->GetSelectedIndex());
  settings.SetChatOn(chat_ != 0);
  settings.SetPictureShared(picture_ != 0);
  settings.SetVoiceShared(voice_ != 0);
  // Has to come after the setters, so that what is saved includes the new choices.
  settings.LoadSaveSettings(1);
  EndModal(kBackResult);
}

void OptionsScreen::OnRemove() {
  app_.PlayEffect(SFX_CLICK);
  // The carousel does the removing. No index is kept here that would need correcting, as OnBack
  // asks for the selection only when it stores it.
  framework::SendWidgetMessage(carousel_, MSG_CAROUSEL_DELETE, 0, 0, nullptr);
  framework::RedrawOnDisplay(this);
}

// Takes over the picture screen and runs it modally; a result of 1 means that a picture was added.
// A null screen counts as nothing added, but this screen is still redrawn.
bool OptionsScreen::RefreshCarouselAfter(std::unique_ptr<framework::Form> pictureScreen) {
  const bool added = pictureScreen != nullptr && pictureScreen->DoModal() == 1;
  // Destroyed before the refresh and the redraw, so the picture screen is gone by the time this
  // one is drawn again.
  pictureScreen.reset();
  if (added) framework::SendWidgetMessage(carousel_, MSG_CAROUSEL_REFRESH, 0, 0, nullptr);
  framework::RedrawOnDisplay(this);
  return added;
}

void OptionsScreen::OnBrowse() {
  app_.PlayEffect(SFX_CLICK);
  RefreshCarouselAfter(app_.MakePictureBrowseScreen(*this));
}

void OptionsScreen::OnDownload() {
  app_.PlayEffect(SFX_CLICK);
  // Taps made while the pictures came in are not meant for this screen.
  if (RefreshCarouselAfter(app_.MakePictureDownloadScreen(*this))) framework::FlushInput();
}

// Returns 1 for a click it acted on, and 0 for other notifications and for ids without an action.
std::uint8_t OptionsScreen::OnWidget(void* screen, framework::Application*,
                                     framework::Widget* widget, std::uint16_t code) {
  if (code != framework::NOTIFY_CLICKED) return 0;
  // The class has two bases, so the pointer given to SetCallback must be the OptionsScreen itself;
  // the address of the second base would make this cast wrong.
  auto* self = static_cast<OptionsScreen*>(screen);
  const std::int32_t id = widget->GetId();
  switch (id) {
    case kBackId:
      self->OnBack();
      break;
    case kRemoveId:
      self->OnRemove();
      break;
    case kBrowseId:
      self->OnBrowse();
      break;
    case kDownloadId:
      self->OnDownload();
      break;
    case kChatBoxId:
    case kPictureBoxId:
    case kVoiceBoxId:
      self->OnToggle(id);
      break;
    // Chat goes from 10 to 11 and picture from 12 to 13, but the voice box (25) comes before its
    // caption (26), hence its own branch.
    case kChatTextId:
    case kPictureTextId:
    case kVoiceTextId:
      // The caption stands for the box beside it, whose id is one apart.
      self->OnToggle(id == kVoiceTextId ? kVoiceBoxId : id + 1);
      break;
    case kFixedLimitId:
      self->OnStake(kStakeFixedLimit);
      break;
    case kNoLimitId:
      self->OnStake(kStakeNoLimit);
      break;
    case kPotLimitId:
      self->OnStake(kStakePotLimit);
      break;
    default:
      return 0;
  }
  return 1;
}

}  // namespace game
