// Buttons, boxes, frames and panels of the menus, lobby, chat and pop-ups.
#include <cmath>
#include <string>

#include "tools/resgen/skins/palette.h"
#include "tools/resgen/skins/widgets.h"

namespace skins {
namespace {

// Where the main-menu item's body lies in its plate; the menu puts its words there.
constexpr int kMenuBodyLeft = 20;
constexpr int kMenuBodyTop = 15;

using namespace palette;

bool Keyed(const EntrySpec& e) { return e.key == KeyMode::kKeyed; }

// args: state [icon NAME] [text WORD]
bool PaintButton(Surface& s, const EntrySpec& e, const Assets& a) {
  DrawButton(s, a, ParseState(FirstArg(e)), Keyed(e), ArgAfter(e, "icon"), ArgAfter(e, "text"));
  return true;
}

// The message box's buttons stand side by side with no room between them: each plate keeps
// clear of its picture's sides, so that neighbours read as two buttons.
bool PaintBoxButton(Surface& s, const EntrySpec& e, const Assets&) {
  constexpr int kSideClearance = 3;
  DrawButtonBody(s.Cr(), kSideClearance, 0, s.Width() - 2 * kSideClearance, s.Height(),
                 ParseState(FirstArg(e)));
  return true;
}

// The main-menu item: a button body in the plate's lower rows, under the menu words. The rows
// above stay clear, since the options and login screens cut caption-only buttons from the
// plate's top-left corner; the menu centres its words on the body.
bool PaintMenuPlate(Surface& s, const EntrySpec&, const Assets&) {
  DrawButtonBody(s.Cr(), kMenuBodyLeft, kMenuBodyTop, s.Width() - 2 * kMenuBodyLeft,
                 s.Height() - kMenuBodyTop, ButtonState::kNormal);
  return true;
}

// A gold frame, one pixel, around a player picture drawn inside it.
bool PaintPictureFrame(Surface& s, const EntrySpec&, const Assets&) {
  cairo_t* cr = s.Cr();
  FillRect(cr, 0, 0, s.Width(), s.Height(), kPanelBottom);
  Bevel(cr, 0, 0, s.Width(), s.Height(), kGold, kGoldDark);
  return true;
}

bool PaintSeparator(Surface& s, const EntrySpec&, const Assets&) {
  cairo_t* cr = s.Cr();
  cairo_rectangle(cr, 0, 0, s.Width(), s.Height());
  FillGradient(cr, cairo_pattern_create_linear(0, 0, s.Width(), 0),
               {{0, kGlowInner}, {0.5, kPanelBottom}, {1, kGlowInner}});
  return true;
}

// args: red|green FRAME(1-4). A ring of eight lamps with a bright head that turns per frame.
bool PaintSpinner(Surface& s, const EntrySpec& e, const Assets&) {
  cairo_t* cr = s.Cr();
  const bool green = FirstArg(e) == "green";
  const int frame = e.args.size() > 1 ? std::atoi(e.args[1].c_str()) - 1 : 0;
  const Colour lit = green ? Hex(0x5CE08A) : Hex(0xF0503C);
  const Colour dark = green ? Hex(0x1D5A37) : Hex(0x6A1E18);
  const double cx = s.Width() / 2.0, cy = s.Height() / 2.0, r = std::min(cx, cy) - 3;
  // A dark disc behind the dots, so that they read on the light message panels too.
  cairo_arc(cr, cx, cy, std::min(cx, cy) - 0.5, 0, 2 * M_PI);
  SetColour(cr, kPanelBottom);
  cairo_fill(cr);
  for (int i = 0; i < 8; ++i) {
    const double angle = i * M_PI / 4 - M_PI / 2;
    const int age = ((frame * 2 - i) % 8 + 8) % 8;  // 0: the head
    cairo_arc(cr, cx + r * std::cos(angle), cy + r * std::sin(angle), age == 0 ? 2.6 : 2.1, 0, 2 * M_PI);
    SetColour(cr, Mix(lit, dark, std::min(1.0, age / 4.0)));
    cairo_fill(cr);
    cairo_arc(cr, cx + r * std::cos(angle), cy + r * std::sin(angle), age == 0 ? 2.6 : 2.1, 0, 2 * M_PI);
    SetColour(cr, kOutline);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
  }
  return true;
}

// args: off|on. A square box with a gold tick when on.
bool PaintTickBox(Surface& s, const EntrySpec& e, const Assets&) {
  cairo_t* cr = s.Cr();
  const int w = s.Width(), h = s.Height(), side = std::min(w, h) - 2;
  const double x = (w - side) / 2.0, y = (h - side) / 2.0;
  FillRect(cr, 0, 0, w, h, CornerFill());
  RoundedRect(cr, x, y, side, side, 2);
  SetColour(cr, kOutline);
  cairo_fill(cr);
  RoundedRect(cr, x + 1, y + 1, side - 2, side - 2, 1);
  FillVertical(cr, y, y + side, Hex(0xE9E4D4), Hex(0xC9C3B0));
  if (FirstArg(e) == "on") {
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x + side * 0.22, y + side * 0.52);
    cairo_line_to(cr, x + side * 0.43, y + side * 0.75);
    cairo_line_to(cr, x + side * 0.8, y + side * 0.25);
    SetColour(cr, Hex(0x1D7A3F));
    cairo_stroke(cr);
  }
  return true;
}

// args: off|on. A round choice (radio) with a gold centre when chosen.
bool PaintStakeChoice(Surface& s, const EntrySpec& e, const Assets&) {
  cairo_t* cr = s.Cr();
  const double cx = s.Width() / 2.0, cy = s.Height() / 2.0, r = std::min(cx, cy) - 0.5;
  FillRect(cr, 0, 0, s.Width(), s.Height(), kGlowInner);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  SetColour(cr, kOutline);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, r - 1, 0, 2 * M_PI);
  FillVertical(cr, cy - r, cy + r, Hex(0xE9E4D4), Hex(0xC9C3B0));
  if (FirstArg(e) == "on") {
    cairo_arc(cr, cx, cy, r - 3, 0, 2 * M_PI);
    FillVertical(cr, cy - r, cy + r, kGold, kGoldDark);
  }
  return true;
}

