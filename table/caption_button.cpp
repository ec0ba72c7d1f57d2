/*
 * Builds text buttons from skin pictures and the shared button fonts. MakeCaptionButtonAtSkin only
 * looks up the stored position and leaves the rest to MakeCaptionButton, so a change to the look
 * belongs in the latter.
 */
#include "table/caption_button.h"

#include "framework/ui/button.h"
#include "table/popup_widgets.h"
#include "table/skin_lookup.h"

namespace table {
namespace {

constexpr unsigned kCentred = 5;

}  // namespace

framework::Button* MakeCaptionButton(std::int32_t id, framework::UiObject* parent, SkinBank* skins,
                                     const CaptionButtonLook& look, std::u16string_view caption,
                                     std::int32_t x, std::int32_t y) {
  const SkinPlace normal = PlaceOf(skins, look.normal);
  // The normal picture alone sets the button's size, so the pictures for the other states should
  // match it.
  auto* button = new framework::Button(id, x, y, normal.width, normal.height, parent);
  button->SetNormalImage(normal.bitmap);
  button->SetPressedImage(PlaceOf(skins, look.pushed).bitmap);
  // One colour key serves the whole button, so the pushed and disabled pictures need the same
  // transparent colour as the normal one.
  button->SetColorKey(normal.colourKey);
  button->SetBitmapFont(PopupFont("Button"));
  button->SetPressedBitmapFont(PopupFont("ButtonPushed"));
  if (look.disabled != nullptr) {
    button->SetDisabledImage(PlaceOf(skins, look.disabled).bitmap);
    button->SetDisabledBitmapFont(PopupFont("ButtonDisabled"));
  }
  button->SetTextFormat(kCentred);
  button->SetText(caption);
  return button;
}

framework::Button* MakeCaptionButtonAtSkin(std::int32_t id, framework::UiObject* parent,
                                           SkinBank* skins, const CaptionButtonLook& look,
                                           std::u16string_view caption) {
  const SkinPlace normal = PlaceOf(skins, look.normal);
  return MakeCaptionButton(id, parent, skins, look, caption, normal.x, normal.y);
}

}  // namespace table
