#pragma once
// A grid that shows one picture per item, tinted when selected and framed when current, with
// its caption under it where the grid shows captions.
#include <cstdint>
#include <string>

#include "framework/sys/font_spec.h"
#include "framework/ui/grid_view.h"
#include "platform/text.h"

namespace framework {

class PictureGrid : public GridView {
 public:
  // One item's record; the grid owns it, the bitmap belongs to its bank.
  struct PictureRecord {
    std::u16string caption;
    Bitmap* bitmap = nullptr;
    std::int32_t colorKey = -1;
    std::int32_t userValue = 0;
  };

  // Cells are the picture size plus 10 pixels each way.
  PictureGrid(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width,
              std::int32_t height, std::int32_t selectionMode, std::int32_t pictureWidth,
              std::int32_t pictureHeight, UiObject* parent);
  ~PictureGrid() override;

  bool RemoveItemAt(std::int32_t index) override;
  void RemoveAll() override;
  int DrawItem(Canvas* canvas, const CanvasRect& cell, const std::u16string& key, void* value,
               bool selected, bool current) override;

  // False, and nothing kept, when the key is already there.
  bool AddPicture(const std::u16string& key, std::u16string_view caption, Bitmap* bitmap,
                  std::int32_t userValue, std::int32_t colorKey);
  // 0 for a key without an item.
  std::int32_t GetItemValue(const std::u16string& key) const;
  void SetRowSpacing(std::int32_t spacing);
  void SetColumnSpacing(std::int32_t spacing);
  void SetCaptionFont(std::u16string_view face, std::int32_t height, std::int32_t width,
                      std::int32_t weight, std::uint8_t italic, std::uint8_t underline);
  void SetCaptionColor(Colour colour) { captionColor_ = colour; }
  // Each picture's caption is written under it in the caption font; the cells grow by the
  // font's line height. Call after SetCaptionFont.
  void ShowCaptions();
  void SetSelectionColor(Colour colour) { selectionColor_ = colour; }
  void SetFrameColor(Colour colour) { frameColor_ = colour; }

 private:
  void UpdateCellSize();
  void DrawCaption(Canvas* canvas, const CanvasRect& cell, int top,
                   const std::u16string& caption) const;

  FontSpec captionSpec_;
  platform::UniqueFont captionFont_;
  Colour captionColor_ = 0;
  Colour selectionColor_ = 0xFF0000;
  Colour frameColor_ = 0x800000;
  std::uint8_t captionsShown_ = 0;
  std::int32_t pictureWidth_;
  std::int32_t pictureHeight_;
  std::int32_t rowSpacing_ = 10;
  std::int32_t columnSpacing_ = 10;
  std::int32_t captionHeight_ = 0;
  unsigned captionFormat_ = platform::DT_SINGLELINE | platform::DT_CENTER | platform::DT_NOPREFIX;
};

}  // namespace framework