// A dark panel with a light inner line, rounded; corners clear when keyed.
// args: nothing, or "window X Y W H": a clear opening through which a picture drawn under
// the panel shows.
bool PaintPanel(Surface& s, const EntrySpec& e, const Assets&) {
  cairo_t* cr = s.Cr();
  const int w = s.Width(), h = s.Height();
  if (!Keyed(e)) FillRect(cr, 0, 0, w, h, CornerFill());
  DrawPlate(cr, 0, 0, w, h, 4, kOutline, kPanelTop, kPanelBottom);
  RoundedRect(cr, 1.5, 1.5, w - 3, h - 3, 3);
  SetColour(cr, kPanelLine);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  if (e.args.size() == 5 && e.args[0] == "window") {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr, std::stoi(e.args[1]), std::stoi(e.args[2]), std::stoi(e.args[3]),
                    std::stoi(e.args[4]));
    cairo_fill(cr);
    cairo_restore(cr);
  }
  return true;
}

// The recorder's time display: a dark green glass.
bool PaintLcdBox(Surface& s, const EntrySpec&, const Assets&) {
  cairo_t* cr = s.Cr();
  const int w = s.Width(), h = s.Height();
  DrawPlate(cr, 0, 0, w, h, 3, kOutline, Hex(0x0F2A1C), Hex(0x0A1F14));
  Bevel(cr, 1, 1, w - 2, h - 2, Hex(0x050F0A), Hex(0x2F6B4E));
  return true;
}

// args: selected|unselected. A page tab; the selected one is the bright button look.
bool PaintHelpTab(Surface& s, const EntrySpec& e, const Assets& a) {
  const bool selected = FirstArg(e) == "selected";
  DrawButton(s, a, selected ? ButtonState::kPushed : ButtonState::kNormal, Keyed(e), "", "");
  return true;
}

