/*
 * Builds a modal pop-up from skin entries and ends it with the id of the button clicked. Image,
 * label and animation sit under fixed ids, and the later calls find the label and animation again
 * through those ids instead of stored pointers. Buttons report to OnSkinButton, which calls
 * EndModal. A bound hardware key takes the same path, since OnMessage passes it to its button as
 * Enter.
 */
#include "framework/ui/skin_dialog.h"

#include "framework/app/application.h"
#include "framework/ui/animation.h"
#include "framework/ui/button.h"
#include "framework/ui/label.h"
#include "framework/ui/messages.h"
#include "framework/ui/picture.h"
#include "framework/ui/skin_picture.h"

namespace framework {

SkinDialog::SkinDialog(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width,
                       std::int32_t height, std::int32_t style, Form* parent)
    : PopupForm(id, x, y, width, height, parent), style_(style) {}

SkinDialog::~SkinDialog() {
  if (Animation* animation = FindAnimation(); animation != nullptr && animation->IsRunning()) {
    animation->Stop();
  }
}

Animation* SkinDialog::FindAnimation() const {
  // Gives null both when no widget has the id and when the one found is of another type, so
  // callers need a single check.
  return dynamic_cast<Animation*>(FindWidget(kAnimationId));
}

Label* SkinDialog::FindLabel() const { return dynamic_cast<Label*>(FindWidget(kLabelId)); }

void SkinDialog::DeleteWidget(std::int32_t id) {
  // The widget is taken out of the dialog before it is deleted, so the dialog is not left holding
  // a dead pointer.
  if (Widget* widget = FindWidget(id)) delete RemoveWidget(widget);
}

void SkinDialog::AddSkinImage(std::int32_t x, std::int32_t y, SkinBank& bank,
                              const std::string& name) {
  const SkinPicture skin = LoadSkinPicture(bank, name);
  auto* picture = new Picture(kImageId, x, y, skin.width, skin.height, skin.bitmap, this);
  picture->SetColorKey(skin.colorKey);
  // Unlike the animation, an earlier image is not removed: a second call adds another picture
  // under the same id.
  AddWidget(kImageLayer, picture);
}

void SkinDialog::AddSkinAnimation(std::int32_t x, std::int32_t y, SkinBank& bank,
                                  std::uint32_t interval,
                                  std::initializer_list<const char*> names) {
  // The old animation goes first, so the fixed id stays unique. This happens for an empty list
  // too, which then leaves the dialog without an animation.
  DeleteWidget(kAnimationId);
  Animation* animation = nullptr;
  for (const char* name : names) {
    const SkinPicture skin = LoadSkinPicture(bank, name);
    // The first entry sets the size and colour key for the whole animation; later entries add just
    // their bitmap.
    if (animation == nullptr) {
      animation = new Animation(kAnimationId, x, y, skin.width, skin.height, this);
      animation->SetColorKey(skin.colorKey);
    }
    animation->AddFrame(skin.bitmap);
  }
  if (animation == nullptr) return;
  animation->SetInterval(interval);
  AddWidget(kAnimationLayer, animation);
}

bool SkinDialog::StartAnimation() {
  Animation* animation = FindAnimation();
  return animation != nullptr && animation->Start();
}

bool SkinDialog::StopAnimation() {
  Animation* animation = FindAnimation();
  return animation != nullptr && animation->Stop();
}

void SkinDialog::RemoveAnimation() { DeleteWidget(kAnimationId); }

void SkinDialog::SetSkinLabel(std::int32_t x, std::int32_t y, std::int32_t width,
                              std::int32_t height, std::u16string_view text, Colour colour,
                              unsigned format) {
  Label* label = FindLabel();
  // An existing label is reused, so repeated calls do not stack labels under one id.
  if (label != nullptr) {
    label->SetRect(BoxRect(x, y, width, height));
  } else {
    label = new Label(kLabelId, x, y, width, height, this);
    AddWidget(kLabelLayer, label);
  }
  label->SetText(text);
  label->SetTextColor(colour);
  label->SetFormat(format);
}

void SkinDialog::SetLabelText(std::u16string_view text, std::int32_t colour, std::int32_t format) {
  Label* label = FindLabel();
  if (label == nullptr) return;
  label->SetText(text);
  if (colour != -1) label->SetTextColor(static_cast<Colour>(colour));
  if (format != -1) label->SetFormat(static_cast<unsigned>(format));
}

std::uint8_t SkinDialog::OnSkinButton(void* dialog, Application*, Widget* button,
                                      std::uint16_t code) {
  // The void pointer must have been made from a SkinDialog pointer, as AddSkinButton does with
  // this; the cast back relies on it.
  if (code == NOTIFY_CLICKED) static_cast<SkinDialog*>(dialog)->EndModal(button->GetId());
  return 1;
}

void SkinDialog::AddSkinButton(std::int32_t id, std::int32_t x, std::int32_t y, SkinBank& bank,
                               const std::string& normal, const std::string& pushed,
                               std::uint32_t keyCode) {
  if (keyCode != 0) {
    // The check comes before anything is loaded or created, so a key that is taken leaves the
    // dialog unchanged.
    if (keyMap_.count(keyCode) != 0) return;
    keyMap_[keyCode] = id;
  }
  const SkinPicture skin = LoadSkinPicture(bank, normal);
  Bitmap* pushedImage = bank.GetSkinBitmap(pushed);
  auto* button = new Button(id, x, y, skin.width, skin.height, this);
  button->SetNormalImage(skin.bitmap);
  button->SetPressedImage(pushedImage);
  // One picture serves both the pressed and the focused state, and the normal entry alone decides
  // the button's size and colour key.
  button->SetFocusedImage(pushedImage);
  button->SetColorKey(skin.colorKey);
  button->SetCallback(this, &SkinDialog::OnSkinButton);
  AddWidget(kButtonLayer, button);
}

LRESULT SkinDialog::OnMessage(Application*, std::uint32_t message, WPARAM wParam, LPARAM lParam,
                              std::int32_t* handled) {
  if (message != platform::WM_KEYDOWN && message != platform::WM_KEYUP) return 0;
  const auto bound = keyMap_.find(static_cast<std::uint32_t>(wParam));
  if (bound == keyMap_.end()) return 0;
  *handled = 1;
  // The key already counts as handled here, so a bound key is swallowed even if its button has
  // been removed.
  Widget* button = FindWidget(bound->second);
  if (button == nullptr) return 0;
  std::int32_t flag = 0;
  // The button sees Enter in place of the bound key. If key code 112 is bound to button 5, its
  // WM_KEYDOWN and WM_KEYUP both reach button 5 with VK_RETURN. The button's own handled flag is
  // dropped.
  return SendWidgetMessage(button, message, platform::VK_RETURN, lParam, &flag);
}

}  // namespace framework
