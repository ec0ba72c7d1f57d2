/*
 * Paints the glow panel at the picture's absolute position and size, with its colour key and
 * opacity, and does not call the base Draw, which is why the bitmap stays hidden.
 */
#include "game/glow_picture.h"

#include "framework/ui/widget_support.h"
#include "graphics/canvas.h"

namespace game {

GlowPicture::GlowPicture(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width,
                         std::int32_t height, Bitmap* bitmap, framework::UiObject* parent)
    : Picture(id, x, y, width, height, bitmap, parent) {}

int GlowPicture::Draw(Canvas* canvas) {
  // Leaving before BeginUpdate keeps the begin and end calls paired.
  if (!framework::IsOnScreen(*this)) return 0;
  const framework::POINT at = framework::AbsolutePosition(*this);
  canvas->BeginUpdate(nullptr, nullptr);
  DrawGlowPanel(canvas, at.x, at.y, GetWidth(), GetHeight(), glow_, GetColorKey(), GetOpacity());
  canvas->EndUpdate(nullptr);
  return 1;
}

}  // namespace game
