#pragma once
// One line of rich text: characters in shared font runs and pictures, measured and drawn
// with simple alignment and edited by index. The line never wraps: items that do not fit are
// not drawn. The layout owns its items and runs.
#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/sys/font_spec.h"
#include "framework/ui/font_run.h"
#include "framework/ui/glyph_item.h"
#include "framework/ui/image_item.h"
#include "framework/ui/item_list.h"
#include "graphics/canvas.h"

namespace framework {

inline constexpr int ITEM_GLYPH = 0;
inline constexpr int ITEM_PICTURE = 1;

inline constexpr unsigned LAYOUT_RIGHT = 0x02;
inline constexpr unsigned LAYOUT_HCENTER = 0x04;
inline constexpr unsigned LAYOUT_VCENTER = 0x08;
inline constexpr unsigned LAYOUT_BOTTOM = 0x20;

class TextLayout {
  struct ItemEntry {
    int kind;
    std::unique_ptr<LayoutItem> item;
  };
  struct RunEntry {
    int useCount;
    std::unique_ptr<FontRun> run;
  };

 public:
  using Handle = ItemList<ItemEntry>::Handle;

  TextLayout() = default;
  TextLayout(const TextLayout& other);
  // Copies every item of the other layout into runs of this one.
  TextLayout& operator=(const TextLayout& other);
  virtual ~TextLayout();

  // Draws items start .. start + count - 1 in the inclusive rectangle.
  virtual bool Draw(Canvas* canvas, int start, int count, const CanvasRect& rect,
                    unsigned flags) const;
  // The sum of the widths and the largest height of those items; (0, 0) for none.
  virtual void Measure(int start, int count, int& width, int& height) const;
  virtual int Count() const;

  virtual void AppendPicture(Bitmap* bitmap, std::int32_t key, std::int32_t opacity, int left,
                             int right, int top, int bottom);
  virtual void AppendText(std::u16string_view text, Colour colour, const FontSpec& spec);
  virtual void AppendChar(char16_t character, Colour colour, const FontSpec& spec);
  virtual void AppendItem(const ImageItem& item);
  virtual void AppendGlyph(const GlyphItem& glyph);
  // The insert operations put the new items after the item at index; into an empty layout
  // they simply add. False for an index without an item.
  virtual bool InsertPicture(int index, Bitmap* bitmap, std::int32_t key, std::int32_t opacity,
                             int left, int right, int top, int bottom);
  virtual bool InsertText(int index, std::u16string_view text, Colour colour, const FontSpec& spec);
  virtual bool InsertChar(int index, char16_t character, Colour colour, const FontSpec& spec);
  virtual void PrependPicture(Bitmap* bitmap, std::int32_t key, std::int32_t opacity, int left,
                              int right, int top, int bottom);
  virtual void PrependText(std::u16string_view text, Colour colour, const FontSpec& spec);
  virtual void PrependChar(char16_t character, Colour colour, const FontSpec& spec);
  // Removes up to count items from index start.
  virtual void Erase(int start, int count);
  virtual void Clear();
  virtual Handle First() const;
  virtual Handle Next(Handle at) const;
  virtual Handle Prev(Handle at) const;
  virtual Handle Last() const;

  // The run-list handle of the run of that colour and description, or null.
  FontRun* FindRun(Colour colour, const FontSpec& spec) const;
  // Gives one glyph another colour and font; false for a picture.
  bool SetItemFont(Handle at, Colour colour, const FontSpec& spec);
  int GetItemKind(Handle at) const;
  // 0 for a picture.
  char16_t GetGlyphChar(Handle at) const;
  // Null for a glyph.
  Bitmap* GetPictureBitmap(Handle at) const;
  const LayoutItem* GetItem(Handle at) const;
  // A new layout with its own copies of those items.
  std::unique_ptr<TextLayout> CopyRange(int start, int count) const;
  std::unique_ptr<TextLayout> Left(int count) const { return CopyRange(0, count); }
  // How many glyphs use the run (0 for a run this layout does not hold).
  int GetRunUseCount(const FontRun* run) const;
  std::size_t GetRunCount() const { return runs_.Count(); }

 private:
  using RunHandle = ItemList<RunEntry>::Handle;

  Handle ItemAt(int index) const;
  RunHandle FindRunEntry(Colour colour, const FontSpec& spec) const;
  // The run for (colour, spec), made when there is none yet.
  RunHandle TakeRun(Colour colour, const FontSpec& spec);
  std::unique_ptr<GlyphItem> MakeGlyph(char16_t character, RunHandle run);
  void ReleaseGlyph(const GlyphItem& glyph);
  static std::unique_ptr<ImageItem> MakePicture(Bitmap* bitmap, std::int32_t key,
                                                std::int32_t opacity, int left, int right, int top,
                                                int bottom);
  void AppendCopy(const ItemEntry& entry);

  ItemList<ItemEntry> items_;
  ItemList<RunEntry> runs_;
};

}  // namespace framework