// args: play|stop|record STATE. A bare icon on clear ground, drawn over its button.
bool PaintGlyph(Surface& s, const EntrySpec& e, const Assets&) {
  const std::string name = FirstArg(e);
  const ButtonState state = ParseState(e.args.size() > 1 ? e.args[1] : "");
  Colour ink = InkFor(state);
  if (name == "record" && state != ButtonState::kDisabled) ink = state == ButtonState::kPushed ? Hex(0xFF6A5A) : Hex(0xE0322A);
  return DrawIcon(s.Cr(), name, 0, 0, s.Width(), s.Height(), ink);
}

// args: play|record|stop. The recorder's state lamp.
bool PaintPttStatus(Surface& s, const EntrySpec& e, const Assets&) {
  cairo_t* cr = s.Cr();
  const std::string state = FirstArg(e);
  const double c = s.Width() / 2.0, r = c - 1;
  cairo_arc(cr, c, c, r, 0, 2 * M_PI);
  SetColour(cr, kOutline);
  cairo_fill(cr);
  cairo_arc(cr, c, c, r - 1, 0, 2 * M_PI);
  SetColour(cr, kPanelTop);
  cairo_fill(cr);
  const Colour ink = state == "record" ? Hex(0xE0322A) : state == "play" ? Hex(0x5CE08A) : kDisabledInk;
  return DrawIcon(cr, state, 0, 0, s.Width(), s.Height(), ink);
}

// Entries read only for their place and size: nothing to see.
bool PaintClear(Surface&, const EntrySpec&, const Assets&) { return true; }

// The picture chooser's frame: a panel with dark wells where the pictures sit.
bool PaintCarouselFrame(Surface& s, const EntrySpec& e, const Assets& a) {
  PaintPanel(s, e, a);
  cairo_t* cr = s.Cr();
  const int wells[5][4] = {{15, 10, 26, 20}, {44, 10, 26, 20}, {73, 5, 37, 28}, {112, 10, 26, 20}, {141, 10, 26, 20}};
  for (const auto& w : wells) {
    FillRect(cr, w[0] - 1, w[1] - 1, w[2] + 2, w[3] + 2, w[2] > 30 ? kGold : kPanelLine);
    FillRect(cr, w[0], w[1], w[2], w[3], kOutline);
  }
  return true;
}

// A small globe: the players online.
bool PaintOnlineMark(Surface& s, const EntrySpec&, const Assets&) {
  cairo_t* cr = s.Cr();
  const double cx = s.Width() / 2.0, cy = s.Height() / 2.0, r = std::min(cx, cy) - 0.5;
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  FillVertical(cr, cy - r, cy + r, Hex(0x5CE08A), Hex(0x1D7A3F));
  SetColour(cr, kIvory);
  cairo_set_line_width(cr, 1);
  cairo_arc(cr, cx, cy, r - 0.5, 0, 2 * M_PI);
  cairo_move_to(cr, cx - r, cy);
  cairo_line_to(cr, cx + r, cy);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 0.45, 1);
  cairo_arc(cr, 0, 0, r - 0.5, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_stroke(cr);
  return true;
}

// The column headings of the table list, over the label columns of a row.
bool PaintListHeadings(Surface& s, const EntrySpec&, const Assets& a) {
  const struct {
    int x, w;
    const char* text;
  } columns[] = {{62, 43, "TABLE"}, {107, 37, "STAKE"}, {146, 45, "SEATS"}, {193, 46, "PLAYERS"}};
  for (const auto& c : columns) {
    const int width = a.font5.TextWidth(c.text);
    a.font5.DrawText(s, c.x + (c.w - width) / 2 + 1, 3, c.text, kShadow);
    a.font5.DrawText(s, c.x + (c.w - width) / 2, 2, c.text, kGold);
  }
  return true;
}

