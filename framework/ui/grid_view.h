#pragma once
// Keyed items in a grid of equal cells, scrolled by whole rows, with a single or multiple
// selection by key. A subclass draws each item. It may carry a skin background picture
// (child 1) and two skin scroll buttons (children 2 and 3).
#include <cstdint>
#include <string>
#include <vector>

#include "framework/ui/container.h"
#include "graphics/bitmap.h"
#include "graphics/canvas.h"

class SkinBank;

namespace framework {

inline constexpr std::int32_t SELECT_NONE = 0;
inline constexpr std::int32_t SELECT_SINGLE = 1;
inline constexpr std::int32_t SELECT_MULTI = 2;

class GridView : public Container {
 public:
  struct Item {
    std::u16string key;
    void* value;  // owned by the subclass
  };

  GridView(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
           std::int32_t selectionMode, std::int32_t cellWidth, std::int32_t cellHeight,
           UiObject* parent);

  int Draw(Canvas* canvas) override;
  LRESULT OnMessage(Application* app, std::uint32_t message, WPARAM wParam, LPARAM lParam,
                    std::int32_t* handled) override;

  virtual void SetMargins(std::int32_t top, std::int32_t bottom, std::int32_t left,
                          std::int32_t right);
  virtual bool RemoveItemAt(std::int32_t index);
  // Removes through RemoveItemAt, so a subclass's records go with their items.
  virtual bool RemoveItem(const std::u16string& key);
  virtual void RemoveAll();
  virtual int DrawItem(Canvas* canvas, const CanvasRect& cell, const std::u16string& key,
                       void* value, bool selected, bool current) = 0;

  void SetBackground(SkinBank& bank, const std::string& name);
  // Scroll button 3 when down, else 2; without a disabled entry the pushed one stands in.
  void AddScrollButton(bool down, std::int32_t x, std::int32_t y, SkinBank& bank,
                       const std::string& normal, const std::string& pushed, const char* disabled);
  void SetCellSize(std::int32_t width, std::int32_t height);
  // Recomputes the columns only.
  void SetCellWidth(std::int32_t width);

  std::int32_t GetCellWidth() const { return cellWidth_; }
  std::int32_t GetCellHeight() const { return cellHeight_; }
  std::int32_t GetVisibleRows() const { return visibleRows_; }
  std::int32_t GetColumnCount() const { return columns_; }
  std::int32_t GetItemCount() const { return static_cast<std::int32_t>(items_.size()); }
  std::int32_t GetFirstVisibleIndex() const { return firstVisible_; }

  // False when the key is already there.
  bool AddItem(const std::u16string& key, void* value);
  // Appends the value under an automatic key of the time and a random number, drawn again
  // until no item of this grid has it.
  bool MakeItemKey(void* value);
  bool FindItem(const std::u16string& key, void** value) const;
  bool GetItemAt(std::int32_t index, void** value) const;
  std::int32_t FindItemIndex(const std::u16string& key) const;
  // Null when there is none.
  const std::u16string* GetFirstKey() const;
  const std::u16string* GetNextKey(const std::u16string& key) const;
  const std::u16string* GetKeyAt(std::int32_t index) const;

  bool ScrollUp(std::int32_t rows);
  bool ScrollDown(std::int32_t rows);

  // Null when nothing is selected.
  const std::u16string* GetSelectedKey() const;
  // Selects the key and scrolls its row into view.
  void SetSelectedKey(const std::u16string& key);
  void SelectItemAt(std::int32_t index);
  void SetKeySelected(const std::u16string& key, bool selected);
  bool IsKeySelected(const std::u16string& key) const;
  std::int32_t GetSelectedKeyCount() const {
    return static_cast<std::int32_t>(multiSelection_.size());
  }

 protected:
  const std::vector<Item>& Items() const { return items_; }
  // Takes the item out and returns its value, or null when the index has no item.
  void* TakeItemAt(std::int32_t index);
  // Empties the grid and returns the values for the subclass to delete.
  std::vector<void*> TakeAllItems();
  // Removal for subclasses whose values are records of one type that the grid owns.
  template <typename Record>
  bool DeleteItemAt(std::int32_t index) {
    void* value = TakeItemAt(index);
    delete static_cast<Record*>(value);
    return value != nullptr;
  }
  template <typename Record>
  void DeleteAllItems() {
    for (void* value : TakeAllItems()) delete static_cast<Record*>(value);
  }
  void ComputeLayout();

  std::int32_t leftMargin_ = 3;
  std::int32_t rightMargin_ = 3;
  std::int32_t topMargin_ = 3;
  std::int32_t bottomMargin_ = 3;
  std::int32_t borderWidth_ = 1;

 private:
  static std::uint8_t OnScrollButton(void* context, Application* app, Widget* button,
                                     std::uint16_t code);
  // The top-left corner of the cell block, relative to the grid.
  POINT CellOrigin() const;
  // The item index under a point in the grid's coordinates, or -1.
  std::int32_t IndexAt(POINT point) const;
  void ToggleSelection(const std::u16string& key);
  // Selects or toggles the item by the selection mode, tells the owner and repaints.
  void ChooseItem(std::int32_t index);

  std::vector<Item> items_;
  std::vector<std::u16string> multiSelection_;
  std::u16string selectedKey_;
  std::int32_t currentIndex_ = 0;
  Colour backgroundColor_ = 0xFFFFFFFF;
  Colour borderColor_ = 0xFFFFFFFF;
  std::int32_t opacity_ = 100;
  std::int32_t cellWidth_;
  std::int32_t cellHeight_;
  std::int32_t selectionMode_;
  std::int32_t visibleRows_ = 0;
  std::int32_t columns_ = 0;
  std::int32_t firstVisible_ = 0;
};

}  // namespace framework
