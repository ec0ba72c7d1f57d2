// The backdrop, the title bar and the splash pictures (which carry their words baked in,
// since the splash shows before any font exists).
#include <cmath>

#include "tools/resgen/skins/backdrops.h"
#include "tools/resgen/skins/palette.h"
#include "tools/resgen/skins/suits.h"
#include "tools/resgen/skins/widgets.h"

namespace skins {
namespace {

using namespace palette;

// Draws from the backdrop's own origin, while the splash pictures pass their entry's x and y
// through UnderSplash to get the piece that lies beneath them.
bool PaintBackground(Surface& s, const EntrySpec&, const Assets&) {
  DrawBackground(s.Cr(), 0, 0);
  return true;
}

bool PaintTitleBar(Surface& s, const EntrySpec&, const Assets&) {
  DrawTitleBar(s.Cr());
  return true;
}

// The splash pictures are opaque; each starts with the backdrop under its place.
void UnderSplash(Surface& s, const EntrySpec& e) { DrawBackground(s.Cr(), e.x, e.y); }

// The layout uses fixed coordinates and does not follow the surface's size, so a change to the
// entry's size means moving these numbers too.
bool PaintSplashPublisher(Surface& s, const EntrySpec& e, const Assets& a) {
  UnderSplash(s, e);
  cairo_t* cr = s.Cr();
  // The disc spans y 15 - 11 = 4 to 15 + 11 = 26, the same range as the gradient below, and the
  // letter is centred in its bounding square.
  cairo_arc(cr, 14, 15, 11, 0, 2 * M_PI);
  FillVertical(cr, 4, 26, kMoney, kGoldDark);
  a.type.Use(cr, Weight::kBold, 15, Smoothing::kAntialiased);
  DrawCentred(cr, 3, 4, 22, 22, "Z", kPanelBottom);
  a.type.Use(cr, Weight::kBold, 13, Smoothing::kAntialiased);
  DrawText(cr, 29, 20, "ZENTARO", kIvory);
  return true;
}

bool PaintSplashCasino(Surface& s, const EntrySpec& e, const Assets& a) {
  UnderSplash(s, e);
  cairo_t* cr = s.Cr();
  // Half-pixel edges let the one-pixel stroke cover whole pixels: centred on 1.5, it fills 1 to 2
  // instead of blurring over two columns.
  RoundedRect(cr, 1.5, 3.5, 97, 23, 4);
  SetColour(cr, kGold);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  a.type.Use(cr, Weight::kBold, 11, Smoothing::kAntialiased);
  DrawCentred(cr, 0, 3, 100, 13, "LUCRANE", kMoney);
  a.type.Use(cr, Weight::kRegular, 8, Smoothing::kAntialiased);
  DrawCentred(cr, 0, 15, 100, 10, "C A S I N O", kIvory);
  return true;
}

// One card of the fan, turned about its bottom centre, with its suit in the corner.
void FannedCard(cairo_t* cr, double cx, double cy, double angle, const std::string& suit, bool front) {
  // The save and restore keep this card's shift and turn from adding to the next card's.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  // The card reaches from y = -40 up to 0, so the origin, about which it turns, is the middle of
  // its bottom edge.
  RoundedRect(cr, -14, -40, 28, 40, 3);
  SetColour(cr, kCardFrame);
  cairo_fill(cr);
  RoundedRect(cr, -13, -39, 26, 38, 2.5);
  SetColour(cr, kCardFace);
  cairo_fill(cr);
  const Colour ink = SuitInk(suit);
  SuitPath(cr, suit, -11, -37, 7);
  SetColour(cr, ink);
  cairo_fill(cr);
  if (front) {
    SuitPath(cr, suit, -8, -30, 16);
    SetColour(cr, ink);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

bool PaintSplashGameLogo(Surface& s, const EntrySpec& e, const Assets& a) {
  UnderSplash(s, e);
  cairo_t* cr = s.Cr();
  const double w = s.Width();
  const char* suits[4] = {"clubs", "diamonds", "hearts", "spades"};
  // The angles run -0.48, -0.16, 0.16, 0.48 radians, from left to right. Later cards cover earlier
  // ones, so the last, spades, lies on top and gets the large suit.
  for (int i = 0; i < 4; ++i) FannedCard(cr, w / 2, 52, (i - 1.5) * 0.32, suits[i], i == 3);
  a.type.Use(cr, Weight::kBold, 40, Smoothing::kAntialiased);
  // Measured after the 40-size bold font is chosen, since the width depends on the current font.
  const double width = TextWidth(cr, "POKER");
  // The shadow goes first, two pixels right and two down, so that the gold letters cover most of
  // it.
  DrawText(cr, std::round((w - width) / 2) + 2, 80, "POKER", kShadow);
  cairo_move_to(cr, std::round((w - width) / 2), 78);
  // The word is added as a path so that it can take a gradient fill.
  cairo_text_path(cr, "POKER");
  FillVertical(cr, 48, 80, Hex(0xFFE9A8), kGoldDark);
  a.type.Use(cr, Weight::kBold, 10, Smoothing::kAntialiased);
  DrawCentred(cr, 0, 83, w, 12, "TEXAS HOLD'EM", kIvory);
  return true;
}

bool PaintSplashProgressFrame(Surface& s, const EntrySpec& e, const Assets&) {
  UnderSplash(s, e);
  cairo_t* cr = s.Cr();
  RoundedRect(cr, 0, 0, s.Width(), s.Height(), 3);
  SetColour(cr, kGoldDark);
  cairo_fill(cr);
  // Inset by one pixel on each side, which leaves a gold rim.
  RoundedRect(cr, 1, 1, s.Width() - 2, s.Height() - 2, 2);
  SetColour(cr, kShadow);
  cairo_fill(cr);
  return true;
}

bool PaintSplashProgressFill(Surface& s, const EntrySpec&, const Assets&) {
  cairo_t* cr = s.Cr();
  cairo_rectangle(cr, 0, 0, s.Width(), s.Height());
  FillVertical(cr, 0, s.Height(), Hex(0xFFE9A8), kGoldDark);
  FillRect(cr, 0, 1, s.Width(), 1, Hex(0xFFF6D8, 0.7));
  return true;
}

bool PaintSplashCopyright(Surface& s, const EntrySpec& e, const Assets& a) {
  UnderSplash(s, e);
  cairo_t* cr = s.Cr();
  a.type.Use(cr, Weight::kRegular, 9, Smoothing::kAntialiased);
  DrawCentred(cr, 0, 0, s.Width(), s.Height(), "\xC2\xA9 2026 Zentaro.  All rights reserved.", Hex(0xC9C3B0));
  return true;
}

bool PaintSplashDemo(Surface& s, const EntrySpec&, const Assets& a) {
  cairo_t* cr = s.Cr();
  FillRect(cr, 0, 0, s.Width(), s.Height(), kWarning);
  a.type.Use(cr, Weight::kBold, 10, Smoothing::kAntialiased);
  DrawCentred(cr, 0, 0, s.Width(), s.Height(), "DEMO", kIvory);
  return true;
}

// These names are the lookup keys for FindScreenPainter; a painter missing here cannot be found by
// name.
const PainterName kPainters[] = {
    {"background", PaintBackground},
    {"title_bar", PaintTitleBar},
    {"splash_publisher", PaintSplashPublisher},
    {"splash_casino", PaintSplashCasino},
    {"splash_game_logo", PaintSplashGameLogo},
    {"splash_progress_frame", PaintSplashProgressFrame},
    {"splash_progress_fill", PaintSplashProgressFill},
    {"splash_copyright", PaintSplashCopyright},
    {"splash_demo", PaintSplashDemo},
};

}  // namespace

bool FindScreenPainter(const std::string& name, PainterFn& paint) { return FindIn(kPainters, name, paint); }

}  // namespace skins
