#pragma once
// The laid-out help page: runs of text cut from the document's pieces and placed pictures,
// grouped into lines.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/bitmap.h"

class Canvas;
class SkinBank;
namespace platform {
class Font;
}

namespace help {

inline constexpr int kTextRunKind = 1;
inline constexpr int kImageRunKind = 2;

// The rows of the canvas a run may draw in: top inclusive, bottom exclusive.
struct RowWindow {
  int top = 0;
  int bottom = 0;
};

class HelpItem {
 public:
  virtual ~HelpItem() = default;
  // Draws the run moved down by yOffset and right by xOffset.
  virtual void Draw(Canvas* canvas, int yOffset, int xOffset, const RowWindow& rows) const;
  virtual int Kind() const { return kTextRunKind; }

  // The run's characters, or the skin entry name of a picture.
  std::u16string text;
  int y = 0;  // the top on the screen, before scrolling
  int x = 0;  // from the text rectangle's left
  int height = 0;
  int width = 0;
};

// Text runs are drawn whole, whatever the rows: a visible line is never cut.
class HelpTextRun : public HelpItem {
 public:
  HelpTextRun(const platform::Font* runFont, Colour runColour) : font(runFont), colour(runColour) {}
  void Draw(Canvas* canvas, int yOffset, int xOffset, const RowWindow& rows) const override;
  int Kind() const override { return kTextRunKind; }

  const platform::Font* font;  // shared by every run of its piece; owned by the layout
  Colour colour;
};

// A picture shows only its rows inside the window.
class HelpImageRun : public HelpItem {
 public:
  explicit HelpImageRun(SkinBank* bank) : skins(bank) {}
  void Draw(Canvas* canvas, int yOffset, int xOffset, const RowWindow& rows) const override;
  int Kind() const override { return kImageRunKind; }

  SkinBank* skins;  // not owned
};

class HelpLine {
 public:
  // The tallest text run; a picture taller than that is remembered, but never makes the
  // line taller.
  void ComputeHeight();
  // Runs stand on the line's bottom, or all hang from its top when it has a tall picture.
  void PlaceRuns(int top);
  // Moves the text runs right for "Right" and "Center" within the width; pictures stay.
  void Align(std::u16string_view alignment, int width);

  int height = 0;
  int tallPicture = -1;  // index into runs, -1 when none
  std::vector<HelpItem*> runs;  // owned by the layout
};

}  // namespace help
