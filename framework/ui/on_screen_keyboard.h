#pragma once
// A keyboard for typing with the pen. It shows one of two layout pictures and tells its keys
// apart by a mask picture in which every key has a colour of its own; the character of the
// key the pen is lifted over goes to the current screen as MSG_CHAR, which hands it to its
// text entry. Shift and Caps Lock only change which characters the keys give.
#include <cstdint>
#include <map>

#include "framework/ui/container.h"
#include "graphics/bitmap.h"

namespace framework {

class ColorMaskHotSpot;

// The characters of the keys that are no printable character.
inline constexpr char16_t kKeyBackspace = 8;
inline constexpr char16_t kKeyDelete = 127;
inline constexpr char16_t kKeyShift = 11;
inline constexpr char16_t kKeyCapsLock = 12;
inline constexpr char16_t kKeyCaretLeft = 31;
inline constexpr char16_t kKeyCaretRight = 30;

// The mask colours of the two state keys, which are also drawn pressed while on.
inline constexpr Colour kShiftKeyColour = 0x00FC00;
inline constexpr Colour kCapsLockKeyColour = 0xF80000;

struct KeyboardLayouts {
  Bitmap* normal = nullptr;
  Bitmap* normalPressed = nullptr;
  Bitmap* capitals = nullptr;
  Bitmap* capitalsPressed = nullptr;
  Bitmap* mask = nullptr;
};

class OnScreenKeyboard : public Container {
 public:
  enum State : std::int32_t { kLower = 0, kShift = 1, kCapsLock = 2, kCapsLockShift = 3 };

  // The pictures belong to their skin bank; the mask has the keyboard's size, and its pixels
  // of the background colour are no key.
  OnScreenKeyboard(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width,
                   std::int32_t height, const KeyboardLayouts& layouts, Colour maskBackground,
                   UiObject* parent);

  int Draw(Canvas* canvas) override;
  LRESULT OnMessage(Application* app, std::uint32_t message, WPARAM wParam, LPARAM lParam,
                    std::int32_t* handled) override;

  // The key colour of the finished keyboard, -1 for none.
  void SetColorKey(std::int32_t colour) { colorKey_ = colour; }

  State GetState() const { return state_; }
  // The character of a mask colour in the present state; 0 for no key.
  char16_t CharacterOf(Colour maskColour) const;

 private:
  static std::uint8_t OnKeyNotify(void* keyboard, Application* app, Widget* hotSpot,
                                  std::uint16_t code);
  void OnKeyLifted();
  void SetState(State state);
  void BuildKeyMap();
  void Redraw();

  KeyboardLayouts layouts_;
  std::int32_t colorKey_ = -1;
  std::int32_t opacity_ = 100;
  State state_ = kLower;
  std::map<Colour, char16_t> keyMap_;
  std::int32_t pressedColour_ = -1;
  ColorMaskHotSpot* keys_ = nullptr;
};

}  // namespace framework
