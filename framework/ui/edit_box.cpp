/*
 * Stores the text of a single edit field and provides the measuring, editing and drawing steps on
 * it. Measuring and drawing both work on the string from GetDisplayText, which has the same length
 * as text_, so caret, scroll and selection indexes fit either one. Positions are clamped to the
 * content before use, so an index out of range shortens the work instead of reading past the
 * string.
 */
#include "framework/ui/edit_box.h"

#include <algorithm>

#include "framework/sys/font_spec.h"
#include "graphics/gdi_text.h"

namespace framework {

namespace {

// Unselected text is drawn without a background of its own.
constexpr Colour kPlainBack = 0xFFFFFF;

}  // namespace

EditBox::EditBox(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width,
                 std::int32_t height, std::uint32_t style, UiObject* parent)
    : TextEntry(id, x, y, width, height, style, parent) {}

void EditBox::GetDisplayText(std::u16string& out) const {
  if ((style_ & EDIT_PASSWORD) == 0) {
    out = text_;
    return;
  }
  out.assign(text_.size(), u'*');
  // In marker mode the character just before the caret stays readable: "abcd" with the caret at 3
  // shows as "**c*".
  if (markerMode_ != 0 && caret_ > 0 && caret_ <= ContentLength()) {
    out[caret_ - 1] = text_[caret_ - 1];
  }
}

// The unnamed parameters are accepted but have no effect on the font.
void EditBox::CreateFont(std::u16string_view face, std::int32_t height, std::int32_t width,
                         std::int32_t weight, std::uint8_t italic, std::uint8_t underline,
                         std::uint8_t, std::int32_t, std::int32_t, std::uint8_t, std::uint8_t,
                         std::uint8_t, std::uint8_t, std::uint8_t) {
  font_ = FontSpec(face, height, width, weight, italic, underline).CreateFont();
}

void EditBox::SetText(std::u16string_view text) {
  // A negative limit would turn into a huge size and let everything through, so it counts as 0.
  // With a limit of 5, "abcdefg" is stored as "abcde".
  text_ = text.substr(0, static_cast<std::size_t>(std::max(maxLength_, 0)));
  PlaceCaretAfterSet();
}

std::int32_t EditBox::ContentLength() const { return static_cast<std::int32_t>(text_.size()); }

// Clamping the end to at least the start makes a reversed range empty: in four characters, 3 to 1
// becomes 3 to 3 and gives 0. A failed measurement gives 0 as well. A password is measured as the
// asterisks shown, not as its real letters.
int EditBox::MeasureRange(std::int32_t from, std::int32_t to) const {
  const std::int32_t length = ContentLength();
  from = std::clamp(from, 0, length);
  to = std::clamp(to, from, length);
  if (to == from) return 0;
  std::u16string display;
  GetDisplayText(display);
  int width = 0;
  int height = 0;
  if (!MeasureGdiText(font_.get(), display.c_str() + from, to - from, width, height)) return 0;
  return width;
}

// Takes no more than there is: in five characters, from 3 with a count of 10 removes two, and a
// negative count removes none.
void EditBox::EraseRange(std::int32_t from, std::int32_t count) {
  const std::int32_t length = ContentLength();
  from = std::clamp(from, 0, length);
  text_.erase(static_cast<std::size_t>(from),
              static_cast<std::size_t>(std::clamp(count, 0, length - from)));
}

// Returns the index just behind the new character, where the caret belongs. maxLength_ is not
// consulted here, so a limit has to be applied before the call.
std::int32_t EditBox::InsertAt(std::int32_t position, char16_t character) {
  position = std::clamp(position, 0, ContentLength());
  text_.insert(text_.begin() + position, character);
  return position + 1;
}

// Clamps as MeasureRange does, so a piece that is drawn covers the same characters as the width
// measured for it.
void EditBox::DrawPiece(Canvas* canvas, const std::u16string& display, std::int32_t from,
                        std::int32_t to, const CanvasRect& rect, Colour colour, Colour back,
                        int backOpacity) const {
  const std::int32_t length = static_cast<std::int32_t>(display.size());
  from = std::clamp(from, 0, length);
  to = std::clamp(to, from, length);
  const std::u16string piece = display.substr(static_cast<std::size_t>(from),
                                              static_cast<std::size_t>(to - from));
  canvas->DrawGdiText(piece.c_str(), rect, textFormat_, font_.get(), colour, 100, back,
                      backOpacity);
}

void EditBox::DrawContent(Canvas* canvas, const CanvasRect& textRect) {
  std::u16string display;
  GetDisplayText(display);
  const std::int32_t end = static_cast<std::int32_t>(display.size());
  // The marker is drawn only when nothing is selected.
  if (!HasSelection()) {
    DrawPiece(canvas, display, scrollOffset_, end, textRect, textColor_, kPlainBack, 0);
    DrawMarker(canvas);
    return;
  }
  // Splits the visible text into plain, selected and plain pieces, starting at the scroll offset.
  // With eight characters, a scroll offset of 2 and a selection from 1 to 5, lo is 2 and hi is 5:
  // the first piece is empty, 2 to 5 is highlighted and 5 to 8 is plain. A selection scrolled
  // fully out of view gives lo = hi and no highlight.
  const std::int32_t lo = std::max(SelectionStart(), scrollOffset_);
  const std::int32_t hi = std::max(SelectionEnd(), lo);
  const int w1 = MeasureRange(scrollOffset_, lo);
  const int w2 = MeasureRange(lo, hi);
  const int x1 = textRect.left + w1;
  DrawPiece(canvas, display, scrollOffset_, lo, {textRect.left, textRect.top, x1, textRect.bottom},
            textColor_, kPlainBack, 0);
  // The bar is cut at the right edge: with left 10, w1 30, w2 50 and right 80 it covers 40 to 80,
  // not 90. It is also inset by 2 at the top and 3 at the bottom.
  DrawPiece(canvas, display, lo, hi,
            {x1, textRect.top + 2, std::min(x1 + w2, textRect.right), textRect.bottom - 3},
            selectionTextColor_, selectionBackColor_, 100);
  DrawPiece(canvas, display, hi, end, {x1 + w2, textRect.top, textRect.right, textRect.bottom},
            textColor_, kPlainBack, 0);
}

}  // namespace framework
