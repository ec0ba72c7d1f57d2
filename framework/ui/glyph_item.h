#pragma once
// One character of a line, drawn with a shared font run. Its size is measured once, when it
// is made or given another run.
#include "framework/ui/font_run.h"
#include "framework/ui/layout_item.h"

namespace framework {

class GlyphItem : public LayoutItem {
 public:
  GlyphItem(char16_t character, FontRun* run);

  void Draw(Canvas* canvas, int x, int y) const override;
  void GetSize(int& width, int& height) const override;
  // A glyph of the same character on the same run; the caller counts the run's use.
  std::unique_ptr<LayoutItem> Clone() const override;

  char16_t GetChar() const { return character_; }
  FontRun* GetFontRun() const { return run_; }
  void SetFontRun(FontRun* run);

 private:
  void Measure();

  char16_t character_;
  FontRun* run_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace framework
