#pragma once
// A push button drawn from state images, with an optional caption in a bitmap font or the
// system font. It captures the pen while pressed and clicks when the pen comes up inside.
#include <cstdint>
#include <string>

#include "framework/ui/widget.h"
#include "graphics/bitmap.h"
#include "graphics/canvas.h"
#include "platform/text.h"

class BitmapFont;

namespace framework {

class Button : public Widget {
 public:
  Button(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
         UiObject* parent);
  ~Button() override;

  void SetRect(const RECT& rect) override;
  int Draw(Canvas* canvas) override;
  LRESULT OnMessage(Application* app, std::uint32_t message, WPARAM wParam, LPARAM lParam,
                    std::int32_t* handled) override;
  // Disabling the button while it holds the capture releases the capture.
  void SetDisabled(bool disabled) override;
  virtual void SetBounds(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);

  void SetNormalImage(Bitmap* image) { normalImage_ = image; }
  void SetPressedImage(Bitmap* image) { pressedImage_ = image; }
  void SetDisabledImage(Bitmap* image) { disabledImage_ = image; }
  void SetFocusedImage(Bitmap* image) { focusedImage_ = image; }
  void SetColorKey(std::int32_t key) { colorKey_ = key; }
  void SetOpacity(std::int32_t percent) { opacity_ = percent; }
  void SetText(std::u16string_view text) { caption_ = text; }
  void SetTextColor(Colour colour) { textColor_ = colour; }
  void SetTextFormat(unsigned format) { textFormat_ = format; }
  void SetBitmapFont(const BitmapFont* font) { normalFont_ = font; }
  void SetPressedBitmapFont(const BitmapFont* font) { pressedFont_ = font; }
  void SetDisabledBitmapFont(const BitmapFont* font) { disabledFont_ = font; }
  void SetHorizontalMargins(std::int32_t left, std::int32_t right);
  void SetVerticalMargins(std::int32_t top, std::int32_t bottom);

  const std::u16string& GetText() const { return caption_; }
  bool IsPressed() const { return pressed_ != 0; }
  bool IsHighlighted() const { return focused_ != 0; }

 protected:
  // The image and caption font of one state.
  struct Look {
    Bitmap* image = nullptr;
    const BitmapFont* font = nullptr;
  };
  Look NormalLook() const { return {normalImage_, normalFont_}; }
  Look HighlightLook() const;
  // The caption's rectangle inside the button; shrunk by one pixel right and bottom.
  CanvasRect CaptionRect(bool shrunk) const;
  // Composes image and caption at the button's size and puts the result on the canvas with
  // the button's colour key and opacity.
  void DrawComposed(Canvas* canvas, const Look& look, const CanvasRect& captionRect);
  // The drawing of check boxes and radio buttons: pressed stands for checked, and a disabled
  // one shows only its disabled image, without caption.
  int DrawToggle(Canvas* canvas);
  // Repaints the button on the display at once.
  void Redraw();

  Bitmap* pressedImage_ = nullptr;
  Bitmap* normalImage_ = nullptr;
  Bitmap* disabledImage_ = nullptr;
  Bitmap* focusedImage_ = nullptr;
  platform::UniqueFont gdiFont_;
  const BitmapFont* normalFont_ = nullptr;
  const BitmapFont* pressedFont_ = nullptr;
  const BitmapFont* focusedFont_ = nullptr;
  const BitmapFont* disabledFont_ = nullptr;
  Colour textColor_ = 0;
  unsigned textFormat_ = platform::DT_CENTER | platform::DT_VCENTER | platform::DT_NOPREFIX;
  std::u16string caption_;
  std::int32_t leftMargin_ = 0;
  std::int32_t rightMargin_ = 0;
  std::int32_t topMargin_ = 0;
  std::int32_t bottomMargin_ = 0;
  std::int32_t colorKey_ = -1;
  std::int32_t opacity_ = 100;
  // In check boxes and radio buttons this is the checked state.
  std::uint8_t pressed_ = 0;
  // The highlight, shown by hover and focus.
  std::uint8_t focused_ = 0;
};

}  // namespace framework
