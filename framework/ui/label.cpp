/*
 * Draws one text at the widget's place on the canvas, in the bitmap font if there is one and
 * otherwise in the GDI font.
 */
#include "framework/ui/label.h"

#include "framework/ui/widget_support.h"
#include "graphics/canvas.h"

namespace framework {

Label::Label(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width,
             std::int32_t height, UiObject* parent)
    : Widget(id, BoxRect(x, y, width, height), nullptr, parent), textRect_(rect_) {}

void Label::SetRect(const RECT& rect) {
  UiObject::SetRect(rect);
  // This replaces a rectangle given to SetTextRect, so a caller that wants its own text area sets
  // it after SetRect.
  textRect_ = rect;
}

void Label::CreateFont(std::u16string_view face, std::int32_t height, std::int32_t width,
                       std::int32_t weight, std::uint8_t italic, std::uint8_t underline,
                       std::uint8_t, std::int32_t, std::int32_t, std::uint8_t, std::uint8_t,
                       std::uint8_t, std::uint8_t, std::uint8_t) {
  platform::FontDescription description;
  description.face = std::u16string(face);
  description.height = height;
  description.width = width;
  description.weight = weight;
  description.italic = italic != 0;
  description.underline = underline != 0;
  gdiFont_ = platform::CreateFont(description);
}

int Label::Draw(Canvas* canvas) {
  if (!IsVisible()) return 0;
  const POINT at = AbsolutePosition(*this);
  // textRect_ is kept in the same coordinates as rect_, so it moves by the widget's offset: with
  // rect_.left 10 and an absolute x of 110, dx is 100 and a text left of 14 lands at 114.
  const int dx = at.x - rect_.left;
  const int dy = at.y - rect_.top;
  const CanvasRect rect{textRect_.left + dx, textRect_.top + dy, textRect_.right + dx,
                        textRect_.bottom + dy};
  if (bitmapFont_ != nullptr) {
    // textColor_ plays no part here; only the GDI text takes it.
    canvas->DrawBitmapText(text_.c_str(), rect, format_, bitmapFont_, 100, backColor_);
  } else {
    canvas->DrawGdiText(text_.c_str(), rect, format_, gdiFont_.get(), textColor_, 100, backColor_,
                        0);
  }
  return 1;
}

}  // namespace framework
