/*
 * Keeps a rich-text layout for each row in the grid base, which hands rows back as void pointers
 * that are cast to TextListLine here. Text comes in through AddLine or SetLineText, and BuildLine
 * parses it with the registered tokens and the current font. PlainText goes the other way, turning
 * picture bitmaps back into tokens. Register tokens before adding the rows that use them:
 * AddSmiley leaves existing rows as they were built, whereas SetFont updates them.
 */
#include "framework/ui/text_list_view.h"

#include <algorithm>

#include "graphics/canvas.h"
#include "graphics/skin_bank.h"

namespace framework {

// The base receives lineHeight + 3, so a line height of 16 reaches it as 19 while GetLineHeight
// still reports 16.
TextListView::TextListView(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width,
                           std::int32_t height, std::int32_t selectionMode, std::int32_t lineHeight,
                           SkinBank* bank, UiObject* parent)
    : GridView(id, x, y, width, height, selectionMode, width - 8, lineHeight + 3, parent),
      lineHeight_(lineHeight),
      bank_(bank) {}

// Rows are deleted by index: keys are not walked.
TextListView::~TextListView() { TextListView::RemoveAll(); }

void TextListView::SetMargins(std::int32_t top, std::int32_t bottom, std::int32_t left,
                              std::int32_t right) {
  // A view 200 wide with a border of 1 and side margins of 4 gets a cell width of 200 - 2 - 8 =
  // 190.
  SetCellWidth(GetWidth() - 2 * borderWidth_ - left - right);
  GridView::SetMargins(top, bottom, left, right);
}

bool TextListView::RemoveItemAt(std::int32_t index) { return DeleteItemAt<TextListLine>(index); }

// Names the row type because deleting through a void pointer would not run the layout's
// destructor.
void TextListView::RemoveAll() { DeleteAllItems<TextListLine>(); }

void TextListView::SetFont(std::u16string_view face, std::int32_t height, std::int32_t width,
                           std::int32_t weight, std::uint8_t italic, std::uint8_t underline) {
  const FontSpec spec(face, height, width, weight, italic, underline);
  if (spec.Equals(font_)) return;
  font_ = spec;
  for (const Item& item : Items()) {
    auto* line = static_cast<TextListLine*>(item.value);
    for (auto at = line->layout.First(); at != nullptr; at = line->layout.Next(at)) {
      // Glyphs are set in the row's own colour; for a picture the call returns false and the loop
      // moves on.
      line->layout.SetItemFont(at, line->colour, font_);
    }
  }
}

bool TextListView::AddSmiley(const std::u16string& token, const std::string& entryName) {
  tokens_[token] = entryName;
  // Keyed by bitmap for reading text back. If two tokens yield the same bitmap, the one registered
  // last is what PlainText returns.
  if (bank_ != nullptr) pictureTokens_[bank_->GetSkinBitmap(entryName)] = token;
  return true;
}

void TextListView::BuildLine(std::u16string_view text, TextListLine& line) {
  // Parsed items are appended, so without clearing first the old text would stay in front of the
  // new.
  line.layout.Clear();
  ParseSmileyTokens(text, tokens_, font_, bank_, line.colour, line.layout);
}

bool TextListView::AddLine(std::u16string_view text, Colour colour, std::int32_t value) {
  auto* line = new TextListLine;
  line->colour = colour;
  line->value = value;
  // The colour must already be set, since BuildLine passes line.colour to the parser.
  BuildLine(text, *line);
  return MakeItemKey(line);
}

void TextListView::SetLineText(std::int32_t index, std::u16string_view text) {
  void* value = nullptr;
  if (!GetItemAt(index, &value)) return;
  auto* line = static_cast<TextListLine*>(value);
  BuildLine(text, *line);
}

const TextListLine* TextListView::FindLine(const std::u16string& key) const {
  void* value = nullptr;
  return FindItem(key, &value) ? static_cast<const TextListLine*>(value) : nullptr;
}

std::u16string TextListView::PlainText(const TextListLine& line) const {
  std::u16string text;
  const TextLayout& layout = line.layout;
  for (auto at = layout.First(); at != nullptr; at = layout.Next(at)) {
    if (layout.GetItemKind(at) == ITEM_GLYPH) {
      text.push_back(layout.GetGlyphChar(at));
    } else {
      const auto token = pictureTokens_.find(layout.GetPictureBitmap(at));
      // A picture whose bitmap has no registered token adds nothing to the text.
      if (token != pictureTokens_.end()) text += token->second;
    }
  }
  return text;
}

std::size_t TextListView::GetLineText(const std::u16string& key, char16_t* buffer,
                                      std::size_t capacity) const {
  const TextListLine* line = FindLine(key);
  if (line == nullptr || buffer == nullptr || capacity == 0) return 0;
  const std::u16string text = PlainText(*line);
  // One place is kept for the zero: 5 characters with capacity 4 copy 3, and the result is 4.
  const std::size_t count = std::min(text.size(), capacity - 1);
  std::copy_n(text.begin(), count, buffer);
  buffer[count] = 0;
  return count + 1;
}

std::int32_t TextListView::GetLineValue(const std::u16string& key) const {
  const TextListLine* line = FindLine(key);
  return line != nullptr ? line->value : 0;
}

Colour TextListView::GetLineColor(const std::u16string& key) const {
  const TextListLine* line = FindLine(key);
  return line != nullptr ? line->colour : 0;
}

int TextListView::DrawItem(Canvas* canvas, const CanvasRect& cell, const std::u16string&,
                           void* value, bool selected, bool) {
  const auto* line = static_cast<const TextListLine*>(value);
  const auto tint = [&] {
    canvas->FillRect(cell.left, cell.top, cell.right - cell.left + 1, cell.bottom - cell.top + 1,
                     selectionColor_, selectionColor_, 40);
  };
  // The drawing order decides the look: a tint filled before the text lies behind it, one filled
  // after covers it.
  if (selected && selectionBehindText_) tint();
  line->layout.Draw(canvas, 0, line->layout.Count(), cell, LAYOUT_VCENTER | 0x01);
  if (selected && !selectionBehindText_) tint();
  return 1;
}

}  // namespace framework
