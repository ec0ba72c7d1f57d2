/*
 * Keeps an ordered list of keyed values and shows a window of it, columns_ times visibleRows_
 * cells starting at firstVisible_. Layout turns the size, margins and cell size into those counts;
 * drawing and pen hits both start from CellOrigin, so a tap finds the cell that was painted there.
 * Selection is held by key rather than by index, so it stays with an item when others are removed.
 * Choosing an item updates the selection, notifies the parent and posts a repaint. The values are
 * opaque pointers that this code hands back but does not delete.
 */
#include "framework/ui/grid_view.h"

#include <algorithm>

#include "framework/app/application.h"
#include "framework/ui/button.h"
#include "framework/ui/messages.h"
#include "framework/ui/picture.h"
#include "framework/ui/skin_picture.h"
#include "framework/ui/widget_support.h"
#include "graphics/canvas.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/random.h"

namespace framework {

namespace {
// Draw looks for the background by its id, and the scroll callback tells the two buttons apart by
// theirs.
constexpr std::int32_t kBackgroundId = 1;
constexpr std::int32_t kScrollUpId = 2;
constexpr std::int32_t kScrollDownId = 3;
constexpr std::uint32_t kBackgroundLayer = 1;
constexpr std::uint32_t kScrollLayer = 2;
}  // namespace

GridView::GridView(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width,
                   std::int32_t height, std::int32_t selectionMode, std::int32_t cellWidth,
                   std::int32_t cellHeight, UiObject* parent)
    : Container(id, BoxRect(x, y, width, height), nullptr, parent),
      cellWidth_(cellWidth),
      cellHeight_(cellHeight),
      selectionMode_(selectionMode) {
  focusable_ = true;
  ComputeLayout();
}

// Only whole cells count. A width of 100 with border 1 and margins of 3 leaves 92, which holds
// three columns of 30. A cell size of zero or less gives a count of 0 instead of a division by
// zero.
void GridView::ComputeLayout() {
  const std::int32_t innerWidth = GetWidth() - 2 * borderWidth_ - leftMargin_ - rightMargin_;
  const std::int32_t innerHeight = GetHeight() - 2 * borderWidth_ - topMargin_ - bottomMargin_;
  columns_ = cellWidth_ > 0 ? innerWidth / cellWidth_ : 0;
  visibleRows_ = cellHeight_ > 0 ? innerHeight / cellHeight_ : 0;
}

void GridView::SetMargins(std::int32_t top, std::int32_t bottom, std::int32_t left,
                          std::int32_t right) {
  topMargin_ = top;
  bottomMargin_ = bottom;
  leftMargin_ = left;
  rightMargin_ = right;
  ComputeLayout();
}

void GridView::SetCellSize(std::int32_t width, std::int32_t height) {
  cellWidth_ = width;
  cellHeight_ = height;
  ComputeLayout();
}

void GridView::SetCellWidth(std::int32_t width) {
  cellWidth_ = width;
  const std::int32_t innerWidth = GetWidth() - 2 * borderWidth_ - leftMargin_ - rightMargin_;
  columns_ = cellWidth_ > 0 ? innerWidth / cellWidth_ : 0;
}

void GridView::SetBackground(SkinBank& bank, const std::string& name) {
  const SkinPicture skin = LoadSkinPicture(bank, name);
  auto* picture = new Picture(kBackgroundId, 0, 0, skin.width, skin.height, skin.bitmap, this);
  picture->SetColorKey(skin.colorKey);
  // The picture follows the grid's opacity, whereas the scroll buttons take theirs from the skin.
  picture->SetOpacity(opacity_);
  AddChild(kBackgroundLayer, picture);
}

void GridView::AddScrollButton(bool down, std::int32_t x, std::int32_t y, SkinBank& bank,
                               const std::string& normal, const std::string& pushed,
                               const char* disabled) {
  const SkinPicture normalSkin = LoadSkinPicture(bank, normal);
  Bitmap* pushedImage = bank.GetSkinBitmap(pushed);
  // The normal image sets the size of the button; the pushed image also serves for the focused
  // state.
  auto* button = new Button(down ? kScrollDownId : kScrollUpId, x, y, normalSkin.width,
                            normalSkin.height, this);
  button->SetNormalImage(normalSkin.bitmap);
  button->SetPressedImage(pushedImage);
  button->SetFocusedImage(pushedImage);
  button->SetDisabledImage(disabled != nullptr ? bank.GetSkinBitmap(disabled) : pushedImage);
  button->SetColorKey(normalSkin.colorKey);
  button->SetOpacity(normalSkin.opacity);
  button->SetCallback(this, &GridView::OnScrollButton);
  AddChild(kScrollLayer, button);
}

// The context is the grid that AddScrollButton registered, which gives this static function its
// object. One press moves one row.
std::uint8_t GridView::OnScrollButton(void* context, Application*, Widget* button, std::uint16_t) {
  auto* grid = static_cast<GridView*>(context);
  if (button->GetId() == kScrollUpId) grid->ScrollUp(1);
  if (button->GetId() == kScrollDownId) grid->ScrollDown(1);
  Canvas* canvas = GetAppCanvas();
  if (canvas != nullptr) canvas->BeginUpdate(nullptr, nullptr);
  SendAppMessage(platform::WM_PAINT, 0, 0);
  if (canvas != nullptr) canvas->EndUpdate(nullptr);
  return 1;
}

bool GridView::AddItem(const std::u16string& key, void* value) {
  // A linear search, so adding many items costs a comparison with every key already present.
  if (FindItemIndex(key) >= 0) return false;
  items_.push_back({key, value});
  return true;
}

bool GridView::MakeItemKey(void* value) {
  const platform::SystemTime now = platform::GetSystemTime();
  std::u16string key;
  // Items made within one millisecond share the time part: the random part keeps them apart.
  do {
    // Numbers are not padded: day 14 at 9:30:05.120 with random number 4711 gives
    // 14-9-30-5-120-4711. Month and year are left out, so uniqueness rests on the search below.
    key = platform::Format(u"%d-%d-%d-%d-%d-%d", static_cast<int>(now.day),
                           static_cast<int>(now.hour), static_cast<int>(now.minute),
                           static_cast<int>(now.second), static_cast<int>(now.milliseconds),
                           platform::Rand());
  } while (FindItemIndex(key) >= 0);
  items_.push_back({key, value});
  return true;
}

bool GridView::FindItem(const std::u16string& key, void** value) const {
  // An unknown key becomes index -1, which GetItemAt refuses, leaving the output untouched.
  return GetItemAt(FindItemIndex(key), value);
}

bool GridView::GetItemAt(std::int32_t index, void** value) const {
  if (index < 0 || index >= GetItemCount()) return false;
  *value = items_[static_cast<std::size_t>(index)].value;
  return true;
}

std::int32_t GridView::FindItemIndex(const std::u16string& key) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].key == key) return static_cast<std::int32_t>(i);
  }
  return -1;
}

