/*
 * Shows a small slider dialog on which the user sets a bet amount in cents. The constructor builds
 * the background, the two buttons and the slider with starting numbers; the real limits come from
 * ComputeBetRange when MSG_SHOW arrives. Moving the slider turns DONE on or off. DONE hands the
 * slider's value to the BetAmountTarget and ends the dialog with kDoneResult, while CANCEL ends it
 * with kCancelResult and leaves the target alone. The static callbacks get the box back as a void
 * pointer, so SetCallback must be given this.
 */
#include "table/bet_amount_box.h"

#include <algorithm>

#include "engine/game_table.h"
#include "framework/app/application.h"
#include "framework/ui/button.h"
#include "framework/ui/messages.h"
#include "framework/ui/picture.h"
#include "framework/ui/skin_picture.h"
#include "framework/ui/widget_support.h"
#include "game/amount_slider.h"
#include "game/game_shell.h"
#include "game/sound_effect_ids.h"
#include "graphics/bitmap_font.h"
#include "platform/window.h"
#include "table/amount_text.h"
#include "table/bet_amount_target.h"
#include "table/bet_range.h"
#include "table/popup_widgets.h"
#include "table/skin_amount_slider.h"

namespace table {
namespace {

constexpr const char* kBoxSkin = "wndGBSliderMessageBox";
constexpr const char* kTrackSkin = "wndGBSliderMessageBoxSlider";
constexpr std::uint32_t kBackgroundLayer = 1;
constexpr std::uint32_t kButtonLayer = 3;
constexpr std::uint32_t kSliderLayer = 46;
constexpr std::int32_t kBackgroundOpacity = 70;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::int32_t kButtonY = 43;
constexpr std::int32_t kButtonHeight = 10;
constexpr std::int32_t kSliderX = 3;
constexpr std::int32_t kSliderY = 10;

SliderMessageBox* BoxOf(void* box) { return static_cast<SliderMessageBox*>(box); }

// The caption font is as high as the button, so a centring format would draw nothing: a left
// margin puts the word in the middle of the button's body instead.
void CentreCaption(framework::Button& button, const char16_t* caption) {
  const BitmapFont* font = PopupFont("ToolbarNormal");
  int width = 0;
  // Without a font or a measured width the button keeps the margins it has.
  if (font == nullptr || !font->MeasureText(caption, width)) return;
  // A word 30 wide on a button 50 wide gets a margin of 10; a word wider than the button gets 0
  // instead of a negative margin.
  button.SetHorizontalMargins(std::max(0, (button.GetWidth() - width) / 2), 0);
}

}  // namespace

SliderMessageBox::SliderMessageBox(std::int32_t popupId, std::int32_t style,
                                   framework::Form* parent, const engine::GameTable& table,
                                   BetAmountTarget* target)
    : SkinDialog(popupId, 0, 0, 2, 2, style, parent), table_(table), target_(target) {
  // The base class was given a 2 x 2 size only to start with; the box takes its real size from the
  // skin picture and its place from the skin bank, or 0, 0 when there is no bank.
  const framework::SkinPicture box = PopupSkin(PopupUiSkins(), kBoxSkin);
  int x = 0;
  int y = 0;
  if (SkinBank* skins = PopupUiSkins()) skins->GetSkinPosition(kBoxSkin, x, y);
  SetBounds(x, y, box.width, box.height);
  SetBackdropOpacity(0);
  fillColor_ = kWhite;
  borderColor_ = kWhite;

  auto* background =
      new framework::Picture(kBackgroundId, 0, 0, box.width, box.height, box.bitmap, this);
  background->SetOpacity(kBackgroundOpacity);
  AddWidget(kBackgroundLayer, background);

  done_ = AddCaptionButton(kDoneId, 37, 35, u"DONE");
  done_->SetCallback(this, &SliderMessageBox::OnDone);
  AddCaptionButton(kCancelId, 111, 50, u"CANCEL")->SetCallback(this, &SliderMessageBox::OnCancel);

  slider_ = MakeSkinAmountSlider(kSliderId, kSliderX, kSliderY, this);
  // Starting numbers only; UpdateSliderRange replaces them with cents once a bet range is
  // available. The callback is attached after them, so setting them here cannot reach
  // OnSliderChanged.
  slider_->SetMin(0);
  slider_->SetMax(100);
  slider_->SetValue(50);
  slider_->SetStep(1);
  slider_->SetCallback(this, &SliderMessageBox::OnSliderChanged);
  AddWidget(kSliderLayer, slider_);
}

SliderMessageBox::~SliderMessageBox() = default;

// The track picture doubles as the buttons' face, cut to the button's size.
framework::Button* SliderMessageBox::AddCaptionButton(std::int32_t id, std::int32_t x,
                                                      std::int32_t width,
                                                      const char16_t* caption) {
  const framework::SkinPicture face = PopupSkin(PopupUiSkins(), kTrackSkin);
  auto* button = new framework::Button(id, x, kButtonY, width, kButtonHeight, this);
  // All three states share one face, so only the fonts set below tell a pressed or disabled button
  // from a normal one.
  button->SetNormalImage(face.bitmap);
  button->SetPressedImage(face.bitmap);
  button->SetDisabledImage(face.bitmap);
  button->SetColorKey(face.colorKey);
  button->SetBitmapFont(PopupFont("ToolbarNormal"));
  button->SetPressedBitmapFont(PopupFont("ToolbarPushed"));
  button->SetDisabledBitmapFont(PopupFont("ToolbarDisabled"));
  button->SetText(caption);
  CentreCaption(*button, caption);
  AddWidget(kButtonLayer, button);
  return button;
}

void SliderMessageBox::UpdateSliderRange(bool repaint) {
  // Computed from the table on each call, so the slider follows the current state of the hand and
  // not the one at construction.
  const BetRange range = ComputeBetRange(table_);
  if (!range.available) {
    // With no range to offer, the texts are blanked and the slider is locked. A later call with an
    // available range sets the disabled state again from range.enabled.
    slider_->SetMinText(u" ");
    slider_->SetMaxText(u" ");
    slider_->SetValueText(u" ");
    slider_->SetDisabled(true);
  } else {
    // The limits go in before the value, so the new value never meets the old limits.
    slider_->SetMin(range.minimumCents);
    slider_->SetMax(range.maximumCents);
    slider_->SetValue(range.valueCents);
    slider_->SetStep(kStepCents);
    slider_->SetDisabled(!range.enabled);
    slider_->SetVisible(range.visible);
    // The limits carry a dollar sign and the value does not: 1250 cents reads "$12.50" as a limit
    // and "12.50" as the value.
    slider_->SetMinText(CentsAmountText(range.minimumCents));
    slider_->SetMaxText(CentsAmountText(range.maximumCents));
    slider_->SetValueText(game::CentsText(range.valueCents));
  }
  // Callers that redraw the whole box anyway, as MSG_SHOW does, pass false and save the extra
  // drawing.
  if (repaint) slider_->Redraw(framework::GetAppCanvas());
}

// A bet of zero cannot be confirmed. This must run after each change of the slider's value, since
// DONE does not watch the slider itself.
void SliderMessageBox::EnableDoneForValue() { done_->SetDisabled(slider_->GetValue() == 0); }

std::uint8_t SliderMessageBox::OnSliderChanged(void* box, framework::Application*,
                                               framework::Widget*, std::uint16_t) {
  SliderMessageBox* self = BoxOf(box);
  self->EnableDoneForValue();
  // Only the button is redrawn here, to show its new state at once.
  framework::RedrawOnDisplay(self->done_);
  return 1;
}

std::uint8_t SliderMessageBox::OnDone(void* box, framework::Application*, framework::Widget*,
                                      std::uint16_t) {
  SliderMessageBox* self = BoxOf(box);
  game::PlaySoundEffect(self->table_.IsOnline() ? game::SFX_CLICK : game::SFX_BET);
  // The amount is handed over before EndModal, so it is already in place when the code that opened
  // the dialog sees kDoneResult. A null target is allowed; the dialog then just closes.
  if (self->target_ != nullptr) self->target_->SetPendingAmountCents(self->slider_->GetValue());
  self->EndModal(kDoneResult);
  return 1;
}

std::uint8_t SliderMessageBox::OnCancel(void* box, framework::Application*, framework::Widget*,
                                        std::uint16_t) {
  game::PlaySoundEffect(game::SFX_CLICK);
  BoxOf(box)->EndModal(kCancelResult);
  return 1;
}

framework::LRESULT SliderMessageBox::OnMessage(framework::Application* app, std::uint32_t message,
                                               framework::WPARAM wParam, framework::LPARAM lParam,
                                               std::int32_t* handled) {
  if (message == framework::MSG_SHOW) {
    // The order matters: the range sets the value, the value decides whether DONE is enabled, and
    // only then is the box drawn. Returning here keeps MSG_SHOW from the base class.
    UpdateSliderRange(false);
    EnableDoneForValue();
    framework::RedrawOnDisplay(this);
    *handled = 1;
    return 1;
  }
  if (message == platform::WM_KEYDOWN || message == platform::WM_KEYUP) {
    // Keys go to the popup's key handling first, and the message still continues to SkinDialog
    // below.
    DispatchPopupKey(app, static_cast<std::uint32_t>(wParam), message == platform::WM_KEYDOWN,
                     handled);
  }
  const framework::LRESULT result = SkinDialog::OnMessage(app, message, wParam, lParam, handled);
  // The base result counts only when the message is marked as handled; otherwise the caller gets
  // 0.
  return *handled == 1 ? result : 0;
}

}  // namespace table
