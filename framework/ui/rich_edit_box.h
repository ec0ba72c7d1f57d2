#pragma once
// The chat's single-line entry: characters and smiley pictures in a rich text line. A token
// is shown as its picture as soon as its last character is typed, and reading the text back
// turns every picture into its token again.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "framework/sys/font_spec.h"
#include "framework/ui/smiley_tokens.h"
#include "framework/ui/text_entry.h"
#include "framework/ui/text_layout.h"

class SkinBank;

namespace framework {

// Style bits and the alignment they give the line.
inline constexpr std::uint32_t RICH_EDIT_RIGHT = 0x02;
inline constexpr std::uint32_t RICH_EDIT_HCENTER = 0x01;
inline constexpr std::uint32_t RICH_EDIT_VCENTER = 0x04;

class RichEditBox : public TextEntry {
 public:
  // The bank supplies the smiley pictures and stays with its owner.
  RichEditBox(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width,
              std::int32_t height, SkinBank* bank, std::uint32_t style, UiObject* parent);

  // The font of text entered or set from now on; existing items keep theirs.
  void SetFont(std::u16string_view face, std::int32_t height, std::int32_t width,
               std::int32_t weight, std::uint8_t italic, std::uint8_t underline);
  // False for an empty token or one registered already (which keeps its entry).
  bool AddSmiley(const std::u16string& token, const std::string& entryName);
  // Items beyond the new maximum are cut off; the caret stays within what is left.
  void SetMaxLength(std::int32_t count);
  // Characters, and every picture as its token.
  std::u16string GetText() const;
  // Tokens become pictures; the maximum length is not applied.
  void SetText(std::u16string_view text);
  const TextLayout& GetLayout() const { return layout_; }
  unsigned GetLayoutFlags() const { return layoutFlags_; }

 protected:
  std::int32_t ContentLength() const override;
  int MeasureRange(std::int32_t from, std::int32_t to) const override;
  void EraseRange(std::int32_t from, std::int32_t count) override;
  // Inserts the glyph, then parses the whole content again so a completed token becomes
  // its picture; the caret moves by the change in item count.
  std::int32_t InsertAt(std::int32_t position, char16_t character) override;
  void DrawContent(Canvas* canvas, const CanvasRect& textRect) override;

 private:
  // Draws items [from, to) one by one from x with their bottom on the row, marked selected.
  void DrawSelectedItems(Canvas* canvas, std::int32_t from, std::int32_t to, int x,
                         const CanvasRect& textRect) const;

  TextLayout layout_;
  unsigned layoutFlags_;
  FontSpec font_{u"Arial", 12, 0, 400, 0, 0};
  SkinBank* bank_;
  SmileyTokenMap tokens_;
  std::map<const Bitmap*, std::u16string> pictureTokens_;
};

}  // namespace framework
