#pragma once
// What the two screens that offer pictures page by page share (the picture files of the
// device, the club's collection): background, title, explanation, a grid of pictures with
// several selectable, paging buttons with the page number between them, BACK and SET. The
// screens fill the pages; this base keeps the page numbers and the buttons in step.
#include <cstdint>
#include <string_view>

#include "game/screen_base.h"
#include "graphics/bitmap.h"

namespace framework {
class Button;
class Label;
}  // namespace framework

namespace game {
class App;
class GlowGrid;
}  // namespace game

namespace social {

class PicturePageScreen : public game::ScreenBase {
 public:
  static constexpr std::int32_t kTitleId = 3;
  static constexpr std::int32_t kGridId = 4;
  static constexpr std::int32_t kBackId = 5;
  static constexpr std::int32_t kSetId = 6;
  static constexpr std::int32_t kFirstPageId = 7;
  static constexpr std::int32_t kNextPageId = 9;
  static constexpr std::int32_t kSetResult = 1;
  static constexpr std::int32_t kBackResult = 2;

  // The ids that differ between the screens, and their texts.
  struct Layout {
    std::int32_t backgroundId;
    std::int32_t titleBarId;
    std::int32_t textId;
    std::int32_t separatorId;
    std::int32_t pageLabelId;
    std::int32_t previousPageId;
    std::int32_t lastPageId;
    std::u16string_view title;
    std::u16string_view text;
    Colour captionColour;
    // BACK has a disabled look and starts disabled.
    bool backStartsDisabled;
  };

  ~PicturePageScreen() override;

  game::GlowGrid* GetGrid() const { return grid_; }
  std::int32_t GetCurrentPage() const { return currentPage_; }
  std::int32_t GetPageCount() const { return pages_; }
  std::int32_t GetPicturesPerPage() const { return perPage_; }

 protected:
  PicturePageScreen(framework::Form* parent, game::App& app, const Layout& layout);

  // The paging buttons follow the current page, the label shows "page/pages", and the
  // screen is drawn again.
  void ShowPaging();
  // SET can be tapped while a picture of the page shown is selected.
  void EnableSetFromGrid();
  // The number of pages that count pictures fill.
  std::int32_t PagesFor(std::size_t count) const;
  void EnableButton(std::int32_t id, bool enabled);
  void Repaint();

  // The first item of a page, and the one after its last within count.
  std::size_t PageStart(std::int32_t page) const;
  std::size_t PageEnd(std::int32_t page, std::size_t count) const;

  virtual void OnFirstPage() = 0;
  virtual void OnPreviousPage() = 0;
  virtual void OnNextPage() = 0;
  virtual void OnLastPage() = 0;
  virtual void OnBack() = 0;
  virtual void OnSet() = 0;

  game::App& app_;
  game::GlowGrid* grid_ = nullptr;
  std::int32_t shownPage_ = 0;  // the page whose selections the grid holds; 0 before any
  std::int32_t currentPage_ = 1;
  std::int32_t perPage_ = 0;
  std::int32_t pages_ = 0;

 private:
  void AddButton(std::int32_t id, const char* normal, const char* pushed, const char* disabled,
                 std::u16string_view caption, std::uint32_t layer, bool enabled);
  void AddGrid(Colour captionColour);
  static std::uint8_t OnWidget(void* screen, framework::Application* app, framework::Widget* widget,
                               std::uint16_t code);

  Layout layout_;
};

}  // namespace social
