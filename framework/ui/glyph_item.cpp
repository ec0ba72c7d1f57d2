/*
 * Draws and measures one character through a borrowed font run, whose colour and font are read at
 * each drawing.
 */
#include "framework/ui/glyph_item.h"

#include "graphics/canvas.h"
#include "graphics/gdi_text.h"

namespace framework {

GlyphItem::GlyphItem(char16_t character, FontRun* run) : character_(character), run_(run) {
  Measure();
}

void GlyphItem::Measure() {
  int width = 0;
  int height = 0;
  MeasureGdiText(run_->GetFont(), &character_, 1, width, height);
  width_ = width + 1;
  height_ = height + 1;
}

// Measures again, since the cached size belongs to the old font.
void GlyphItem::SetFontRun(FontRun* run) {
  run_ = run;
  Measure();
}

void GlyphItem::Draw(Canvas* canvas, int x, int y) const {
  const char16_t text[2] = {character_, 0};
  // The given y is the bottom row and edges are inclusive: height 13 at y 100 covers rows 88 to
  // 100.
  const CanvasRect rect{x, y - height_ + 1, x + width_ - 1, y};
  canvas->DrawGdiText(text, rect, platform::DT_SINGLELINE | platform::DT_NOPREFIX, run_->GetFont(),
                      run_->GetColor(), 100, 0xFFFFFF, 0);
}

void GlyphItem::GetSize(int& width, int& height) const {
  width = width_;
  height = height_;
}

std::unique_ptr<LayoutItem> GlyphItem::Clone() const {
  return std::make_unique<GlyphItem>(character_, run_);
}

}  // namespace framework
