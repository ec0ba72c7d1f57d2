/*
 * Keeps a row of glyphs and pictures in one list and the font runs its glyphs point to in another.
 * Adding text finds or creates the run for its colour and font, and each glyph made raises that
 * run's use count; erasing a glyph or changing its font lowers the count, and a run that reaches
 * zero is removed. Copies are rebuilt item by item, so their glyphs use runs of the new layout.
 * Measuring and drawing walk the items from a start index.
 */
#include "framework/ui/text_layout.h"

#include <algorithm>

namespace framework {

TextLayout::TextLayout(const TextLayout& other) { *this = other; }

TextLayout& TextLayout::operator=(const TextLayout& other) {
  // Clearing first would empty the source when a layout is assigned to itself.
  if (this == &other) return *this;
  Clear();
  for (Handle at = other.items_.First(); at != nullptr; at = other.items_.Next(at)) {
    AppendCopy(other.items_.Entry(at));
  }
  return *this;
}

TextLayout::~TextLayout() { TextLayout::Clear(); }

// The kind tag alone decides the cast, so it must match the item's real class wherever an entry is
// made.
void TextLayout::AppendCopy(const ItemEntry& entry) {
  if (entry.kind == ITEM_PICTURE) {
    AppendItem(static_cast<const ImageItem&>(*entry.item));
  } else {
    AppendGlyph(static_cast<const GlyphItem&>(*entry.item));
  }
}

int TextLayout::Count() const { return static_cast<int>(items_.Count()); }

// Walks from the front, so the cost grows with the index. A negative index or one past the end
// gives null, which Erase and CopyRange treat as nothing to do; Measure and Draw raise a negative
// start to 0 beforehand.
TextLayout::Handle TextLayout::ItemAt(int index) const {
  if (index < 0) return nullptr;
  Handle at = items_.First();
  for (int i = 0; i < index && at != nullptr; ++i) at = items_.Next(at);
  return at;
}

// Widths add up and the tallest item sets the height: items of 8 by 12 and 20 by 16 measure 28 by
// 16.
void TextLayout::Measure(int start, int count, int& width, int& height) const {
  width = 0;
  height = 0;
  Handle at = ItemAt(std::max(start, 0));
  for (int i = 0; i < count && at != nullptr; ++i, at = items_.Next(at)) {
    int itemWidth = 0;
    int itemHeight = 0;
    items_.Entry(at).item->GetSize(itemWidth, itemHeight);
    width += itemWidth;
    height = std::max(height, itemHeight);
  }
}

bool TextLayout::Draw(Canvas* canvas, int start, int count, const CanvasRect& rect,
                      unsigned flags) const {
  int width = 0;
  int height = 0;
  Measure(start, count, width, height);
  int x = rect.left;
  // The bottom row of the line, shared by all its items: top 0 and height 10 give 9.
  int y = rect.top + height - 1;
  const int spanX = rect.right - rect.left;
  const int spanY = rect.bottom - rect.top;
  // Later flags override earlier ones.
  if ((flags & LAYOUT_RIGHT) != 0 && width <= spanX) x = rect.right - width - 1;
  // In a rectangle from 0 to 99 with items 40 wide in total, LAYOUT_RIGHT gives x = 58 and
  // LAYOUT_HCENTER gives (99 + 1 - 40) / 2 = 30. A line wider than the span keeps the left edge,
  // so its beginning stays visible.
  if ((flags & LAYOUT_HCENTER) != 0 && width <= spanX) x = rect.left + (spanX + 1 - width) / 2;
  if ((flags & LAYOUT_BOTTOM) != 0 && height <= spanY) y = rect.bottom;
  if ((flags & LAYOUT_VCENTER) != 0 && height <= spanY)
    y = (rect.top + rect.bottom + height + 1) / 2;
  Handle at = ItemAt(std::max(start, 0));
  for (int i = 0; i < count && at != nullptr; ++i, at = items_.Next(at)) {
    int itemWidth = 0;
    int itemHeight = 0;
    const LayoutItem& item = *items_.Entry(at).item;
    item.GetSize(itemWidth, itemHeight);
    // An item is drawn whole or left out. With the right edge at 99, one 10 wide is drawn at x =
    // 88 but not at 89; the extra 1 taken off for LAYOUT_RIGHT keeps the last item within this
    // test.
    if (x + itemWidth < rect.right) item.Draw(canvas, x, y);
    x += itemWidth;
  }
  return true;
}

TextLayout::RunHandle TextLayout::FindRunEntry(Colour colour, const FontSpec& spec) const {
  for (RunHandle at = runs_.First(); at != nullptr; at = runs_.Next(at)) {
    if (runs_.Entry(at).run->Matches(colour, spec)) return at;
  }
  return nullptr;
}

FontRun* TextLayout::FindRun(Colour colour, const FontSpec& spec) const {
  const RunHandle at = FindRunEntry(colour, spec);
  return at != nullptr ? runs_.Entry(at).run.get() : nullptr;
}

// Keeps one run per colour and font, which ReleaseGlyph relies on to find a glyph's run again. A
// new run starts with a count of 0; the caller raises it for each glyph it attaches.
TextLayout::RunHandle TextLayout::TakeRun(Colour colour, const FontSpec& spec) {
  if (RunHandle at = FindRunEntry(colour, spec)) return at;
  return runs_.PushBack({0, std::make_unique<FontRun>(spec, colour)});
}

int TextLayout::GetRunUseCount(const FontRun* run) const {
  for (RunHandle at = runs_.First(); at != nullptr; at = runs_.Next(at)) {
    if (runs_.Entry(at).run.get() == run) return runs_.Entry(at).useCount;
  }
  return 0;
}

std::unique_ptr<GlyphItem> TextLayout::MakeGlyph(char16_t character, RunHandle run) {
  RunEntry& entry = runs_.Entry(run);
  ++entry.useCount;
  return std::make_unique<GlyphItem>(character, entry.run.get());
}

// May destroy the run the glyph still points to, so the caller must erase the glyph or give it
// another run straight away.
void TextLayout::ReleaseGlyph(const GlyphItem& glyph) {
  const FontRun* run = glyph.GetFontRun();
  const RunHandle at = FindRunEntry(run->GetColor(), run->GetFontSpec());
  if (at == nullptr) return;
  if (--runs_.Entry(at).useCount <= 0) runs_.Erase(at);
}

std::unique_ptr<ImageItem> TextLayout::MakePicture(Bitmap* bitmap, std::int32_t key,
                                                   std::int32_t opacity, int left, int right,
                                                   int top, int bottom) {
  auto picture = std::make_unique<ImageItem>(bitmap, key, opacity);
  picture->SetHorizontalMargins(left, right);
  picture->SetVerticalMargins(top, bottom);
  return picture;
}

void TextLayout::AppendPicture(Bitmap* bitmap, std::int32_t key, std::int32_t opacity, int left,
                               int right, int top, int bottom) {
  items_.PushBack({ITEM_PICTURE, MakePicture(bitmap, key, opacity, left, right, top, bottom)});
}

void TextLayout::AppendText(std::u16string_view text, Colour colour, const FontSpec& spec) {
  const RunHandle run = TakeRun(colour, spec);
  for (const char16_t character : text) items_.PushBack({ITEM_GLYPH, MakeGlyph(character, run)});
}

void TextLayout::AppendChar(char16_t character, Colour colour, const FontSpec& spec) {
  AppendText(std::u16string_view(&character, 1), colour, spec);
}

void TextLayout::AppendItem(const ImageItem& item) {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  item.GetHorizontalMargins(left, right);
  item.GetVerticalMargins(top, bottom);
  AppendPicture(item.GetBitmap(), item.GetColourKey(), item.GetOpacity(), left, right, top, bottom);
}

// Passes on colour and font rather than the run pointer, because the glyph may come from another
// layout, whose runs belong to that layout.
void TextLayout::AppendGlyph(const GlyphItem& glyph) {
  const FontRun* run = glyph.GetFontRun();
  AppendChar(glyph.GetChar(), run->GetColor(), run->GetFontSpec());
}

// The picture goes behind the item at the index, not before it; PrependPicture serves the front.
// An index without an item fails, except in an empty layout, where any index is accepted.
bool TextLayout::InsertPicture(int index, Bitmap* bitmap, std::int32_t key, std::int32_t opacity,
                               int left, int right, int top, int bottom) {
  Handle at = ItemAt(index);
  if (at == nullptr && items_.Count() != 0) return false;
  items_.InsertAfter(at,
                     {ITEM_PICTURE, MakePicture(bitmap, key, opacity, left, right, top, bottom)});
  return true;
}

bool TextLayout::InsertText(int index, std::u16string_view text, Colour colour,
                            const FontSpec& spec) {
  Handle at = ItemAt(index);
  if (at == nullptr && items_.Count() != 0) return false;
  const RunHandle run = TakeRun(colour, spec);
  for (const char16_t character : text) {
    // Moving on to the new item keeps the text in order; inserting behind the same item each time
    // would reverse it.
    at = items_.InsertAfter(at, {ITEM_GLYPH, MakeGlyph(character, run)});
  }
  return true;
}

bool TextLayout::InsertChar(int index, char16_t character, Colour colour, const FontSpec& spec) {
  return InsertText(index, std::u16string_view(&character, 1), colour, spec);
}

void TextLayout::PrependPicture(Bitmap* bitmap, std::int32_t key, std::int32_t opacity, int left,
                                int right, int top, int bottom) {
  items_.PushFront({ITEM_PICTURE, MakePicture(bitmap, key, opacity, left, right, top, bottom)});
}

void TextLayout::PrependText(std::u16string_view text, Colour colour, const FontSpec& spec) {
  const RunHandle run = TakeRun(colour, spec);
  // Each push lands in front of the one before, so the text is taken from its end: for "ab", first
  // b, then a.
  for (auto it = text.rbegin(); it != text.rend(); ++it) {
    items_.PushFront({ITEM_GLYPH, MakeGlyph(*it, run)});
  }
}

void TextLayout::PrependChar(char16_t character, Colour colour, const FontSpec& spec) {
  PrependText(std::u16string_view(&character, 1), colour, spec);
}

void TextLayout::Erase(int start, int count) {
  Handle at = ItemAt(start);
  for (int i = 0; i < count && at != nullptr; ++i) {
    const Handle next = items_.Next(at);
    const ItemEntry& entry = items_.Entry(at);
    // Must come before the item is erased, since the run is looked up through the glyph. The next
    // handle was fetched above for the same reason.
    if (entry.kind == ITEM_GLYPH) ReleaseGlyph(static_cast<const GlyphItem&>(*entry.item));
    items_.Erase(at);
    at = next;
  }
}

void TextLayout::Clear() {
  // Items go first because glyphs hold plain pointers to the runs. Use counts need no upkeep when
  // both lists are emptied.
  items_.Clear();
  runs_.Clear();
}

TextLayout::Handle TextLayout::First() const { return items_.First(); }
TextLayout::Handle TextLayout::Next(Handle at) const { return items_.Next(at); }
TextLayout::Handle TextLayout::Prev(Handle at) const { return items_.Prev(at); }
TextLayout::Handle TextLayout::Last() const { return items_.Last(); }

bool TextLayout::SetItemFont(Handle at, Colour colour, const FontSpec& spec) {
  if (at == nullptr || items_.Entry(at).kind != ITEM_GLYPH) return false;
  auto& glyph = static_cast<GlyphItem&>(*items_.Entry(at).item);
  // Take the new run before letting the old one go, so an unchanged run is not remade.
  const RunHandle run = TakeRun(colour, spec);
  // Counted by hand, as no glyph is made here. If the glyph was the only user of an unchanged run,
  // the count goes from 1 to 2 and back to 1, so the run survives. ReleaseGlyph must run while the
  // glyph still points to its old run.
  ++runs_.Entry(run).useCount;
  ReleaseGlyph(glyph);
  glyph.SetFontRun(runs_.Entry(run).run.get());
  return true;
}

// The handle must name an item: unlike SetItemFont, this and the getters below do not check it for
// null.
int TextLayout::GetItemKind(Handle at) const { return items_.Entry(at).kind; }

char16_t TextLayout::GetGlyphChar(Handle at) const {
  const ItemEntry& entry = items_.Entry(at);
  return entry.kind == ITEM_GLYPH ? static_cast<const GlyphItem&>(*entry.item).GetChar() : 0;
}

Bitmap* TextLayout::GetPictureBitmap(Handle at) const {
  const ItemEntry& entry = items_.Entry(at);
  return entry.kind == ITEM_PICTURE ? static_cast<const ImageItem&>(*entry.item).GetBitmap()
                                    : nullptr;
}

const LayoutItem* TextLayout::GetItem(Handle at) const { return items_.Entry(at).item.get(); }

// Returns a layout owned by the caller, whose glyphs do not depend on the runs here. A count past
// the end copies what there is, and a start without an item gives an empty layout.
std::unique_ptr<TextLayout> TextLayout::CopyRange(int start, int count) const {
  auto copy = std::make_unique<TextLayout>();
  Handle at = ItemAt(start);
  for (int i = 0; i < count && at != nullptr; ++i, at = items_.Next(at)) {
    copy->AppendCopy(items_.Entry(at));
  }
  return copy;
}

}  // namespace framework