const std::u16string* GridView::GetFirstKey() const { return GetKeyAt(0); }

const std::u16string* GridView::GetNextKey(const std::u16string& key) const {
  const std::int32_t index = FindItemIndex(key);
  return index < 0 ? nullptr : GetKeyAt(index + 1);
}

const std::u16string* GridView::GetKeyAt(std::int32_t index) const {
  if (index < 0 || index >= GetItemCount()) return nullptr;
  // Points into the item list, so adding or removing items can invalidate it. Copy the key to keep
  // it.
  return &items_[static_cast<std::size_t>(index)].key;
}

void* GridView::TakeItemAt(std::int32_t index) {
  if (index < 0 || index >= GetItemCount()) return nullptr;
  void* value = items_[static_cast<std::size_t>(index)].value;
  items_.erase(items_.begin() + index);
  // Removing an item above the view shifts the rest down by one index; moving the start along
  // keeps the same items on display.
  if (index < firstVisible_) --firstVisible_;
  return value;
}

bool GridView::RemoveItemAt(std::int32_t index) {
  // The index is tested here because a null from TakeItemAt could also be the stored value.
  if (index < 0 || index >= GetItemCount()) return false;
  TakeItemAt(index);
  return true;
}

bool GridView::RemoveItem(const std::u16string& key) { return RemoveItemAt(FindItemIndex(key)); }

