#include "tools/resgen/skins/backdrops.h"

#include "tools/resgen/skins/palette.h"

namespace skins {

using namespace palette;

namespace {
constexpr Colour kBackCentre = Hex(0x0D4F2D);
constexpr Colour kBackEdge = Hex(0x062014);
constexpr Colour kTitleTop = Hex(0x1E4A36);
constexpr int kTitleHeight = 35;
}  // namespace

void DrawBackground(cairo_t* cr, double left, double top) {
  cairo_save(cr);
  cairo_translate(cr, -left, -top);
  cairo_rectangle(cr, 0, 0, 320, 240);
  FillGradient(cr, cairo_pattern_create_radial(160, 125, 30, 160, 125, 230),
               {{0, kBackCentre}, {0.55, kBackCentre}, {1, kBackEdge}});
  // A faint pinstripe of the card room's wallpaper.
  for (int x = 4; x < 320; x += 8) FillRect(cr, x, 36, 1, 176, Hex(0x137040, 0.18));
  // The shelf the bottom buttons stand on.
  FillRect(cr, 0, 212, 320, 28, kPanelBottom);
  FillRect(cr, 0, 212, 320, 1, kGoldDark);
  cairo_restore(cr);
}

Colour TitleBarAt(int y) {
  return Mix(kTitleTop, kPanelBottom, static_cast<double>(y) / (kTitleHeight - 3));
}

void DrawTitleBar(cairo_t* cr) {
  for (int y = 0; y < kTitleHeight - 2; ++y) FillRect(cr, 0, y, 320, 1, TitleBarAt(y));
  FillRect(cr, 0, kTitleHeight - 2, 320, 1, kGold);
  FillRect(cr, 0, kTitleHeight - 1, 320, 1, kShadow);
  // A suit mark at the right end.
  FillRect(cr, 0, 0, 320, 1, Hex(0x2F6B4E));
}

}  // namespace skins
