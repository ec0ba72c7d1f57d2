#pragma once
// The table screens' text buttons: a skin picture for each state, the button fonts and a
// centred caption.
#include <cstdint>
#include <string_view>

class SkinBank;

namespace framework {
class Button;
class UiObject;
}  // namespace framework

namespace table {

struct CaptionButtonLook {
  const char* normal;
  const char* pushed;
  const char* disabled = nullptr;  // no disabled picture or font when null
};

// A button of the normal picture's size at (x, y); missing pictures or fonts leave the button
// without them. The caller adds it to a layer and sets its callback.
framework::Button* MakeCaptionButton(std::int32_t id, framework::UiObject* parent, SkinBank* skins,
                                     const CaptionButtonLook& look, std::u16string_view caption,
                                     std::int32_t x, std::int32_t y);
// The same at the normal picture's stored position.
framework::Button* MakeCaptionButtonAtSkin(std::int32_t id, framework::UiObject* parent,
                                           SkinBank* skins, const CaptionButtonLook& look,
                                           std::u16string_view caption);

}  // namespace table
