/*
 * Composes a button from a state image, a state icon and a caption. StateLook picks image, font
 * and icon together from the button's flags; Draw merges image and icon on a temporary canvas of
 * the button's size and passes the result to DrawComposed in place of the state image.
 */
#include "game/icon_button.h"

#include "framework/ui/widget_support.h"
#include "graphics/canvas.h"

namespace game {

IconButton::IconButton(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width,
                       std::int32_t height, framework::UiObject* parent)
    : Button(id, x, y, width, height, parent) {}

void IconButton::SetIconOffset(std::int32_t x, std::int32_t y) {
  iconX_ = x;
  iconY_ = y;
}

// Disabled is tested before pressed and pressed before focused, so the first match decides. Each
// branch writes icon, possibly with null, so the caller must pass a valid pointer.
framework::Button::Look IconButton::StateLook(Bitmap** icon) const {
  if (disabled_) {
    *icon = disabledIcon_;
    return {disabledImage_, disabledFont_ != nullptr ? disabledFont_ : normalFont_};
  }
  if (pressed_ != 0) {
    *icon = pushedIcon_;
    return {pressedImage_, pressedFont_ != nullptr ? pressedFont_ : normalFont_};
  }
  if (focused_ != 0) {
    *icon = focusedImage_ == nullptr ? pushedIcon_ : nullptr;
    return HighlightLook();
  }
  *icon = icon_;
  return NormalLook();
}

int IconButton::Draw(Canvas* canvas) {
  if (!framework::IsOnScreen(*this)) return 0;
  const int width = GetWidth();
  const int height = GetHeight();
  if (width <= 0 || height <= 0) return 0;
  Bitmap* icon = nullptr;
  Look look = StateLook(&icon);
  // The icon joins the state image before the caption goes over both.
  Canvas withIcon(width, height);
  if (look.image != nullptr) {
    withIcon.DrawBitmap(0, 0, width, height, look.image, 0, 0, kNoDrawKey, 100, ROT_NONE);
  }
  if (icon != nullptr) {
    withIcon.DrawBitmap(iconX_, iconY_, icon->GetLogicalWidth(), icon->GetLogicalHeight(), icon,
                        0, 0, iconColourKey_, 100, ROT_NONE);
  }
  // The bitmap comes from the local canvas, so it is drawn while withIcon still exists.
  look.image = withIcon.GetBitmap();
  DrawComposed(canvas, look, CaptionRect(disabled_));
  return 1;
}

}  // namespace game
