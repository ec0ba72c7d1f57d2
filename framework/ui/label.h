#pragma once
// One text in a rectangle, in a bitmap font or the system font. It takes no input and paints
// no background.
#include <cstdint>
#include <string>

#include "framework/ui/widget.h"
#include "graphics/bitmap.h"
#include "platform/text.h"

class BitmapFont;

namespace framework {

class Label : public Widget {
 public:
  Label(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
        UiObject* parent);

  // The text rectangle follows the widget's rectangle.
  void SetRect(const RECT& rect) override;
  int Draw(Canvas* canvas) override;

  void SetText(std::u16string_view text) { text_ = text; }
  const std::u16string& GetText() const { return text_; }
  void SetTextColor(Colour colour) { textColor_ = colour; }
  Colour GetTextColor() const { return textColor_; }
  void SetFormat(unsigned format) { format_ = format; }
  unsigned GetFormat() const { return format_; }
  // The bitmap font stays with the font registry; when set it is used instead of the GDI font.
  void SetBitmapFont(const BitmapFont* font) { bitmapFont_ = font; }
  const BitmapFont* GetBitmapFont() const { return bitmapFont_; }
  const RECT& GetTextRect() const { return textRect_; }
  void SetTextRect(const RECT& rect) { textRect_ = rect; }
  // The font of the system's full font description; the fields the text service has no use
  // for (strike-out, angles, character set, precisions, quality, pitch) are taken and ignored.
  void CreateFont(std::u16string_view face, std::int32_t height, std::int32_t width,
                  std::int32_t weight, std::uint8_t italic, std::uint8_t underline,
                  std::uint8_t strikeOut, std::int32_t escapement, std::int32_t orientation,
                  std::uint8_t charSet, std::uint8_t outPrecision, std::uint8_t clipPrecision,
                  std::uint8_t quality, std::uint8_t pitchAndFamily);

 private:
  platform::UniqueFont gdiFont_;
  const BitmapFont* bitmapFont_ = nullptr;
  Colour textColor_ = 0;
  Colour backColor_ = 0xFFFFFF;
  RECT textRect_;
  unsigned format_ = platform::DT_CENTER | platform::DT_VCENTER | platform::DT_NOPREFIX;
  std::u16string text_;
};

}  // namespace framework
