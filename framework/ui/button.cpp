/*
 * Turns pen, key, focus and hover messages into two state flags, pressed_ and focused_, and draws
 * the look that belongs to them. OnMessage changes the flags, takes or gives up the parent's
 * capture, redraws, and reports a click to the parent. Draw picks an image and font for the state,
 * and DrawComposed builds the picture off screen before putting it on the canvas. DrawToggle is
 * the variant for controls in which pressed_ lasts beyond the tap.
 */
#include "framework/ui/button.h"

#include "framework/ui/messages.h"
#include "framework/ui/widget_support.h"
#include "graphics/bitmap_font.h"

namespace framework {

Button::Button(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width,
               std::int32_t height, UiObject* parent)
    : Widget(id, nullptr, parent) {
  // The base gets no rectangle, so this call sets it together with the hit shape. The qualified
  // name shows that no subclass override can run from a constructor.
  Button::SetRect(BoxRect(x, y, width, height));
}

Button::~Button() = default;

void Button::SetRect(const RECT& rect) { SetRectWithHitShape(*this, rect); }

void Button::SetBounds(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  SetRect(BoxRect(x, y, width, height));
}

void Button::SetDisabled(bool disabled) {
  Widget::SetDisabled(disabled);
  // A disabled button must not keep the pen, or its parent would go on holding the capture for it.
  if (HoldsCapture(*this)) ReleaseInParent(this);
}

void Button::SetHorizontalMargins(std::int32_t left, std::int32_t right) {
  leftMargin_ = left;
  rightMargin_ = right;
}

void Button::SetVerticalMargins(std::int32_t top, std::int32_t bottom) {
  topMargin_ = top;
  bottomMargin_ = bottom;
}

// The font falls back from focused to pressed to normal, the image only from focused to pressed.
// If both images are null, DrawComposed draws the caption alone.
Button::Look Button::HighlightLook() const {
  const BitmapFont* font = focusedFont_ != nullptr   ? focusedFont_
                           : pressedFont_ != nullptr ? pressedFont_
                                                     : normalFont_;
  return {focusedImage_ != nullptr ? focusedImage_ : pressedImage_, font};
}

// A 100 x 40 button with margins of 4 left, 6 right, 2 top and 2 bottom gives {4, 2, 94, 38}, or
// {4, 2, 93, 37} when shrunk.
CanvasRect Button::CaptionRect(bool shrunk) const {
  const int less = shrunk ? 1 : 0;
  return {leftMargin_, topMargin_, GetWidth() - rightMargin_ - less,
          GetHeight() - bottomMargin_ - less};
}

void Button::DrawComposed(Canvas* canvas, const Look& look, const CanvasRect& captionRect) {
  const int width = GetWidth();
  const int height = GetHeight();
  if (width <= 0 || height <= 0) return;
  Canvas composed(width, height);
  if (look.image != nullptr) {
    // The image goes in with kNoDrawKey because colorKey_ is applied once, to the finished
    // picture, in the last DrawBitmap below. Caption pixels of the key colour are therefore
    // subject to it too.
    composed.DrawBitmap(0, 0, width, height, look.image, 0, 0, kNoDrawKey, 100, ROT_NONE);
  }
  if (!caption_.empty()) {
    if (look.font != nullptr) {
      composed.DrawBitmapText(caption_.c_str(), captionRect, textFormat_, look.font, opacity_,
                              kNoBitmapTextBackground);
    } else {
      composed.DrawGdiText(caption_.c_str(), captionRect, textFormat_, gdiFont_.get(), textColor_,
                           100, 0xFFFFFF, 0);
    }
  }
  const POINT at = AbsolutePosition(*this);
  canvas->DrawBitmap(at.x, at.y, width, height, composed.GetBitmap(), 0, 0, colorKey_, opacity_,
                     ROT_NONE);
}

int Button::Draw(Canvas* canvas) {
  if (!IsOnScreen(*this)) return 0;
  Look look = NormalLook();
  // Disabled wins over pressed, and pressed over highlighted. A missing font falls back to the
  // normal one, but a missing disabled or pressed image is left out.
  if (disabled_) {
    look = {disabledImage_, disabledFont_ != nullptr ? disabledFont_ : normalFont_};
  } else if (pressed_ != 0) {
    look = {pressedImage_, pressedFont_ != nullptr ? pressedFont_ : normalFont_};
  } else if (focused_ != 0) {
    look = HighlightLook();
  }
  DrawComposed(canvas, look, CaptionRect(disabled_));
  return 1;
}

int Button::DrawToggle(Canvas* canvas) {
  if (!IsOnScreen(*this)) return 0;
  if (disabled_) {
    if (disabledImage_ != nullptr) {
      const POINT at = AbsolutePosition(*this);
      canvas->DrawBitmap(at.x, at.y, GetWidth(), GetHeight(), disabledImage_, 0, 0, colorKey_,
                         opacity_, ROT_NONE);
    }
    // Counts as drawn even without a disabled image.
    return 1;
  }
  Look look = NormalLook();
  // A checked control keeps its checked look when highlighted, since pressed_ is tested first.
  // Unlike in Draw, a missing pressed image falls back to the normal one.
  if (pressed_ != 0) {
    look = {pressedImage_ != nullptr ? pressedImage_ : normalImage_,
            pressedFont_ != nullptr ? pressedFont_ : normalFont_};
  } else if (focused_ != 0) {
    look = HighlightLook();
  }
  DrawComposed(canvas, look, CaptionRect(false));
  return 1;
}

void Button::Redraw() { RedrawOnDisplay(this); }

LRESULT Button::OnMessage(Application*, std::uint32_t message, WPARAM wParam, LPARAM lParam,
                          std::int32_t* handled) {
  // wParam is a key code only in key messages, so this flag is used only together with WM_KEYDOWN
  // or WM_KEYUP.
  const bool enterKey = wParam == platform::VK_RETURN;
  if (IsPenDown(message) || (message == platform::WM_KEYDOWN && enterKey)) {
    pressed_ = 1;
    CaptureInParent(this);
    Redraw();
  } else if (message == platform::WM_MOUSEMOVE) {
    // Moves are swallowed during a press; otherwise handled stays untouched and the move remains
    // free for others.
    if (!HoldsCapture(*this)) return 0;
  } else if (IsPenUp(message)) {
    // A pen coming up without a press here is consumed but makes no click. After a press the
    // flags, the capture and the display are all settled before the parent is notified, so its
    // handler finds the button released. Lifting the pen outside rect_ ends the press without a
    // click.
    if (pressed_ != 0) {
      pressed_ = 0;
      if (!focusable_) focused_ = 0;
      ReleaseInParent(this);
      Redraw();
      if (RectContains(rect_, PenPoint(lParam))) NotifyParent(this, NOTIFY_CLICKED, nullptr);
    }
  } else if (message == platform::WM_KEYUP && enterKey) {
    pressed_ = 0;
    ReleaseInParent(this);
    Redraw();
    // Here the parent receives the handled pointer and its result is returned, while the pen path
    // passes null and sets handled itself.
    return NotifyParent(this, NOTIFY_CLICKED, handled);
  } else if (message == MSG_FOCUS_IN || message == MSG_HOVER_ENTER) {
    focused_ = 1;
    Redraw();
  } else if (message == MSG_FOCUS_OUT) {
    focused_ = 0;
    Redraw();
  } else if (message == MSG_HOVER_LEAVE) {
    // A focusable button stays highlighted when the pen leaves, until MSG_FOCUS_OUT clears it.
    if (!focusable_) focused_ = 0;
    Redraw();
  } else {
    return 0;
  }
  *handled = 1;
  return 0;
}

}  // namespace framework