std::vector<void*> GridView::TakeAllItems() {
  std::vector<void*> values;
  values.reserve(items_.size());
  // The pointers are copied out before the list is cleared, as they are the caller's only way to
  // reach the records.
  for (const Item& item : items_) values.push_back(item.value);
  items_.clear();
  multiSelection_.clear();
  firstVisible_ = 0;
  selectedKey_.clear();
  currentIndex_ = 0;
  return values;
}

// Drops the returned pointers without deleting what they point to; a subclass that owns its
// records must override this.
void GridView::RemoveAll() { TakeAllItems(); }

bool GridView::ScrollUp(std::int32_t rows) {
  if (firstVisible_ == 0) return false;
  // The start may lie off a row boundary, so it is clamped: from 2 with three columns, one row up
  // gives 0 rather than -1.
  firstVisible_ = std::max(0, firstVisible_ - rows * columns_);
  return true;
}

bool GridView::ScrollDown(std::int32_t rows) {
  if (firstVisible_ == GetItemCount() - 1) return false;
  firstVisible_ += rows * columns_;
  // The last page stays full.
  firstVisible_ = std::min(firstVisible_, GetItemCount() - visibleRows_ * columns_);
  // A list shorter than a page makes the limit above negative: 4 items on a page of 6 give -2,
  // which becomes 0.
  firstVisible_ = std::max(firstVisible_, 0);
  return true;
}

const std::u16string* GridView::GetSelectedKey() const {
  return selectedKey_.empty() ? nullptr : &selectedKey_;
}

// The key is stored even when no item has it; only the scrolling needs an item.
void GridView::SetSelectedKey(const std::u16string& key) {
  selectedKey_ = key;
  const std::int32_t index = FindItemIndex(key);
  // With no columns the second loop below would add 0 for ever. Otherwise it moves by whole rows:
  // index 7 with three columns, two rows and start 0 moves the start to 3.
  if (index < 0 || columns_ <= 0 || visibleRows_ <= 0) return;
  while (index < firstVisible_) firstVisible_ = std::max(0, firstVisible_ - columns_);
  while (index >= firstVisible_ + visibleRows_ * columns_) firstVisible_ += columns_;
}

void GridView::SelectItemAt(std::int32_t index) {
  if (const std::u16string* key = GetKeyAt(index)) SetSelectedKey(*key);
}

// A key is added only when absent, so the list holds no duplicates and its size is the number of
// selected keys. Whether an item has the key is not checked.
void GridView::SetKeySelected(const std::u16string& key, bool selected) {
  const auto it = std::find(multiSelection_.begin(), multiSelection_.end(), key);
  if (selected && it == multiSelection_.end()) multiSelection_.push_back(key);
  if (!selected && it != multiSelection_.end()) multiSelection_.erase(it);
}

bool GridView::IsKeySelected(const std::u16string& key) const {
  return std::find(multiSelection_.begin(), multiSelection_.end(), key) != multiSelection_.end();
}

void GridView::ToggleSelection(const std::u16string& key) {
  SetKeySelected(key, !IsKeySelected(key));
}

// Adds half of the space that whole cells leave over, so the block does not stick to the top-left
// margin.
POINT GridView::CellOrigin() const {
  return {borderWidth_ + leftMargin_ +
              (GetWidth() - columns_ * cellWidth_ - leftMargin_ - rightMargin_) / 2,
          borderWidth_ + topMargin_ +
              (GetHeight() - visibleRows_ * cellHeight_ - topMargin_ - bottomMargin_) / 2};
}

