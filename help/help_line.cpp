/*
 * Places and draws the runs of one laid-out line. ComputeHeight has to come first, since PlaceRuns
 * uses its height and tallPicture to set each y; Align then shifts x. Draw adds the given offsets
 * to these stored positions and changes nothing in the run.
 */
#include "help/help_line.h"

#include <algorithm>

#include "framework/ui/skin_picture.h"
#include "graphics/canvas.h"
#include "help/skin_entry_name.h"
#include "platform/text.h"

namespace help {

void HelpItem::Draw(Canvas*, int, int, const RowWindow&) const {}

void HelpTextRun::Draw(Canvas* canvas, int yOffset, int xOffset, const RowWindow&) const {
  const int left = xOffset + x;
  const int top = yOffset + y;
  // Drawn as written: the width was measured without prefix handling, so '&' must not
  // turn into an underline.
  canvas->DrawGdiText(text.c_str(), {left, top, left + width, top + height}, platform::DT_NOPREFIX,
                      font, colour, 100, 0xFFFFFF, 0);
}

void HelpImageRun::Draw(Canvas* canvas, int yOffset, int xOffset, const RowWindow& rows) const {
  if (skins == nullptr || width <= 0 || height <= 0) return;
  const int top = yOffset + y;
  const int firstRow = std::max(top, rows.top);
  const int endRow = std::min(top + height, rows.bottom);
  if (endRow <= firstRow) return;
  const framework::SkinPicture picture = framework::LoadSkinPicture(*skins, SkinEntryName(text));
  // Rows cut off above are skipped in the picture too: top 5, height 40 and a window from 20 to
  // 100 draw 25 rows, starting at picture row 15.
  canvas->DrawBitmap(xOffset + x, firstRow, width, endRow - firstRow, picture.bitmap, 0,
                     firstRow - top, picture.colorKey, 100, ROT_NONE);
}

void HelpLine::ComputeHeight() {
  height = 0;
  tallPicture = -1;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const HelpItem& run = *runs[i];
    if (run.height <= height) continue;
    if (run.Kind() == kTextRunKind) {
      height = run.height;
    } else {
      tallPicture = static_cast<int>(i);
    }
  }
}

void HelpLine::PlaceRuns(int top) {
  // With top 100 and line height 16, a text run 12 high gets y 104.
  for (HelpItem* run : runs) run->y = tallPicture >= 0 ? top : top + height - run->height;
}

void HelpLine::Align(std::u16string_view alignment, int width) {
  if (runs.empty()) return;
  const HelpItem& last = *runs.back();
  // With width 200 and the last run ending at 150, "Right" moves the text by 50 and "Center" by
  // 25.
  int shift = width - (last.x + last.width);
  if (alignment == u"Center") {
    shift /= 2;
  } else if (alignment != u"Right") {
    return;
  }
  for (HelpItem* run : runs) {
    if (run->Kind() == kTextRunKind) run->x += shift;
  }
}

}  // namespace help
