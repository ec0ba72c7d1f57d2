/*
 * Shows pictures with optional captions in the cells of a GridView, which holds the items as
 * untyped pointers. Each item is a PictureRecord allocated in AddPicture, cast back in
 * GetItemValue and DrawItem, and freed through the typed delete helpers. The cell size is the
 * picture plus spacing plus caption height, so UpdateCellSize has to run after a change to any of
 * them. SetCaptionFont belongs before ShowCaptions, which measures the caption height with the
 * font set at that moment.
 */
#include "framework/ui/picture_grid.h"

#include "graphics/canvas.h"

namespace framework {
namespace {

constexpr std::u16string_view kCutMark = u"...";

int TextWidth(const platform::Font* font, std::u16string_view text) {
  int width = 0;
  int height = 0;
  // A failed measurement counts as width 0, so FitCaption then keeps the caption whole.
  return platform::MeasureText(font, text, width, height) ? width : 0;
}

// The caption as it fits the width: whole, or cut with a mark so that the start of a long
// file name stays readable instead of both its ends being clipped.
std::u16string FitCaption(const platform::Font* font, const std::u16string& caption, int width) {
  if (TextWidth(font, caption) <= width) return caption;
  std::u16string cut = caption;
  // The shortest attempt is the mark alone; if even that is too wide, the result is empty.
  while (!cut.empty()) {
    cut.pop_back();
    std::u16string marked = cut + std::u16string(kCutMark);
    if (TextWidth(font, marked) <= width) return marked;
  }
  return {};
}

}  // namespace

// Cells start 10 larger than the picture each way: an 80 by 60 picture gets a 90 by 70 cell.
PictureGrid::PictureGrid(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width,
                         std::int32_t height, std::int32_t selectionMode, std::int32_t pictureWidth,
                         std::int32_t pictureHeight, UiObject* parent)
    : GridView(id, x, y, width, height, selectionMode, pictureWidth + 10, pictureHeight + 10,
               parent),
      pictureWidth_(pictureWidth),
      pictureHeight_(pictureHeight) {}

// The records have to go here, since the base destructor can no longer reach this class's
// RemoveAll.
PictureGrid::~PictureGrid() { PictureGrid::RemoveAll(); }

bool PictureGrid::AddPicture(const std::u16string& key, std::u16string_view caption, Bitmap* bitmap,
                             std::int32_t userValue, std::int32_t colorKey) {
  auto* record = new PictureRecord{std::u16string(caption), bitmap, colorKey, userValue};
  // The grid owns the record only once AddItem succeeds; until then it has to be deleted here.
  if (AddItem(key, record)) return true;
  delete record;
  return false;
}

std::int32_t PictureGrid::GetItemValue(const std::u16string& key) const {
  void* value = nullptr;
  // An unknown key gives 0, which a caller cannot tell from a stored value of 0.
  if (!FindItem(key, &value)) return 0;
  return static_cast<const PictureRecord*>(value)->userValue;
}

bool PictureGrid::RemoveItemAt(std::int32_t index) { return DeleteItemAt<PictureRecord>(index); }

void PictureGrid::RemoveAll() { DeleteAllItems<PictureRecord>(); }

void PictureGrid::SetRowSpacing(std::int32_t spacing) {
  rowSpacing_ = spacing;
  UpdateCellSize();
}

void PictureGrid::SetColumnSpacing(std::int32_t spacing) {
  columnSpacing_ = spacing;
  UpdateCellSize();
}

void PictureGrid::ShowCaptions() {
  int width = 0;
  int height = 0;
  captionsShown_ = 1;
  captionHeight_ = platform::MeasureText(captionFont_.get(), u"Ag", width, height) ? height : 0;
  UpdateCellSize();
}

void PictureGrid::UpdateCellSize() {
  SetCellSize(pictureWidth_ + columnSpacing_, pictureHeight_ + rowSpacing_ + captionHeight_);
}

void PictureGrid::SetCaptionFont(std::u16string_view face, std::int32_t height, std::int32_t width,
                                 std::int32_t weight, std::uint8_t italic, std::uint8_t underline) {
  captionSpec_ = FontSpec(face, height, width, weight, italic, underline);
  captionFont_ = captionSpec_.CreateFont();
}

int PictureGrid::DrawItem(Canvas* canvas, const CanvasRect& cell, const std::u16string&,
                          void* value, bool selected, bool current) {
  const auto* record = static_cast<const PictureRecord*>(value);
  // The cell's edges are inclusive, hence the + 1: 0 to 89 is 90 wide, and an 80 wide picture
  // starts at (90 - 80) / 2 = 5.
  const int cellWidth = cell.right - cell.left + 1;
  const int cellHeight = cell.bottom - cell.top + 1;
  const int x = cell.left + (cellWidth - pictureWidth_) / 2;
  // Picture and caption are centred as one block: in a cell 84 high from top 0, a 60 high picture
  // and a 14 high caption leave 5 above, and the caption starts at 65.
  const int y = cell.top + (cellHeight - pictureHeight_ - captionHeight_) / 2;
  if (record->bitmap != nullptr) {
    canvas->DrawBitmap(x, y, pictureWidth_, pictureHeight_, record->bitmap, 0, 0, record->colorKey,
                       100, ROT_NONE);
  }
  // The tint goes over the picture and the frame comes after it, so the frame keeps its own
  // colour.
  if (selected) {
    canvas->FillRect(x, y, pictureWidth_, pictureHeight_, selectionColor_, selectionColor_, 40);
  }
  if (current) canvas->FrameRect(x, y, pictureWidth_, pictureHeight_, frameColor_);
  if (captionsShown_ != 0) DrawCaption(canvas, cell, y + pictureHeight_, record->caption);
  return 1;
}

void PictureGrid::DrawCaption(Canvas* canvas, const CanvasRect& cell, int top,
                              const std::u16string& caption) const {
  // The text keeps clear of the rectangle's last column and row.
  const CanvasRect line{cell.left, top, cell.right, top + captionHeight_};
  const std::u16string shown = FitCaption(captionFont_.get(), caption, cell.right - cell.left);
  canvas->DrawGdiText(shown.c_str(), line, captionFormat_, captionFont_.get(), captionColor_, 100,
                      0, 0);
}

}  // namespace framework