// One row of the table list: a dark strip with the columns marked.
bool PaintListRow(Surface& s, const EntrySpec&, const Assets&) {
  cairo_t* cr = s.Cr();
  const int w = s.Width(), h = s.Height();
  DrawPlate(cr, 0, 0, w, h, 3, kOutline, kPanelTop, kPanelBottom);
  for (int x : {106, 145, 192}) FillRect(cr, x, 3, 1, h - 6, kPanelLine);
  FillRect(cr, 3, 1, w - 6, 1, Hex(0x2F6B4E, 0.6));
  return true;
}

// args: other|mine. The frame of a seat's picture in the chat screen.
bool PaintSeatFrame(Surface& s, const EntrySpec& e, const Assets&) {
  cairo_t* cr = s.Cr();
  const bool mine = FirstArg(e) == "mine";
  FillRect(cr, 0, 0, s.Width(), s.Height(), kOutline);
  Bevel(cr, 0, 0, s.Width(), s.Height(), mine ? kGold : kPanelLine, mine ? kGoldDark : kOutline);
  return true;
}

// args: up|down STATE. The chat box's tiny scroll arrows on clear ground.
bool PaintSmallArrow(Surface& s, const EntrySpec& e, const Assets&) {
  cairo_t* cr = s.Cr();
  const bool pushed = ParseState(e.args.size() > 1 ? e.args[1] : "") == ButtonState::kPushed;
  RoundedRect(cr, 0, 0, s.Width(), s.Height(), 2);
  SetColour(cr, pushed ? kPushedTop : kButtonTop);
  cairo_fill(cr);
  return DrawIcon(cr, FirstArg(e), 0, 0, s.Width(), s.Height(), kIvory);
}

// args: STATE. A toolbar row button: the caption goes at its top-left, so the plate is
// a flat bar with a left accent.
bool PaintToolbarButton(Surface& s, const EntrySpec& e, const Assets& a) {
  DrawButton(s, a, ParseState(FirstArg(e)), false, "", "");
  FillRect(s.Cr(), 1, 3, 1, s.Height() - 6, kGold);
  return true;
}

// The cell behind a toolbar row: wood, so the open toolbar reads as a drawer.
bool PaintToolbarCell(Surface& s, const EntrySpec&, const Assets&) {
  cairo_t* cr = s.Cr();
  cairo_rectangle(cr, 0, 0, s.Width(), s.Height());
  FillVertical(cr, 0, s.Height(), kWoodLight, kWoodDark);
  FillRect(cr, 0, 0, s.Width(), 1, kWoodHighlight);
  FillRect(cr, 0, 0, 1, s.Height(), kWoodHighlight);
  FillRect(cr, 0, s.Height() - 1, s.Width(), 1, kShadow);
  return true;
}

const PainterName kPainters[] = {
    {"button", PaintButton},
    {"box_button", PaintBoxButton},
    {"menu_plate", PaintMenuPlate},
    {"picture_frame", PaintPictureFrame},
    {"separator", PaintSeparator},
    {"spinner", PaintSpinner},
    {"tick_box", PaintTickBox},
    {"stake_choice", PaintStakeChoice},
    {"panel", PaintPanel},
    {"lcd_box", PaintLcdBox},
    {"help_tab", PaintHelpTab},
    {"glyph", PaintGlyph},
    {"ptt_status", PaintPttStatus},
    {"clear", PaintClear},
    {"carousel_frame", PaintCarouselFrame},
    {"online_mark", PaintOnlineMark},
    {"list_headings", PaintListHeadings},
    {"list_row", PaintListRow},
    {"seat_frame", PaintSeatFrame},
    {"small_arrow", PaintSmallArrow},
    {"toolbar_button", PaintToolbarButton},
    {"toolbar_cell", PaintToolbarCell},
};

}  // namespace

bool FindWidgetPainter(const std::string& name, PainterFn& paint) { return FindIn(kPainters, name, paint); }

}  // namespace skins
