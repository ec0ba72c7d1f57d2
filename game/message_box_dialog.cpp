/*
 * Runs a small modal box at a fixed place, with a centred text over a glow panel and buttons
 * picked by a set code. The constructor places the box and its panel, SetText stores the text and
 * prepares the label, and the show message applies the font, lays out the text again and adds the
 * buttons. The text area, textBox_, is shared state: the progress methods move it and LayOutText
 * reads it. A button's result code is also its widget id, and its click is passed on to the base
 * dialog.
 */
#include "game/message_box_dialog.h"

#include "framework/app/application.h"
#include "framework/ui/button.h"
#include "framework/ui/label.h"
#include "framework/ui/messages.h"
#include "framework/ui/skin_picture.h"
#include "game/game_shell.h"
#include "game/glow_picture.h"
#include "game/message_lines.h"
#include "game/sound_effect_ids.h"
#include "graphics/bitmap_font.h"

namespace game {

namespace {

constexpr std::int32_t kBoxX = 45;
constexpr std::int32_t kBoxY = 71;
constexpr std::int32_t kBoxWidth = 230;
constexpr std::int32_t kBoxHeight = 90;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr Colour kTextColour = 128;
// Centred both ways, on one line.
constexpr unsigned kCentred = 5;
constexpr std::int32_t kButtonWidth = 90;
constexpr std::int32_t kButtonHeight = 12;
constexpr std::uint32_t kProgressInterval = 150;

// Between the lines of a paragraph: half a glyph height, rounded up.
int LineGap(int glyphHeight) { return (glyphHeight + 1) / 2; }

// The positions fit buttons 90 wide in a box 230 wide. A pair at 25 and 115 touches in the middle
// and leaves 25 on either side, since 115 + 90 = 205; a single button sits at (230 - 90) / 2 = 70.
struct ButtonPlace {
  std::int32_t code;
  std::int32_t x;
};

// The buttons of a set, left to right; an unknown set has none.
std::vector<ButtonPlace> ButtonsOfSet(std::int32_t buttonSet) {
  switch (buttonSet) {
    case kButtonsYesNo:
      return {{IDYES, 25}, {IDNO, 115}};
    case kButtonsOkCancel:
      return {{IDOK, 25}, {IDCANCEL, 115}};
    case kButtonsRetryCancel:
      return {{IDRETRY, 25}, {IDCANCEL, 115}};
    case kButtonsOk:
      return {{IDOK, 70}};
    case kButtonsCancel:
      return {{IDCANCEL, 70}};
    default:
      return {};
  }
}

const char16_t* CaptionOf(std::int32_t code) {
  switch (code) {
    case IDOK:
      return u"OK";
    case IDCANCEL:
      return u"CANCEL";
    case IDRETRY:
      return u"RETRY";
    case IDYES:
      return u"YES";
    case IDNO:
      return u"NO";
    default:
      return u"";
  }
}

// Null when there is no game shell. The callers check for this and leave out their pictures, so
// the box still works with text and buttons.
SkinBank* UiSkins() {
  GameShell* shell = GetGameShell();
  return shell != nullptr ? shell->GetUiSkins() : nullptr;
}

SkinBank* BackgroundSkins() {
  GameShell* shell = GetGameShell();
  return shell != nullptr ? shell->GetBackgroundSkins() : nullptr;
}

const BitmapFont* FontNamed(const char* name) {
  GameShell* shell = GetGameShell();
  return shell != nullptr ? shell->FindFont(name) : nullptr;
}

constexpr const char* kRedFrames[4] = {"wndConnectionProgressRed1", "wndConnectionProgressRed2",
                                       "wndConnectionProgressRed3", "wndConnectionProgressRed4"};
constexpr const char* kGreenFrames[4] = {
    "wndConnectionProgressGreen1", "wndConnectionProgressGreen2", "wndConnectionProgressGreen3",
    "wndConnectionProgressGreen4"};

}  // namespace

// The button set is passed to the base as the dialog's style, and AddButtonsOfSet gets it back
// through GetStyle when the box is shown.
MessageBoxDialog::MessageBoxDialog(std::int32_t dialogId, std::int32_t buttonSet,
                                   framework::Form* parent)
    : SkinDialog(dialogId, 0, 0, 2, 2, buttonSet, parent) {
  SetBounds(kBoxX, kBoxY, kBoxWidth, kBoxHeight);
  SetBackdropOpacity(10);
  SkinBank* backgrounds = BackgroundSkins();
  Bitmap* panel = backgrounds != nullptr ? backgrounds->GetSkinBitmap("wndBackgroundAll") : nullptr;
  AddWidget(kBackgroundLayer,
            new GlowPicture(kBackgroundId, 0, 0, kBoxWidth, kBoxHeight, panel, this));
  fillColor_ = kWhite;
  borderColor_ = kWhite;
}

MessageBoxDialog::~MessageBoxDialog() = default;

// Meant to be called before the box is shown, and it may be called again later to change the text.
// The layout done here uses whatever font the label has at that point; OnShown repeats it with the
// final one.
void MessageBoxDialog::SetText(std::u16string_view text) {
  text_ = text;
  SetSkinLabel(textBox_.x, textBox_.y, textBox_.width, textBox_.height, text_, kTextColour,
               kCentred);
  SetLabelText(text_, -1, kCentred);
  LayOutText();
}

void MessageBoxDialog::SetPicture(const std::string& skinName) {
  SkinBank* skins = UiSkins();
  if (skins != nullptr) AddSkinImage(197, 6, *skins, skinName);
}

void MessageBoxDialog::ShowRedProgress() { ShowProgress(kRedFrames); }

void MessageBoxDialog::ShowGreenProgress() { ShowProgress(kGreenFrames); }

// The parameter is a reference to an array of exactly four names, so another frame count needs a
// change here, in both tables and in the list passed on.
void MessageBoxDialog::ShowProgress(const char* const (&frames)[4]) {
  MoveTextBox(27, 43);
  SkinBank* skins = UiSkins();
  if (skins == nullptr) return;
  AddSkinAnimation(203, 3, *skins, kProgressInterval, {frames[0], frames[1], frames[2], frames[3]});
}

void MessageBoxDialog::StopProgress() {
  // Puts back the starting values of textBox_, a top of 12 and a height of 59.
  MoveTextBox(12, 59);
  StopAnimation();
}

// Changes only the stored area. The label follows at the next LayOutText, so on a box already
// shown the text moves once SetText is called again.
void MessageBoxDialog::MoveTextBox(std::int32_t y, std::int32_t height) {
  textBox_.y = y;
  textBox_.height = height;
}

// The result code becomes the button's id, by which AddButtonsOfSet finds it later. Without a skin
// bank the button has no pictures but keeps its caption, fonts and callback.
void MessageBoxDialog::AddDialogButton(MessageBoxDialog* dialog, std::int32_t resultCode,
                                       std::int32_t x, std::int32_t y) {
  SkinBank* skins = UiSkins();
  auto* button = new framework::Button(resultCode, x, y, kButtonWidth, kButtonHeight, dialog);
  if (skins != nullptr) {
    // Buttons of their own: the menu item's picture is clear where a box button would crop it.
    const framework::SkinPicture normal = framework::LoadSkinPicture(*skins, "wndMessageBoxButton");
    button->SetNormalImage(normal.bitmap);
    button->SetPressedImage(framework::LoadSkinPicture(*skins, "wndMessageBoxButtonPushed").bitmap);
    button->SetColorKey(normal.colorKey);
  }
  button->SetBitmapFont(FontNamed("ToolbarNormal"));
  button->SetPressedBitmapFont(FontNamed("ToolbarPushed"));
  button->SetTextFormat(kCentred);
  button->SetText(CaptionOf(resultCode));
  button->SetCallback(dialog, &MessageBoxDialog::OnButton);
  dialog->AddWidget(kButtonLayer, button);
}

std::uint8_t MessageBoxDialog::OnButton(void* dialog, framework::Application* app,
                                        framework::Widget* button, std::uint16_t code) {
  PlaySoundEffect(SFX_CLICK);
  // The pointer goes back to the type registered in AddDialogButton before it becomes a
  // SkinDialog. With two base classes, a direct cast from void would skip any address adjustment
  // between them.
  return OnSkinButton(static_cast<SkinDialog*>(static_cast<MessageBoxDialog*>(dialog)), app, button,
                      code);
}

framework::LRESULT MessageBoxDialog::OnMessage(framework::Application* app, std::uint32_t message,
                                               framework::WPARAM wParam, framework::LPARAM lParam,
                                               std::int32_t* handled) {
  return OnDialogMessage(app, message, wParam, lParam, handled);
}

// The show message ends here and is not passed to the base. A key goes through the key table and
// then to the base as well, so an Escape press, which has no override here, stores 0 and is left
// to the base. The base's result is returned only if handled is 1 at the end.
framework::LRESULT MessageBoxDialog::OnDialogMessage(framework::Application* app,
                                                     std::uint32_t message,
                                                     framework::WPARAM wParam,
                                                     framework::LPARAM lParam,
                                                     std::int32_t* handled) {
  if (message == framework::MSG_SHOW) {
    OnShown();
    *handled = 1;
    return 1;
  }
  if (message == platform::WM_KEYDOWN || message == platform::WM_KEYUP) {
    DispatchPopupKey(app, static_cast<std::uint32_t>(wParam), message == platform::WM_KEYDOWN,
                     handled);
  }
  const framework::LRESULT result = SkinDialog::OnMessage(app, message, wParam, lParam, handled);
  return *handled == 1 ? result : 0;
}

// The font is set before LayOutText because line breaks and heights are measured with it. A box
// whose text was never set may have no label, and then both steps are skipped.
void MessageBoxDialog::OnShown() {
  if (auto* label = dynamic_cast<framework::Label*>(FindWidget(kLabelId))) {
    label->SetBitmapFont(FontNamed("SmallAvatarDark"));
    label->SetFormat(kCentred);
  }
  LayOutText();
  AddButtonsOfSet();
  PlaySoundEffect(SFX_POPUP);
  StartAnimation();
}

// The text as a paragraph in the middle of the text box: evenly broken lines, close together.
// Without a bitmap font, or when the lines do not fit, the whole box is left to the label.
void MessageBoxDialog::LayOutText() {
  auto* label = dynamic_cast<framework::Label*>(FindWidget(kLabelId));
  if (label == nullptr) return;
  framework::RECT rect{textBox_.x, textBox_.y, textBox_.x + textBox_.width,
                       textBox_.y + textBox_.height};
  // The unbroken text goes in first and stays if no line breaking takes place below.
  label->SetText(text_);
  const BitmapFont* font = label->GetBitmapFont();
  const int glyphHeight =
      font != nullptr && font->GetBitmap() != nullptr ? font->GetBitmap()->GetLogicalHeight() : 0;
  if (glyphHeight > 0) {
    const int gap = LineGap(glyphHeight);
    // Each line needs a glyph height and a gap, plus one gap more for the edge. With glyphs 11
    // high the gap is 6, so a height of 59 allows (59 - 6) / 17 = 3 lines, and the 43 left beside
    // the animation allows 2.
    const int maxLines = (textBox_.height - gap) / (glyphHeight + gap);
    if (auto lines = BreakIntoEvenLines(text_, *font, textBox_.width, maxLines)) {
      // The label spaces its lines evenly over its height: this height leaves the gap.
      const int height = lines->count * glyphHeight + (lines->count + 1) * gap;
      // Centres the block in the area. Three lines of 11 with four gaps of 6 take 57, so in the
      // area at 12 with height 59 the text runs from 12 + 1 = 13 to 70.
      rect.top = textBox_.y + (textBox_.height - height) / 2;
      rect.bottom = rect.top + height;
      label->SetText(lines->text);
    }
  }
  label->SetTextRect(rect);
}

void MessageBoxDialog::AddButtonsOfSet() {
  for (const ButtonPlace& place : ButtonsOfSet(GetStyle())) {
    // Shown again, the box keeps one button per code.
    if (framework::Widget* old = FindWidget(place.code)) delete RemoveWidget(old);
    // The row at 75 with buttons 12 high ends at 87, which leaves 3 pixels to the bottom of the
    // box.
    AddDialogButton(this, place.code, place.x, kButtonY);
  }
}

// Returns only after the box has closed. The text is copied into the box, and it is set before
// DoModal so that the label is ready when the show message arrives.
std::int32_t RunMessageBox(std::int32_t dialogId, std::int32_t buttonSet, framework::Form* parent,
                           std::u16string_view text) {
  MessageBoxDialog box(dialogId, buttonSet, parent);
  box.SetText(text);
  return box.DoModal();
}

}  // namespace game
