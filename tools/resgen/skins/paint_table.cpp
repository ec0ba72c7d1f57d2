// The card table: felt, rail, seat panels, chips, indicators and the bet box.
#include <cmath>

#include "tools/resgen/skins/palette.h"
#include "tools/resgen/skins/widgets.h"

namespace skins {
namespace {

using namespace palette;

// The felt: a wooden rail round a stadium of green baize in a dark room.
bool PaintFelt(Surface& s, const EntrySpec&, const Assets&) {
  cairo_t* cr = s.Cr();
  const double w = s.Width(), h = s.Height();
  cairo_rectangle(cr, 0, 0, w, h);
  FillVertical(cr, 0, h, Hex(0x10261B), Hex(0x081810));
  RoundedRect(cr, 8, 14, w - 16, h - 22, 88);
  FillVertical(cr, 14, h - 8, kWoodHighlight, kWoodDark);
  RoundedRect(cr, 10, 16, w - 20, h - 26, 86);
  FillVertical(cr, 16, h - 10, kWoodLight, kWoodDark);
  RoundedRect(cr, 18, 24, w - 36, h - 42, 78);
  SetColour(cr, kFeltRing);
  cairo_fill(cr);
  RoundedRect(cr, 19, 25, w - 38, h - 44, 77);
  FillGradient(cr, cairo_pattern_create_radial(w / 2, h / 2 - 4, 10, w / 2, h / 2, w / 2),
               {{0, Hex(0x10663A)}, {0.45, kFeltCentre}, {1, kFeltEdge}});
  // The betting line: a faint inner stadium.
  RoundedRect(cr, 44.5, 50.5, w - 89, h - 95, 52);
  SetColour(cr, Hex(0x1A7A48, 0.55));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  return true;
}

// Under the table: the wooden shelf that holds the chat box and the toolbar button.
bool PaintBottomStrip(Surface& s, const EntrySpec&, const Assets&) {
  cairo_t* cr = s.Cr();
  cairo_rectangle(cr, 0, 0, s.Width(), s.Height());
  FillVertical(cr, 0, s.Height(), kWoodLight, kWoodDark);
  FillRect(cr, 0, 0, s.Width(), 1, kWoodHighlight);
  RoundedRect(cr, 2, 3, 289, 27, 4);
  SetColour(cr, kShadow);
  cairo_fill(cr);
  return true;
}

bool PaintDealerButton(Surface& s, const EntrySpec&, const Assets& a) {
  cairo_t* cr = s.Cr();
  const double c = s.Width() / 2.0;
  cairo_arc(cr, c, c, c - 0.5, 0, 2 * M_PI);
  SetColour(cr, kOutline);
  cairo_fill(cr);
  cairo_arc(cr, c, c, c - 1.5, 0, 2 * M_PI);
  FillVertical(cr, 1, s.Height() - 1, Hex(0xFFFFFF), Hex(0xD8D2C2));
  cairo_arc(cr, c, c, c - 3.5, 0, 2 * M_PI);
  SetColour(cr, kGoldDark);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  a.type.Use(cr, Weight::kBold, 10, Smoothing::kAntialiased);
  DrawCentred(cr, 0, 0, s.Width(), s.Height(), "D", kInk);
  return true;
}

// The plate behind an action button.
bool PaintActionPlate(Surface& s, const EntrySpec&, const Assets&) {
  cairo_t* cr = s.Cr();
  cairo_rectangle(cr, 0, 0, s.Width(), s.Height());
  FillVertical(cr, 0, s.Height(), kWoodLight, kWoodDark);
  FillRect(cr, 0, 0, s.Width(), 1, kWoodHighlight);
  FillRect(cr, s.Width() - 1, 0, 1, s.Height(), kShadow);
  return true;
}

// args: bright|dim. A glowing ring two pixels outside the seat panel; clear inside.
bool PaintTurnMarker(Surface& s, const EntrySpec& e, const Assets&) {
  cairo_t* cr = s.Cr();
  const bool bright = FirstArg(e) == "bright";
  RoundedRect(cr, 0, 0, s.Width(), s.Height(), 5);
  RoundedRect(cr, 2, 2, s.Width() - 4, s.Height() - 4, 3);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  SetColour(cr, bright ? Hex(0xFFE08A) : kGoldDark);
  cairo_fill(cr);
  return true;
}

bool PaintBatteryFrame(Surface& s, const EntrySpec&, const Assets&) {
  cairo_t* cr = s.Cr();
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_line_width(cr, 1);
  SetColour(cr, kIvory);
  cairo_rectangle(cr, 1.5, 1.5, 18, 10);
  cairo_stroke(cr);
  FillRect(cr, 20, 4, 2, 5, kIvory);
  return true;
}

// args: green|red. The charge cells seen through the gauge.
bool PaintBatteryFill(Surface& s, const EntrySpec& e, const Assets&) {
  const bool green = FirstArg(e) == "green";
  for (int x = 0; x < s.Width(); x += 5) {
    FillRect(s.Cr(), x, 0, std::min(4, s.Width() - x), s.Height(), green ? Hex(0x5CE08A) : Hex(0xE0322A));
  }
  return true;
}

bool PaintRadioFrame(Surface& s, const EntrySpec&, const Assets&) {
  cairo_t* cr = s.Cr();
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  SetColour(cr, kIvory);
  cairo_move_to(cr, 1, 1);
  cairo_line_to(cr, 8, 1);
  cairo_line_to(cr, 4.5, 5);
  cairo_close_path(cr);
  cairo_fill(cr);
  FillRect(cr, 4, 4, 1, 9, kIvory);
  for (int i = 0; i < 4; ++i) {
    const int bar = 3 + i * 2 + (i == 3 ? 1 : 0);
    FillRect(cr, 9 + i * 3, 13 - bar, 2, bar, Hex(0x2F6B4E));
  }
  return true;
}

// Rising signal bars, revealed from the left.
bool PaintRadioFill(Surface& s, const EntrySpec&, const Assets&) {
  for (int i = 0; i < 4; ++i) {
    const int bar = 3 + i * 2 + (i == 3 ? 1 : 0);
    FillRect(s.Cr(), i * 3, s.Height() - bar, 2, bar, kIvory);
  }
  return true;
}

bool PaintRadioOff(Surface& s, const EntrySpec&, const Assets&) {
  cairo_t* cr = s.Cr();
  cairo_set_line_width(cr, 2);
  SetColour(cr, Hex(0xE0322A));
  cairo_move_to(cr, 1, 1);
  cairo_line_to(cr, 8, 8);
  cairo_move_to(cr, 8, 1);
  cairo_line_to(cr, 1, 8);
  cairo_stroke(cr);
  return true;
}

// args: other|mine. A seat: dark glass with a lighter name bar and a stack bar; the
// user's seat has gold trim. No slots are drawn, so the panel serves both mirrored layouts.
bool PaintSeatPanel(Surface& s, const EntrySpec& e, const Assets&) {
  cairo_t* cr = s.Cr();
  const bool mine = FirstArg(e) == "mine";
  const int w = s.Width(), h = s.Height();
  FillRect(cr, 0, 0, w, h, Hex(0x081810));
  DrawPlate(cr, 0, 0, w, h, 4, mine ? kGoldDark : kOutline, mine ? Hex(0x1E4E37) : kPanelTop, kPanelBottom);
  FillRect(cr, 2, 2, w - 4, 11, Hex(0x0A1F15));
  FillRect(cr, 2, 38, w - 4, 9, Hex(0x0A1F15));
  FillRect(cr, 2, 13, w - 4, 1, mine ? kGold : kPanelLine);
  FillRect(cr, 2, 37, w - 4, 1, mine ? kGold : kPanelLine);
  return true;
}

bool PaintSeatSeparator(Surface& s, const EntrySpec&, const Assets&) {
  FillRect(s.Cr(), 0, 0, 1, s.Height(), kPanelLine);
  return true;
}

// args: WORD. A state word in small warm letters on clear ground.
bool PaintStatusTag(Surface& s, const EntrySpec& e, const Assets& a) {
  const std::string word = FirstArg(e);
  a.font5.DrawText(s, (s.Width() - a.font5.TextWidth(word)) / 2, 0, word, kWarning);
  return true;
}

void Chip(cairo_t* cr, double cx, double cy, double rx, double ry, Colour body) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 1.2 / ry, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  SetColour(cr, Mix(body, kOutline, 0.5));
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  SetColour(cr, body);
  cairo_fill_preserve(cr);
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  // Six edge stripes.
  SetColour(cr, kIvory);
  for (int i = 0; i < 6; ++i) {
    const double angle = i * M_PI / 3 + M_PI / 6;
    cairo_rectangle(cr, cx + std::cos(angle) * rx * 0.78 - 0.6, cy + std::sin(angle) * ry * 0.72 - 0.5, 1.2, 1);
  }
  cairo_fill(cr);
}

// A small stack of chips and one chip beside it.
bool PaintChipStack(Surface& s, const EntrySpec&, const Assets&) {
  cairo_t* cr = s.Cr();
  Chip(cr, 6, 9, 5.5, 3, Hex(0x2456B8));
  Chip(cr, 6, 7, 5.5, 3, Hex(0xC8102E));
  Chip(cr, 6, 5, 5.5, 3, Hex(0xC8102E));
  Chip(cr, 6, 3, 5.5, 2.6, Hex(0x1D7A3F));
  Chip(cr, 14.5, 9, 5, 2.8, Hex(0x1A1A1A));
  return true;
}

// The chat box: light paper with round clear corners, dark text goes on it.
bool PaintChatBox(Surface& s, const EntrySpec&, const Assets&) {
  cairo_t* cr = s.Cr();
  DrawPlate(cr, 0, 0, s.Width(), s.Height(), 3, Hex(0x9C8F6E), Hex(0xF4EEDC), Hex(0xE6DDC4));
  return true;
}

// The plate of an action word over a seat (it fades out).
bool PaintActionLabel(Surface& s, const EntrySpec&, const Assets&) {
  cairo_t* cr = s.Cr();
  FillRect(cr, 0, 0, s.Width(), s.Height(), kOutline);
  RoundedRect(cr, 0.5, 0.5, s.Width() - 1, s.Height() - 1, 3);
  SetColour(cr, kGold);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  RoundedRect(cr, 1, 1, s.Width() - 2, s.Height() - 2, 2);
  FillVertical(cr, 1, s.Height() - 1, kButtonTop, kButtonBottom);
  return true;
}

// The winner banner: a gold plate with the word; its right part holds the animation.
bool PaintWinnerBanner(Surface& s, const EntrySpec&, const Assets& a) {
  cairo_t* cr = s.Cr();
  FillRect(cr, 0, 0, s.Width(), s.Height(), kOutline);
  RoundedRect(cr, 0, 0, s.Width(), s.Height(), 4);
  FillVertical(cr, 0, s.Height(), Hex(0xF2D27A), kGoldDark);
  RoundedRect(cr, 1.5, 1.5, s.Width() - 3, s.Height() - 3, 3);
  SetColour(cr, Hex(0x6B5218));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  a.type.Use(cr, Weight::kBold, 12, Smoothing::kAntialiased);
  DrawCentred(cr, 3, 1, 62, s.Height(), "WINNER", Hex(0x3B2A08));
  FillRect(cr, 66, 2, 31, 17, Hex(0x6B5218));
  return true;
}

// args: FRAME(1-4). Coins with a sparkle that travels round them.
bool PaintWinnerFrame(Surface& s, const EntrySpec& e, const Assets&) {
  cairo_t* cr = s.Cr();
  const int frame = std::atoi(FirstArg(e, "1").c_str()) - 1;
  cairo_rectangle(cr, 0, 0, s.Width(), s.Height());
  FillVertical(cr, 0, s.Height(), Hex(0x7A5E1C), Hex(0x4A3910));
  for (int i = 0; i < 3; ++i) Chip(cr, 16, 13 - i * 2.5, 7, 3, Hex(0xD9B45A));
  const double sx[4] = {6, 26, 24, 8}, sy[4] = {4, 4, 13, 13};
  const double x = sx[frame % 4], y = sy[frame % 4];
  SetColour(cr, Hex(0xFFF6D8));
  cairo_move_to(cr, x, y - 3.5);
  cairo_line_to(cr, x + 1, y - 1);
  cairo_line_to(cr, x + 3.5, y);
  cairo_line_to(cr, x + 1, y + 1);
  cairo_line_to(cr, x, y + 3.5);
  cairo_line_to(cr, x - 1, y + 1);
  cairo_line_to(cr, x - 3.5, y);
  cairo_line_to(cr, x - 1, y - 1);
  cairo_close_path(cr);
  cairo_fill(cr);
  return true;
}

// The bet box (shown at 70 % over the table), with the bodies of its DONE and CANCEL buttons:
// the buttons themselves show only their words (their face is the slider's clear corner), at
// (37, 43) 35 wide and (111, 43) 50 wide on the box's bottom edge. Each body is a little larger
// than its button and ends on the box's outline.
bool PaintSliderBox(Surface& s, const EntrySpec&, const Assets&) {
  constexpr int kBodyTop = 41, kBodyMargin = 3;
  constexpr struct {
    int x, width;
  } kButtons[] = {{37, 35}, {111, 50}};
  cairo_t* cr = s.Cr();
  FillRect(cr, 0, 0, s.Width(), s.Height(), kOutline);
  RoundedRect(cr, 1, 1, s.Width() - 2, s.Height() - 2, 4);
  FillVertical(cr, 1, s.Height() - 1, kPanelTop, kPanelBottom);
  RoundedRect(cr, 1.5, 1.5, s.Width() - 3, s.Height() - 3, 4);
  SetColour(cr, kGoldDark);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  for (const auto& button : kButtons) {
    DrawButtonBody(cr, button.x - kBodyMargin, kBodyTop, button.width + 2 * kBodyMargin,
                   s.Height() - kBodyTop, ButtonState::kNormal);
  }
  return true;
}

// The slider: clear at its top-left (its corner also serves as DONE and CANCEL behind their
// words), gold-edged pills under the minimum and maximum, a groove between them, and a dark
// rail along the top where the value travels beside the thumb, so that it reads on the light
// glow panels of the buy-in and cashier screens too. The thumb travels between the slider's
// 45-pixel margins; the pills end short of that, so that the thumb at either end of its travel
// stands clear of them.
bool PaintSliderTrack(Surface& s, const EntrySpec&, const Assets&) {
  // Right of the widest crop, CANCEL's 50 columns.
  constexpr int kRailLeft = 50;
  constexpr int kMargin = 45, kPillGap = 4, kPillTop = 14, kPillHeight = 9;
  cairo_t* cr = s.Cr();
  for (const int x : {0, s.Width() - kMargin + kPillGap}) {
    DrawPlate(cr, x, kPillTop, kMargin - kPillGap, kPillHeight, 3, kGoldDark, kOutline, kOutline);
  }
  RoundedRect(cr, kRailLeft, 4, s.Width() - kRailLeft, 9, 3);
  SetColour(cr, kOutline);
  cairo_fill(cr);
  RoundedRect(cr, 46, 12, 91, 4, 2);
  SetColour(cr, kOutline);
  cairo_fill(cr);
  FillRect(cr, 48, 13, 87, 1, kGoldDark);
  return true;
}

bool PaintSliderThumb(Surface& s, const EntrySpec&, const Assets&) {
  cairo_t* cr = s.Cr();
  DrawPlate(cr, 0, 0, s.Width(), s.Height(), 3, Hex(0x5A4412), Hex(0xF2D27A), kGoldDark);
  for (int x : {4, 6, 8}) FillRect(cr, x - 0.5, 4, 1, 6, Hex(0x6B5218));
  return true;
}

bool PaintTimerFrame(Surface& s, const EntrySpec&, const Assets&) {
  FillRect(s.Cr(), 0, 0, s.Width(), s.Height(), kOutline);
  FillRect(s.Cr(), 1, 1, s.Width() - 2, s.Height() - 2, Hex(0x1A3327));
  return true;
}

bool PaintTimerFill(Surface& s, const EntrySpec&, const Assets&) {
  cairo_t* cr = s.Cr();
  cairo_rectangle(cr, 0, 0, s.Width(), s.Height());
  FillGradient(cr, cairo_pattern_create_linear(0, 0, s.Width(), 0),
               {{0, Colour{0.36, 0.88, 0.54}}, {1, Colour{0.95, 0.82, 0.48}}});
  return true;
}

const PainterName kPainters[] = {
    {"felt", PaintFelt},
    {"bottom_strip", PaintBottomStrip},
    {"dealer_button", PaintDealerButton},
    {"action_plate", PaintActionPlate},
    {"turn_marker", PaintTurnMarker},
    {"battery_frame", PaintBatteryFrame},
    {"battery_fill", PaintBatteryFill},
    {"radio_frame", PaintRadioFrame},
    {"radio_fill", PaintRadioFill},
    {"radio_off", PaintRadioOff},
    {"seat_panel", PaintSeatPanel},
    {"seat_separator", PaintSeatSeparator},
    {"status_tag", PaintStatusTag},
    {"chip_stack", PaintChipStack},
    {"chat_box", PaintChatBox},
    {"action_label", PaintActionLabel},
    {"winner_banner", PaintWinnerBanner},
    {"winner_frame", PaintWinnerFrame},
    {"slider_box", PaintSliderBox},
    {"slider_track", PaintSliderTrack},
    {"slider_thumb", PaintSliderThumb},
    {"timer_frame", PaintTimerFrame},
    {"timer_fill", PaintTimerFill},
};

}  // namespace

bool FindTablePainter(const std::string& name, PainterFn& paint) { return FindIn(kPainters, name, paint); }

}  // namespace skins
