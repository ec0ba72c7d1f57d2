/*
 * Turns pen input over a picture of keys into characters for the current screen. A child hot spot
 * covering the whole keyboard supplies the mask colour that was hit and reports through
 * OnKeyNotify, which stores it in pressedColour_; the lift looks the colour up in keyMap_ and
 * either sends the character or switches the state. state_ selects the characters and the pictures
 * alike, so it is changed through SetState, which rebuilds the map. Draw reads both pressedColour_
 * and state_, so the handlers call Redraw after changing them.
 */
#include "framework/ui/on_screen_keyboard.h"

#include "framework/app/application.h"
#include "framework/ui/color_mask_hot_spot.h"
#include "framework/ui/messages.h"
#include "framework/ui/widget_support.h"
#include "graphics/canvas.h"

namespace framework {
namespace {

constexpr std::int32_t kKeysId = 1;
constexpr std::uint32_t kKeysLayer = 1;

// The colour has to equal the mask's pixels exactly, since keyMap_ is searched for equal values
// and a near shade finds no key.
struct Key {
  Colour colour;
  char16_t plain;
  char16_t shifted;
};

// Every key of the mask, with what it types in lower case and with Shift or Caps Lock.
constexpr Key kKeys[] = {
    {0x0000F8, u'1', u'!'},  {0x0000E8, u'2', u'@'},  {0x0000D8, u'3', u'#'},
    {0x0000C8, u'4', u'$'},  {0x0000B8, u'5', u'%'},  {0x0000A8, u'6', u'^'},
    {0x0000A0, u'7', u'&'},  {0x000090, u'8', u'*'},  {0x000080, u'9', u'('},
    {0x000070, u'0', u')'},  {0x000060, u'-', u'_'},  {0x000050, kKeyBackspace, kKeyDelete},
    {0x00FCF8, u'`', u'~'},  {0x00F0F0, u'q', u'Q'},  {0x00E0E0, u'w', u'W'},
    {0x00D0D0, u'e', u'E'},  {0x00C0C0, u'r', u'R'},  {0x00ACA8, u't', u'T'},
    {0x00A0A0, u'y', u'Y'},  {0x009090, u'u', u'U'},  {0x007878, u'i', u'I'},
    {0x006868, u'o', u'O'},  {0x005C58, u'p', u'P'},  {0x004440, u'[', u'{'},
    {0x003C38, u']', u'}'},  {kCapsLockKeyColour, kKeyCapsLock, kKeyCapsLock},
    {0xF00000, u'a', u'A'},  {0xD00000, u's', u'S'},  {0xC80000, u'd', u'D'},
    {0xB80000, u'f', u'F'},  {0xA80000, u'g', u'G'},  {0x980000, u'h', u'H'},
    {0x800000, u'j', u'J'},  {0x700000, u'k', u'K'},  {0x600000, u'l', u'L'},
    {0x480000, u';', u':'},  {0x380000, u'\'', u'"'}, {kShiftKeyColour, kKeyShift, kKeyShift},
    {0x00F000, u'z', u'Z'},  {0x00E000, u'x', u'X'},  {0x00D000, u'c', u'C'},
    {0x00C000, u'v', u'V'},  {0x00B400, u'b', u'B'},  {0x00A400, u'n', u'N'},
    {0x009400, u'm', u'M'},  {0x008400, u',', u'<'},  {0x006C00, u'.', u'>'},
    {0x005C00, u'/', u'?'},  {0x004400, u'=', u'+'},  {0xF800F8, u'\\', u'|'},
    {0xC800C8, u' ', u' '},  {0x900090, kKeyCaretLeft, kKeyCaretLeft},
    {0x600060, kKeyCaretRight, kKeyCaretRight},
};

// With both on, Shift and Caps Lock cancel out, so kCapsLockShift gives the plain characters. The
// whole table switches at once: Caps Lock alone also turns 1 into ! and Backspace into Delete.
constexpr bool ShowsCapitals(OnScreenKeyboard::State state) {
  return state == OnScreenKeyboard::kShift || state == OnScreenKeyboard::kCapsLock;
}
constexpr bool ShiftOn(OnScreenKeyboard::State state) {
  return state == OnScreenKeyboard::kShift || state == OnScreenKeyboard::kCapsLockShift;
}
constexpr bool CapsLockOn(OnScreenKeyboard::State state) {
  return state == OnScreenKeyboard::kCapsLock || state == OnScreenKeyboard::kCapsLockShift;
}
// Each state key flips its own bit of the state and leaves the other alone.
constexpr OnScreenKeyboard::State Toggled(OnScreenKeyboard::State state, std::int32_t bit) {
  // kShift is 1 and kCapsLock is 2, so Shift under Caps Lock gives 2 ^ 1 = 3, and flipping it
  // again returns 3 ^ 1 = 2.
  return static_cast<OnScreenKeyboard::State>(state ^ bit);
}

}  // namespace

OnScreenKeyboard::OnScreenKeyboard(std::int32_t id, std::int32_t x, std::int32_t y,
                                   std::int32_t width, std::int32_t height,
                                   const KeyboardLayouts& layouts, Colour maskBackground,
                                   UiObject* parent)
    : Container(id, BoxRect(x, y, width, height), nullptr, parent), layouts_(layouts) {
  // The child's rectangle starts at 0, 0 because it is relative to the keyboard, not to the
  // keyboard's parent.
  keys_ = new ColorMaskHotSpot(kKeysId, BoxRect(0, 0, width, height), layouts_.mask,
                               maskBackground, this);
  keys_->SetCallback(this, &OnScreenKeyboard::OnKeyNotify);
  AddChild(kKeysLayer, keys_);
  // CharacterOf needs a filled map even if the state never changes.
  BuildKeyMap();
}

void OnScreenKeyboard::BuildKeyMap() {
  const bool upper = ShowsCapitals(state_);
  keyMap_.clear();
  for (const Key& key : kKeys) keyMap_[key.colour] = upper ? key.shifted : key.plain;
}

char16_t OnScreenKeyboard::CharacterOf(Colour maskColour) const {
  const auto found = keyMap_.find(maskColour);
  return found != keyMap_.end() ? found->second : 0;
}

void OnScreenKeyboard::SetState(State state) {
  state_ = state;
  BuildKeyMap();
}

std::uint8_t OnScreenKeyboard::OnKeyNotify(void* keyboard, Application*, Widget* hotSpot,
                                           std::uint16_t code) {
  // A static callback has no this, so the object comes back as the pointer handed to SetCallback.
  // The cast of hotSpot below holds because keys_ is the widget that was given this callback.
  auto* self = static_cast<OnScreenKeyboard*>(keyboard);
  switch (code) {
    case NOTIFY_CLICKED:
    case NOTIFY_PEN_MOVE:
      // Nothing is typed yet. Each move replaces the colour, so sliding from q to w before lifting
      // types w.
      self->pressedColour_ = static_cast<ColorMaskHotSpot*>(hotSpot)->GetHitColor();
      self->Redraw();
      return 1;
    case NOTIFY_PEN_UP:
      self->OnKeyLifted();
      return 1;
    default:
      return 0;
  }
}

void OnScreenKeyboard::OnKeyLifted() {
  // A lift with no key recorded types nothing, as when the focus was lost in between.
  if (pressedColour_ != -1) {
    // Looked up before the state can change, so the character matches the layout that was showing:
    // in kShift the q key sends Q, and only then does the state fall back to kLower.
    const char16_t character = CharacterOf(static_cast<Colour>(pressedColour_));
    if (character == kKeyShift) {
      SetState(Toggled(state_, kShift));
    } else if (character == kKeyCapsLock) {
      SetState(Toggled(state_, kCapsLock));
    } else {
      SendAppMessage(MSG_CHAR, character, 1);
      // Shift holds for one character only.
      if (ShiftOn(state_)) SetState(Toggled(state_, kShift));
    }
  }
  // Cleared before the redraw, or the key would stay drawn as pressed.
  pressedColour_ = -1;
  Redraw();
}

void OnScreenKeyboard::Redraw() { RedrawOnDisplay(this); }

int OnScreenKeyboard::Draw(Canvas* canvas) {
  if (!IsOnScreen(*this)) return 0;
  const int width = GetWidth();
  const int height = GetHeight();
  if (width <= 0 || height <= 0) return 0;
  const bool upper = ShowsCapitals(state_);
  Bitmap* layout = upper ? layouts_.capitals : layouts_.normal;
  Bitmap* pressed = upper ? layouts_.capitalsPressed : layouts_.normalPressed;

  // The parts are put together off screen so that colorKey_ and opacity_ apply once, to the
  // finished picture.
  Canvas composed(width, height);
  if (layout != nullptr) composed.DrawBitmap(0, 0, width, height, layout, 0, 0, kNoDrawKey, 100, ROT_NONE);
  if (layouts_.mask != nullptr) {
    // Each of these steps takes a pressed picture through the mask for a single key colour. The
    // state keys come first and the key under the pen last, over the others.
    if (ShiftOn(state_) && layouts_.capitalsPressed != nullptr) {
      composed.DrawBitmapMasked(0, 0, width, height, layouts_.capitalsPressed, 0, 0,
                                layouts_.mask, kShiftKeyColour);
    }
    if (CapsLockOn(state_) && layouts_.normalPressed != nullptr) {
      composed.DrawBitmapMasked(0, 0, width, height, layouts_.normalPressed, 0, 0,
                                layouts_.mask, kCapsLockKeyColour);
    }
    if (pressedColour_ != -1 && pressed != nullptr) {
      composed.DrawBitmapMasked(0, 0, width, height, pressed, 0, 0, layouts_.mask,
                                static_cast<Colour>(pressedColour_));
    }
  }
  const POINT at = AbsolutePosition(*this);
  canvas->BeginUpdate(nullptr, nullptr);
  canvas->DrawBitmap(at.x, at.y, width, height, composed.GetBitmap(), 0, 0, colorKey_, opacity_,
                     ROT_NONE);
  canvas->EndUpdate(nullptr);
  return 1;
}

LRESULT OnScreenKeyboard::OnMessage(Application*, std::uint32_t message, WPARAM, LPARAM,
                                    std::int32_t*) {
  // Only the pressed key is forgotten; Shift and Caps Lock outlast the loss of focus.
  if (message == MSG_FOCUS_OUT) pressedColour_ = -1;
  if (message == MSG_FOCUS_IN || message == MSG_FOCUS_OUT) Redraw();
  return 0;
}

}  // namespace framework
