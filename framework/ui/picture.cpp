/*
 * Draws one bitmap at the widget's absolute position, with a colour key and an opacity that can be
 * replaced later.
 */
#include "framework/ui/picture.h"

#include <utility>

#include "framework/ui/widget_support.h"
#include "graphics/canvas.h"

namespace framework {

Picture::Picture(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width,
                 std::int32_t height, Bitmap* bitmap, UiObject* parent)
    : Widget(id, BoxRect(x, y, width, height), nullptr, parent), bitmap_(bitmap) {}

int Picture::Draw(Canvas* canvas) {
  // A null bitmap is a valid state in which nothing is painted and 0 is returned.
  if (!IsOnScreen(*this) || bitmap_ == nullptr) return 0;
  const POINT at = AbsolutePosition(*this);
  canvas->DrawBitmap(at.x, at.y, GetWidth(), GetHeight(), bitmap_, 0, 0, colorKey_, opacity_,
                     ROT_NONE);
  return 1;
}

// The setters only store the value; it takes effect at the next Draw.
Bitmap* Picture::SetBitmap(Bitmap* bitmap) { return std::exchange(bitmap_, bitmap); }
std::int32_t Picture::SetColorKey(std::int32_t key) { return std::exchange(colorKey_, key); }
std::int32_t Picture::SetOpacity(std::int32_t percent) { return std::exchange(opacity_, percent); }

}  // namespace framework