// Taps are mapped to the cells as they are drawn.
std::int32_t GridView::IndexAt(POINT point) const {
  if (cellWidth_ <= 0 || cellHeight_ <= 0) return -1;
  const POINT origin = CellOrigin();
  const std::int32_t dx = point.x - origin.x;
  const std::int32_t dy = point.y - origin.y;
  // Tested before dividing, because integer division rounds towards zero and a point just left of
  // the block would land in column 0.
  if (dx < 0 || dy < 0) return -1;
  const std::int32_t column = dx / cellWidth_;
  const std::int32_t row = dy / cellHeight_;
  if (column >= columns_ || row >= visibleRows_) return -1;
  // With three columns, cells of 30 by 20 and start 3, an offset of 65, 25 is column 2, row 1, so
  // index 3 + 3 + 2 = 8. Empty cells after the last item give -1.
  const std::int32_t index = firstVisible_ + row * columns_ + column;
  return index < GetItemCount() ? index : -1;
}

// The index must be valid; both callers check it. The selection changes before the parent is
// notified, so its handler already reads the new state.
void GridView::ChooseItem(std::int32_t index) {
  const std::u16string key = items_[static_cast<std::size_t>(index)].key;
  if (selectionMode_ == SELECT_SINGLE) {
    SetSelectedKey(key);
  } else {
    ToggleSelection(key);
  }
  NotifyParent(this, NOTIFY_CHANGED, nullptr);
  PostAppMessage(platform::WM_PAINT, 0, 0);
}

// A pen press counts as handled even between cells, unless selection is off. Enter acts on
// release. Pen-up and focus messages are claimed without further action; everything else is left
// unhandled.
LRESULT GridView::OnMessage(Application*, std::uint32_t message, WPARAM wParam, LPARAM lParam,
                            std::int32_t* handled) {
  if (IsPenDown(message)) {
    if (selectionMode_ == SELECT_NONE) return 0;
    const std::int32_t index = IndexAt(PenPoint(lParam));
    if (index >= 0) ChooseItem(index);
  } else if (message == platform::WM_KEYUP && wParam == platform::VK_RETURN) {
    if (currentIndex_ < GetItemCount()) ChooseItem(currentIndex_);
  } else if (!IsPenUp(message) && message != MSG_FOCUS_IN && message != MSG_FOCUS_OUT) {
    return 0;
  }
  if (IsPenDown(message) || message == platform::WM_KEYUP) RedrawOnDisplay(this);
  *handled = 1;
  return 0;
}

int GridView::Draw(Canvas* canvas) {
  if (!IsOnScreen(*this)) return 0;
  canvas->BeginUpdate(nullptr, nullptr);
  // Children come first, so that the items are painted over the background picture.
  Container::Draw(canvas);
  const POINT at = AbsolutePosition(*this);
  if (FindChild(kBackgroundId) == nullptr) {
    canvas->FillRect(at.x, at.y, GetWidth(), GetHeight(), backgroundColor_, borderColor_, opacity_);
  }
  const POINT origin = CellOrigin();
  const std::int32_t x = at.x + origin.x;
  const std::int32_t y = at.y + origin.y;
  std::int32_t index = firstVisible_;
  for (std::int32_t row = 0; row < visibleRows_; ++row) {
    // The index runs on across rows and stops at the last item: 7 items from start 3 on a page of
    // 6 draw indices 3 to 6 and leave two cells empty.
    for (std::int32_t column = 0; column < columns_ && index < GetItemCount(); ++column, ++index) {
      const Item& item = items_[static_cast<std::size_t>(index)];
      // Right and bottom edges are inclusive: a cell 30 wide at x 4 ends at 33, and its neighbour
      // starts at 34.
      const CanvasRect cell{x + column * cellWidth_, y + row * cellHeight_,
                            x + column * cellWidth_ + cellWidth_ - 1,
                            y + row * cellHeight_ + cellHeight_ - 1};
      // Each mode reads its own store: the key list for multiple selection, the one stored key for
      // single.
      const bool selected = selectionMode_ == SELECT_MULTI    ? IsKeySelected(item.key)
                            : selectionMode_ == SELECT_SINGLE ? item.key == selectedKey_
                                                              : false;
      DrawItem(canvas, cell, item.key, item.value, selected, index == currentIndex_);
    }
  }
  canvas->EndUpdate(nullptr);
  return 1;
}

}  // namespace framework
