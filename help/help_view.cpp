/*
 * Loads the document into pages, lays out one page at a time and draws the lines of it that fit.
 * The scroll position is the pair firstLine_ and scrollOffset_, which must change together;
 * loading a document or showing a page puts both back to 0. LastVisibleLine decides how far the
 * text reaches, for scrolling and drawing alike.
 */
#include "help/help_view.h"

#include <algorithm>

#include "graphics/canvas.h"
#include "help/help_reader.h"

namespace help {
namespace {

// A right edge of 256 becomes 255, the last column inside.
framework::RECT Inclusive(const framework::RECT& rect) {
  return {rect.left, rect.top, rect.right - 1, rect.bottom - 1};
}

}  // namespace

HelpView::HelpView(std::int32_t id, const framework::RECT& viewRect,
                   const framework::RECT& textRect, framework::WidgetLayer* layer,
                   framework::UiObject* parent)
    : Container(id, Inclusive(viewRect), layer, parent), textRect_(Inclusive(textRect)) {}

void HelpView::LoadDocument(const char16_t* text, std::int64_t length) {
  if (text == nullptr || length <= 0) return;
  layout_.Clear();
  pages_.clear();
  currentPage_ = 0;
  firstLine_ = 0;
  scrollOffset_ = 0;
  XmlTagScanner scanner;
  // The result is not needed: after a rejection the pages read so far are still shown.
  LoadHelpXml(scanner, text, length);
  if (!pages_.empty()) LayoutPage(0);
}

// Appends to the pages already there; only LoadDocument clears them first. Nothing to read counts
// as success.
bool HelpView::LoadHelpXml(XmlTagScanner& scanner, const char16_t* text, std::int64_t length) {
  if (text == nullptr || length <= 0) return true;
  return ReadHelpLevel(scanner, std::u16string_view(text, static_cast<std::size_t>(length)), pages_);
}

void HelpView::LayoutPage(int page) {
  // The width of the inclusive text rectangle, as the runs are measured against it.
  const int width = textRect_.right - textRect_.left;
  layout_.Layout(pages_[static_cast<std::size_t>(page)], width, textRect_.top, skins_);
}

int HelpView::ShowPage(int page, Canvas* canvas, bool redraw) {
  if (page < 0 || page >= GetPageCount()) return currentPage_;
  layout_.Clear();
  scrollOffset_ = 0;
  firstLine_ = 0;
  currentPage_ = page;
  LayoutPage(page);
  if (redraw && canvas != nullptr) Draw(canvas);
  return currentPage_;
}

int HelpView::LastVisibleLine() const {
  const std::vector<HelpLine>& lines = layout_.BodyLines();
  const int count = static_cast<int>(lines.size());
  if (count == 0) return -1;
  // The first visible line always counts, even when it is taller than the body.
  int last = std::min(firstLine_, count - 1);
  int bottom = BodyTop() + lines[static_cast<std::size_t>(last)].height;
  // With the body from 60 to 170 and three lines of 40, the bottoms are 100, 140 and 180, so the
  // second line is the last.
  while (last + 1 < count) {
    bottom += lines[static_cast<std::size_t>(last + 1)].height;
    if (bottom > textRect_.bottom) break;
    ++last;
  }
  return last;
}

bool HelpView::CanScrollDown() const {
  return LastVisibleLine() < static_cast<int>(layout_.BodyLines().size()) - 1;
}

bool HelpView::ScrollLineDown(Canvas* canvas, bool redraw) {
  if (!CanScrollDown()) return false;
  // The height is taken before the index moves, so it is that of the line leaving the top.
  // ScrollLineUp moves the index first and adds the same height back.
  scrollOffset_ -= layout_.BodyLines()[static_cast<std::size_t>(firstLine_)].height;
  ++firstLine_;
  if (redraw && canvas != nullptr) Draw(canvas);
  return true;
}

bool HelpView::ScrollLineUp(Canvas* canvas, bool redraw) {
  if (!CanScrollUp()) return false;
  --firstLine_;
  scrollOffset_ += layout_.BodyLines()[static_cast<std::size_t>(firstLine_)].height;
  if (redraw && canvas != nullptr) Draw(canvas);
  return true;
}

void HelpView::DrawTextRuns(Canvas* canvas, const HelpLine& line, int yOffset) const {
  for (const HelpItem* run : line.runs) {
    // Pictures are left to Draw, which passes them the body's rows to be cut to.
    if (run->Kind() == kTextRunKind) run->Draw(canvas, yOffset, textRect_.left, {});
  }
}

int HelpView::Draw(Canvas* canvas) {
  canvas->BeginUpdate(nullptr, nullptr);
  for (const HelpLine& line : layout_.HeaderLines()) DrawTextRuns(canvas, line, 0);
  const std::vector<HelpLine>& body = layout_.BodyLines();
  const int last = LastVisibleLine();
  // Without body lines the last one is -1 and the loop does not run.
  for (int i = firstLine_; i <= last; ++i) {
    DrawTextRuns(canvas, body[static_cast<std::size_t>(i)], scrollOffset_);
  }
  const RowWindow bodyRows{BodyTop(), textRect_.bottom};
  for (const HelpImageRun* picture : layout_.Pictures()) {
    picture->Draw(canvas, scrollOffset_, textRect_.left, bodyRows);
  }
  canvas->EndUpdate(nullptr);
  return 1;
}

}  // namespace help
