/*
 * Keeps the entry's content as layout items, one per character or smiley picture, so caret,
 * selection and scroll positions count items and not characters of text. Two maps tie the forms
 * together: tokens_ leads from typed token to skin entry when text is parsed, and pictureTokens_
 * leads from bitmap back to token when text is read. Each insertion goes through both, as GetText
 * and SetText rebuild the whole line. Smileys therefore have to be registered before text that
 * uses them is set.
 */
#include "framework/ui/rich_edit_box.h"

#include <algorithm>
#include <memory>

#include "framework/ui/glyph_item.h"
#include "graphics/skin_bank.h"

namespace framework {

namespace {

// Selected pictures are washed with the selection colour at this opacity.
constexpr int kSelectedPictureWash = 60;

unsigned LayoutFlagsOf(std::uint32_t style) {
  unsigned flags = 0;
  if ((style & RICH_EDIT_RIGHT) != 0) flags |= LAYOUT_RIGHT;
  if ((style & RICH_EDIT_HCENTER) != 0) flags |= LAYOUT_HCENTER;
  if ((style & RICH_EDIT_VCENTER) != 0) flags |= LAYOUT_VCENTER;
  return flags;
}

}  // namespace

RichEditBox::RichEditBox(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width,
                         std::int32_t height, SkinBank* bank, std::uint32_t style,
                         UiObject* parent)
    : TextEntry(id, x, y, width, height, style, parent),
      layoutFlags_(LayoutFlagsOf(style)),
      bank_(bank) {
  leftMargin_ = 1;
  rightMargin_ = 1;
  caretTopInset_ = 2;
  caretBottomInset_ = 2;
}

void RichEditBox::SetFont(std::u16string_view face, std::int32_t height, std::int32_t width,
                          std::int32_t weight, std::uint8_t italic, std::uint8_t underline) {
  font_ = FontSpec(face, height, width, weight, italic, underline);
}

bool RichEditBox::AddSmiley(const std::u16string& token, const std::string& entryName) {
  if (token.empty() || tokens_.count(token) != 0) return false;
  tokens_.emplace(token, entryName);
  const Bitmap* picture = bank_ != nullptr ? bank_->GetSkinBitmap(entryName) : nullptr;
  // Keyed by bitmap, so when two tokens share one picture the later token is what GetText returns
  // for it.
  pictureTokens_[picture] = token;
  return true;
}

void RichEditBox::SetMaxLength(std::int32_t count) {
  maxLength_ = count;
  // A negative maximum empties the content, while maxLength_ keeps the number as given.
  const std::int32_t kept = std::max(count, 0);
  if (layout_.Count() <= kept) return;
  layout_ = *layout_.Left(kept);
  // Caret, anchor and scroll offset are item indexes and must not point past the shortened
  // content.
  caret_ = std::min(caret_, kept);
  anchor_ = std::min(anchor_, kept);
  scrollOffset_ = std::min(scrollOffset_, kept);
}

std::u16string RichEditBox::GetText() const {
  std::u16string text;
  for (TextLayout::Handle at = layout_.First(); at != nullptr; at = layout_.Next(at)) {
    if (layout_.GetItemKind(at) == ITEM_GLYPH) {
      text += layout_.GetGlyphChar(at);
      continue;
    }
    // A picture whose bitmap has no registered token adds nothing to the text.
    const auto token = pictureTokens_.find(layout_.GetPictureBitmap(at));
    if (token != pictureTokens_.end()) text += token->second;
  }
  return text;
}

void RichEditBox::SetText(std::u16string_view text) {
  layout_.Clear();
  ParseSmileyTokens(text, tokens_, font_, bank_, textColor_, layout_);
  PlaceCaretAfterSet();
}

std::int32_t RichEditBox::ContentLength() const { return layout_.Count(); }

int RichEditBox::MeasureRange(std::int32_t from, std::int32_t to) const {
  const std::int32_t count = layout_.Count();
  from = std::clamp(from, 0, count);
  // The end is clamped to no less than the start, so a reversed range measures as empty and the
  // count passed on is never negative.
  to = std::clamp(to, from, count);
  int width = 0;
  int height = 0;
  layout_.Measure(from, to - from, width, height);
  return width;
}

void RichEditBox::EraseRange(std::int32_t from, std::int32_t count) {
  if (from < 0 || count <= 0) return;
  layout_.Erase(from, count);
}

std::int32_t RichEditBox::InsertAt(std::int32_t position, char16_t character) {
  position = std::clamp(position, 0, layout_.Count());
  if (position == layout_.Count()) {
    layout_.AppendChar(character, textColor_, font_);
  } else if (position == 0) {
    layout_.PrependChar(character, textColor_, font_);
  } else {
    // At this point the position is at least 1, so there is an item before the gap, and its index
    // is what InsertChar gets.
    layout_.InsertChar(position - 1, character, textColor_, font_);
  }
  // SetText places the caret itself, so the position after the new character is worked out here
  // and returned. With ":)" registered and "a:" in the box, typing ")" at 2 gives after = 3 and
  // before = 3; the parse leaves two items, so the result is 3 + (2 - 3) = 2, just behind the
  // picture.
  const std::int32_t after = position + 1;
  const std::int32_t before = layout_.Count();
  SetText(GetText());
  return std::clamp(after + (layout_.Count() - before), 0, layout_.Count());
}

void RichEditBox::DrawContent(Canvas* canvas, const CanvasRect& textRect) {
  const std::int32_t count = layout_.Count();
  const std::int32_t offset = std::clamp(scrollOffset_, 0, count);
  if (!HasSelection()) {
    layout_.Draw(canvas, offset, count - offset, textRect, layoutFlags_);
    DrawMarker(canvas);
    return;
  }
  // The line is drawn in three parts: before, inside and after the selection. Items scrolled off
  // to the left are cut from the selection first: with offset 2 and items 0 to 5 selected, lo is 2
  // and the first part is empty.
  const std::int32_t lo = std::clamp(SelectionStart(), offset, count);
  const std::int32_t hi = std::clamp(SelectionEnd(), lo, count);
  const int w1 = MeasureRange(offset, lo);
  layout_.Draw(canvas, offset, lo - offset, textRect, layoutFlags_);
  const int x1 = textRect.left + w1;
  const int w2 = MeasureRange(lo, hi);
  // The highlight stops at the right edge, while the part after the selection still starts at the
  // full x1 + w2.
  const int x2 = std::min(x1 + w2, textRect.right);
  canvas->FillRect(x1, textRect.top + 2, x2 - x1 + 1, textRect.bottom - textRect.top - 4,
                   selectionBackColor_, selectionBackColor_, 100);
  DrawSelectedItems(canvas, lo, hi, x1, textRect);
  layout_.Draw(canvas, hi, count - hi, {x1 + w2, textRect.top, textRect.right, textRect.bottom},
               layoutFlags_);
}

void RichEditBox::DrawSelectedItems(Canvas* canvas, std::int32_t from, std::int32_t to, int x,
                                    const CanvasRect& textRect) const {
  TextLayout::Handle at = layout_.First();
  for (std::int32_t i = 0; i < from && at != nullptr; ++i) at = layout_.Next(at);
  const int bottom = textRect.bottom;
  // One run in the selected colour per font, made again only when the font changes.
  std::unique_ptr<FontRun> selectedRun;
  for (std::int32_t i = from; i < to && at != nullptr; ++i, at = layout_.Next(at)) {
    const LayoutItem& item = *layout_.GetItem(at);
    int width = 0;
    int height = 0;
    item.GetSize(width, height);
    if (layout_.GetItemKind(at) == ITEM_PICTURE) {
      item.Draw(canvas, x, bottom);
      // The wash goes on after the picture, which stays visible through it.
      canvas->FillRect(x, bottom - height, width, height, selectionBackColor_,
                       selectionBackColor_, kSelectedPictureWash);
    } else {
      const FontSpec& spec = static_cast<const GlyphItem&>(item).GetFontRun()->GetFontSpec();
      if (!selectedRun || selectedRun->GetFontSpec().NotEquals(spec)) {
        selectedRun = std::make_unique<FontRun>(spec, selectionTextColor_);
      }
      // The glyph is drawn from a temporary item in the selected colour, so the stored item keeps
      // its own run and colour.
      GlyphItem(layout_.GetGlyphChar(at), selectedRun.get()).Draw(canvas, x, bottom);
    }
    x += width;
  }
}

}  // namespace framework
