#pragma once
// A single-line text entry in one system font, with an optional password display. The game's
// login fields draw their own background on top of this input model.
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/ui/text_entry.h"
#include "platform/text.h"

namespace framework {

// Shows every character as an asterisk.
inline constexpr std::uint32_t EDIT_PASSWORD = 0x20;

class EditBox : public TextEntry {
 public:
  EditBox(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width,
          std::int32_t height, std::uint32_t style, UiObject* parent);

  // The text as drawn: asterisks for a password, in marker mode with the character before
  // the caret shown as itself.
  virtual void GetDisplayText(std::u16string& out) const;

  // The font of the system's full font description; the fields the text service has no use
  // for (strike-out, angles, character set, precisions, quality, pitch) are taken and ignored.
  void CreateFont(std::u16string_view face, std::int32_t height, std::int32_t width,
                  std::int32_t weight, std::uint8_t italic, std::uint8_t underline,
                  std::uint8_t strikeOut, std::int32_t escapement, std::int32_t orientation,
                  std::uint8_t charSet, std::uint8_t outPrecision, std::uint8_t clipPrecision,
                  std::uint8_t quality, std::uint8_t pitchAndFamily);
  // Text set before keeps its length even when the new maximum is smaller.
  void SetMaxLength(std::int32_t length) { maxLength_ = length; }
  const std::u16string& GetText() const { return text_; }
  // Cut to the maximum length; the caret goes to the end.
  void SetText(std::u16string_view text);
  void SetTextFormat(unsigned format) { textFormat_ = format; }
  const platform::Font* GetFont() const { return font_.get(); }

 protected:
  std::int32_t ContentLength() const override;
  int MeasureRange(std::int32_t from, std::int32_t to) const override;
  void EraseRange(std::int32_t from, std::int32_t count) override;
  std::int32_t InsertAt(std::int32_t position, char16_t character) override;
  void DrawContent(Canvas* canvas, const CanvasRect& textRect) override;

 private:
  // Draws display characters [from, to) left-aligned in the rectangle.
  void DrawPiece(Canvas* canvas, const std::u16string& display, std::int32_t from,
                 std::int32_t to, const CanvasRect& rect, Colour colour, Colour back,
                 int backOpacity) const;

  std::u16string text_;
  platform::UniqueFont font_;
  unsigned textFormat_ = platform::DT_VCENTER | platform::DT_NOPREFIX;
};

}  // namespace framework
