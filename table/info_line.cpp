/*
 * Draws a line of text as a caption and a value that starts at a column shared with other lines.
 * LineUpInfoValues measures the captions and sets that column, so text and font must be in place
 * before it runs. Draw then splits the text again and paints the two parts separately.
 */
#include "table/info_line.h"

#include <algorithm>
#include <string>

#include "framework/ui/widget_support.h"
#include "graphics/bitmap_font.h"
#include "graphics/canvas.h"

namespace table {
namespace {

constexpr int kValueGap = 6;
// Bitmap-font text without a background.
constexpr Colour kNoBackground = 0xFFFFFF;

}  // namespace

std::pair<std::u16string_view, std::u16string_view> SplitInfoLine(std::u16string_view text) {
  // Two blanks are needed for a split, so "Buy in:   50" gives "Buy in:" and "50", and the single
  // blank stays in the caption.
  const std::size_t run = text.find(u"  ");
  if (run == std::u16string_view::npos) return {text, {}};
  const std::size_t value = text.find_first_not_of(u' ', run);
  if (value == std::u16string_view::npos) return {text.substr(0, run), {}};
  return {text.substr(0, run), text.substr(value)};
}

int InfoLine::CaptionWidth() const {
  int width = 0;
  const BitmapFont* font = GetBitmapFont();
  if (font != nullptr) font->MeasureText(SplitInfoLine(GetText()).first, width);
  return width;
}

int InfoLine::Draw(Canvas* canvas) {
  const BitmapFont* font = GetBitmapFont();
  if (font == nullptr || !valueColumn_) return Label::Draw(canvas);
  if (!IsVisible()) return 0;
  const auto [caption, value] = SplitInfoLine(GetText());
  const framework::POINT at = framework::AbsolutePosition(*this);
  const framework::RECT& box = GetTextRect();
  // The text rectangle shares the widget rectangle's origin, so one offset moves it to its
  // absolute place on the canvas.
  const int dx = at.x - GetRect()->left;
  const int dy = at.y - GetRect()->top;
  const CanvasRect line{box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
  canvas->DrawBitmapText(std::u16string(caption).c_str(), line, GetFormat(), font, 100,
                         kNoBackground);
  // The clamp keeps the left edge from passing the right one when the column lies beyond the line.
  const CanvasRect values{std::min(line.left + *valueColumn_, line.right), line.top, line.right,
                          line.bottom};
  canvas->DrawBitmapText(std::u16string(value).c_str(), values, GetFormat(), font, 100,
                         kNoBackground);
  return 1;
}

void LineUpInfoValues(const std::vector<InfoLine*>& lines) {
  int widest = 0;
  // A line without a bitmap font counts as 0 wide. Captions of 52 and 81 put every value at 81 + 6
  // = 87.
  for (const InfoLine* line : lines) widest = std::max(widest, line->CaptionWidth());
  for (InfoLine* line : lines) line->SetValueColumn(widest + kValueGap);
}

}  // namespace table
