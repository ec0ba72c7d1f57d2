#pragma once
// A scrollable, selectable list with one row of rich text per line, in one column. Registered
// smiley tokens show as skin pictures and read back as their tokens.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "framework/sys/font_spec.h"
#include "framework/ui/grid_view.h"
#include "framework/ui/smiley_tokens.h"
#include "framework/ui/text_layout.h"

class SkinBank;

namespace framework {

// One row: its layout, colour and the caller's value.
struct TextListLine {
  TextLayout layout;
  Colour colour = 0;
  std::int32_t value = 0;
};

class TextListView : public GridView {
 public:
  // The bank supplies the smiley pictures and stays with its owner.
  TextListView(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width,
               std::int32_t height, std::int32_t selectionMode, std::int32_t lineHeight,
               SkinBank* bank, UiObject* parent);
  ~TextListView() override;

  // Keeps one column filling the view.
  void SetMargins(std::int32_t top, std::int32_t bottom, std::int32_t left,
                  std::int32_t right) override;
  bool RemoveItemAt(std::int32_t index) override;
  void RemoveAll() override;
  int DrawItem(Canvas* canvas, const CanvasRect& cell, const std::u16string& key, void* value,
               bool selected, bool current) override;

  // Re-fonts every row when the description differs from the current one.
  void SetFont(std::u16string_view face, std::int32_t height, std::int32_t width,
               std::int32_t weight, std::uint8_t italic, std::uint8_t underline);
  void SetSelectionColor(Colour colour) { selectionColor_ = colour; }
  // The selection's tint is laid over the row's text, which it washes out where the text is
  // dark and the tint light; behind the text instead, the selected row keeps its ink.
  void SetSelectionBehindText(bool behind) { selectionBehindText_ = behind; }
  // A token registered again takes the new entry.
  bool AddSmiley(const std::u16string& token, const std::string& entryName);
  bool AddLine(std::u16string_view text, Colour colour, std::int32_t value);
  // Nothing happens for an index without a row.
  void SetLineText(std::int32_t index, std::u16string_view text);
  // Writes at most capacity - 1 characters of the row's text, pictures as their tokens, and a
  // terminating zero; returns the count written with the zero (0 without a row or room).
  std::size_t GetLineText(const std::u16string& key, char16_t* buffer, std::size_t capacity) const;
  // 0 for a key without a row.
  std::int32_t GetLineValue(const std::u16string& key) const;
  Colour GetLineColor(const std::u16string& key) const;
  std::int32_t GetLineHeight() const { return lineHeight_; }

 private:
  const TextListLine* FindLine(const std::u16string& key) const;
  void BuildLine(std::u16string_view text, TextListLine& line);
  std::u16string PlainText(const TextListLine& line) const;

  std::int32_t lineHeight_;
  Colour selectionColor_ = 0xFF0000;
  bool selectionBehindText_ = false;
  SkinBank* bank_;
  FontSpec font_;
  SmileyTokenMap tokens_;
  std::map<const Bitmap*, std::u16string> pictureTokens_;
};

}  // namespace framework
