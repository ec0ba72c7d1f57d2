#pragma once
// The widget that shows one page of the help document at a time inside a fixed text
// rectangle: the page's header lines stay at the top, the body below them scrolls by whole
// lines, and pictures are cut to the body.
#include <cstdint>

#include "framework/ui/container.h"
#include "help/help_document.h"
#include "help/help_page_layout.h"
#include "help/xml_tag_scanner.h"

class Canvas;
class SkinBank;

namespace help {

class HelpView : public framework::Container {
 public:
  // Both rectangles are given with right and bottom exclusive; the text rectangle is in
  // screen coordinates.
  HelpView(std::int32_t id, const framework::RECT& viewRect, const framework::RECT& textRect,
           framework::WidgetLayer* layer, framework::UiObject* parent);

  void SetSkin(SkinBank* bank) { skins_ = bank; }

  // Reads the document (length in UTF-16 units; nothing happens for a null text or a length
  // of 0) and lays out its first page, if it has one. A document read before is replaced.
  void LoadDocument(const char16_t* text, std::int64_t length);
  // True when the document was read, false when it was rejected; the pages read up to the
  // rejection are kept either way.
  bool LoadHelpXml(XmlTagScanner& scanner, const char16_t* text, std::int64_t length);

  // Shows a page from its top, redrawing the view when asked; returns the page shown. A page
  // outside the document changes nothing.
  int ShowPage(int page, Canvas* canvas, bool redraw);
  // One body line; false when the view cannot move that way.
  bool ScrollLineDown(Canvas* canvas, bool redraw);
  bool ScrollLineUp(Canvas* canvas, bool redraw);
  bool CanScrollUp() const { return firstLine_ > 0; }
  bool CanScrollDown() const;

  int Draw(Canvas* canvas) override;

  // The last body line that fits under the first visible one; -1 without body lines.
  int LastVisibleLine() const;

  int GetPageCount() const { return static_cast<int>(pages_.size()); }
  int GetCurrentPage() const { return currentPage_; }
  int GetFirstLine() const { return firstLine_; }
  int GetScrollOffset() const { return scrollOffset_; }
  const HelpPages& GetPages() const { return pages_; }
  const HelpPageLayout& GetLayout() const { return layout_; }
  const framework::RECT& GetTextRect() const { return textRect_; }
  // Where the scrolling body starts.
  int BodyTop() const { return textRect_.top + layout_.HeaderHeight(); }

 private:
  void LayoutPage(int page);
  void DrawTextRuns(Canvas* canvas, const HelpLine& line, int yOffset) const;

  HelpPages pages_;
  HelpPageLayout layout_;
  framework::RECT textRect_;  // inclusive
  int currentPage_ = 0;
  int firstLine_ = 0;
  // 0 or negative: minus the height of the body lines above the first visible one.
  int scrollOffset_ = 0;
  SkinBank* skins_ = nullptr;
};

}  // namespace help
