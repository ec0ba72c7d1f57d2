// Playing cards: hole cards (11 x 21, opaque), board cards (31 x 43, rounded by the key),
// their backs, and the rows of cards that illustrate the hands in the help.
#include <cmath>
#include <map>

#include "tools/resgen/skins/palette.h"
#include "tools/resgen/skins/suits.h"
#include "tools/resgen/skins/widgets.h"

namespace skins {
namespace {

using namespace palette;

// Holds each rank word the card painters accept. Looking up another with at() would throw, so
// PaintCard tests the word with count() first.
const std::map<std::string, std::string> kRankText = {
    {"two", "2"},  {"three", "3"}, {"four", "4"}, {"five", "5"},  {"six", "6"},
    {"seven", "7"}, {"eight", "8"}, {"nine", "9"}, {"ten", "10"}, {"jack", "J"},
    {"queen", "Q"}, {"king", "K"},  {"ace", "A"}};

// Covers the rectangle with the back colour and two sets of crossing diagonals 4 units apart. The
// clip trims lines that run past the sides, and the save and restore pair keeps it from touching
// later drawing.
void Lattice(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  SetColour(cr, kCardBack);
  cairo_paint(cr);
  SetColour(cr, Hex(0xD9B45A, 0.8));
  cairo_set_line_width(cr, 0.8);
  // Starts at -h because a line slants h units sideways on its way down: beginning at 0 would
  // leave a bare triangle at the left side.
  for (double d = -h; d < w + h; d += 4) {
    cairo_move_to(cr, x + d, y);
    cairo_line_to(cr, x + d + h, y + h);
    cairo_move_to(cr, x + d + h, y);
    cairo_line_to(cr, x + d, y + h);
  }
  // One stroke for the whole path, so the translucent lines do not build up to a stronger colour
  // where they cross.
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Separates the two card sizes, 31 wide for board cards and 11 for hole cards; the manifest's size
// thus chooses the design.
bool Large(const Surface& s) { return s.Width() > 20; }

// The frame of a card: opaque corners on hole cards, clear round corners on board cards.
void CardFrame(Surface& s, Colour inside) {
  cairo_t* cr = s.Cr();
  const int w = s.Width(), h = s.Height();
  if (Large(s)) {
    RoundedRect(cr, 0, 0, w, h, 3);
    SetColour(cr, kCardFrame);
    cairo_fill(cr);
    // One pixel in on each side with the radius reduced from 3 to 2, which keeps the frame even
    // round the corners.
    RoundedRect(cr, 1, 1, w - 2, h - 2, 2);
    SetColour(cr, inside);
    cairo_fill(cr);
  } else {
    FillRect(cr, 0, 0, w, h, kCardFrame);
    FillRect(cr, 1, 1, w - 2, h - 2, inside);
  }
}

bool PaintCardBack(Surface& s, const EntrySpec&, const Assets&) {
  CardFrame(s, kCardFace);
  // Leaves a rim of card face inside the one-pixel frame, 2 pixels on board cards and 1 on hole
  // cards. An 11 x 21 back gets a 7 x 17 lattice.
  const int inset = Large(s) ? 3 : 2;
  Lattice(s.Cr(), inset, inset, s.Width() - 2 * inset, s.Height() - 2 * inset);
  if (Large(s)) {
    cairo_t* cr = s.Cr();
    // Centred on the 31 x 43 card: 9.5 + 6 = 15.5 and 15.5 + 6 = 21.5. The half-pixel edges let
    // the 1-wide gold line fill whole pixels.
    RoundedRect(cr, 9.5, 15.5, 12, 12, 2);
    SetColour(cr, kCardBack);
    // Keeps the path, because the gold stroke below outlines the same shape.
    cairo_fill_preserve(cr);
    SetColour(cr, kGold);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    SuitPath(cr, "spades", 12, 18, 7);
    SetColour(cr, kGold);
    cairo_fill(cr);
  }
  return true;
}

// Pip places of the number cards on the board card's face (centre x, centre y).
std::vector<std::pair<int, int>> PipPlaces(int count) {
  // The three columns lie to the right of the index, and rows are balanced about the middle row
  // 21, such as 7 with 35 and 12 with 30. Seven is the exception, with a single extra pip at 14. A
  // count outside 2 to 10 gives no places.
  const int l = 13, m = 19, r = 25;
  switch (count) {
    case 2: return {{m, 7}, {m, 35}};
    case 3: return {{m, 7}, {m, 21}, {m, 35}};
    case 4: return {{l, 7}, {r, 7}, {l, 35}, {r, 35}};
    case 5: return {{l, 7}, {r, 7}, {m, 21}, {l, 35}, {r, 35}};
    case 6: return {{l, 7}, {r, 7}, {l, 21}, {r, 21}, {l, 35}, {r, 35}};
    case 7: return {{l, 7}, {r, 7}, {m, 14}, {l, 21}, {r, 21}, {l, 35}, {r, 35}};
    case 8: return {{l, 7}, {r, 7}, {m, 14}, {l, 21}, {r, 21}, {m, 28}, {l, 35}, {r, 35}};
    case 9: return {{l, 7}, {r, 7}, {l, 16}, {r, 16}, {m, 21}, {l, 26}, {r, 26}, {l, 35}, {r, 35}};
    case 10: return {{l, 7}, {r, 7}, {m, 12}, {l, 16}, {r, 16}, {l, 26}, {r, 26}, {m, 30}, {l, 35}, {r, 35}};
    default: return {};
  }
}

void PaintBoardFace(Surface& s, const Assets& a, const std::string& suit, const std::string& rank) {
  cairo_t* cr = s.Cr();
  const Colour ink = SuitInk(suit);
  const std::string text = kRankText.at(rank);
  // Index: rank over suit in columns 1-9, the part a covering card leaves visible.
  a.font7.Draw(s, 2, 3, *a.font7.Find(text), ink);
  a.pips.Draw(s, 2, 12, *a.pips.Find(suit + "5"), ink);
  // Letters read as 0 through atoi, so J, Q and K fall through to the court panel, while "10"
  // reads as 10. The ace is tested first and gets one large suit mark instead of pips.
  const int figure = text == "A" ? 1 : std::atoi(text.c_str());
  if (text == "A") {
    SuitPath(cr, suit, 10, 13, 16);
    SetColour(cr, ink);
    cairo_fill(cr);
  } else if (figure >= 2) {
    // Places are centres, and Draw takes the top-left corner: (19, 7) is drawn from (17, 5).
    for (const auto& [px, py] : PipPlaces(figure)) a.pips.Draw(s, px - 2, py - 2, *a.pips.Find(suit + "5"), ink);
  } else {
    // Court cards: a gold-framed panel with the letter and the suit.
    RoundedRect(cr, 10.5, 4.5, 17, 34, 2);
    FillVertical(cr, 4, 39, Hex(0xF6E7BE), Hex(0xE9D29A));
    RoundedRect(cr, 10.5, 4.5, 17, 34, 2);
    SetColour(cr, kGoldDark);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    a.type.Use(cr, Weight::kBold, 15, Smoothing::kAntialiased);
    DrawCentred(cr, 10, 5, 18, 18, text, ink);
    SuitPath(cr, suit, 13, 24, 11);
    SetColour(cr, ink);
    cairo_fill(cr);
  }
}

// A hole card (also the help's small cards): rank and suit in the left 8 columns, which
// stay visible under the second card, and a larger suit mark below.
void PaintSmallFace(Surface& s, int x0, int y0, int height, const Assets& a, const std::string& suit,
                    const std::string& rank) {
  const Colour ink = SuitInk(suit);
  const std::string text = kRankText.at(rank);
  int x = x0 + 1;
  // Goes character by character because "10" needs two glyphs; x moves on by what Draw returns
  // plus one empty column.
  for (char c : text) x += a.font5.Draw(s, x, y0 + 2, *a.font5.Glyph(c), ink) + 1;
  a.pips.Draw(s, x0 + 1, y0 + 8, *a.pips.Find(suit + "5"), ink);
  // The larger mark starts at row 13 and needs the full 21 rows of a hole card; shorter cards go
  // without it.
  if (height >= 21) a.pips.Draw(s, x0 + 2, y0 + 13, *a.pips.Find(suit + "7"), ink);
}

// args: SUIT RANK
bool PaintCard(Surface& s, const EntrySpec& e, const Assets& a) {
  // Both words are needed, and an unknown rank is refused before anything is drawn.
  if (e.args.size() < 2 || !kRankText.count(e.args[1])) return false;
  CardFrame(s, kCardFace);
  if (Large(s)) PaintBoardFace(s, a, e.args[0], e.args[1]);
  else PaintSmallFace(s, 0, 0, s.Height(), a, e.args[0], e.args[1]);
  return true;
}

// args: 01-10. Five small cards showing one hand, best hand first.
bool PaintHandExample(Surface& s, const EntrySpec& e, const Assets& a) {
  static const char* const kHands[10][5][2] = {
      {{"hearts", "ace"}, {"hearts", "king"}, {"hearts", "queen"}, {"hearts", "jack"}, {"hearts", "ten"}},
      {{"spades", "nine"}, {"spades", "eight"}, {"spades", "seven"}, {"spades", "six"}, {"spades", "five"}},
      {{"spades", "king"}, {"hearts", "king"}, {"diamonds", "king"}, {"clubs", "king"}, {"hearts", "three"}},
      {{"clubs", "queen"}, {"hearts", "queen"}, {"spades", "queen"}, {"diamonds", "seven"}, {"clubs", "seven"}},
      {{"diamonds", "ace"}, {"diamonds", "jack"}, {"diamonds", "eight"}, {"diamonds", "six"}, {"diamonds", "two"}},
      {{"clubs", "ten"}, {"hearts", "nine"}, {"spades", "eight"}, {"diamonds", "seven"}, {"clubs", "six"}},
      {{"hearts", "eight"}, {"clubs", "eight"}, {"spades", "eight"}, {"diamonds", "king"}, {"clubs", "four"}},
      {{"spades", "jack"}, {"diamonds", "jack"}, {"clubs", "five"}, {"hearts", "five"}, {"spades", "ace"}},
      {{"hearts", "ten"}, {"clubs", "ten"}, {"spades", "king"}, {"diamonds", "seven"}, {"hearts", "three"}},
      {{"spades", "ace"}, {"diamonds", "queen"}, {"clubs", "nine"}, {"hearts", "six"}, {"spades", "three"}},
  };
  // "01" picks row 0 and "10" row 9. Text that is not a number reads as 0, becomes -1 and is
  // refused, as is "11".
  const int hand = std::atoi(FirstArg(e, "1").c_str()) - 1;
  if (hand < 0 || hand >= 10) return false;
  cairo_t* cr = s.Cr();
  for (int i = 0; i < 5; ++i) {
    // Each card is 11 wide with a 1-pixel gap, so the five cards span 4 * 12 + 11 = 59 columns.
    const int x = i * 12;
    RoundedRect(cr, x, 0, 11, s.Height(), 1.5);
    SetColour(cr, kCardFrame);
    cairo_fill(cr);
    FillRect(cr, x + 1, 1, 9, s.Height() - 2, kCardFace);
    PaintSmallFace(s, x, 0, s.Height(), a, kHands[hand][i][0], kHands[hand][i][1]);
  }
  return true;
}

const PainterName kPainters[] = {
    {"card_back", PaintCardBack},
    {"card", PaintCard},
    {"hand_example", PaintHandExample},
};

}  // namespace

// The manifest's painter names are matched against the table above, so a new card painter must be
// added there to be found.
bool FindCardPainter(const std::string& name, PainterFn& paint) { return FindIn(kPainters, name, paint); }

}  // namespace skins
