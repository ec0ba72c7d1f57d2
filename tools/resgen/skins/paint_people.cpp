// Player pictures, computer-player pictures and the chat smileys.
#include <cmath>

#include "tools/resgen/skins/palette.h"
#include "tools/resgen/skins/widgets.h"

namespace skins {
namespace {

using namespace palette;

enum class Hair { kShort, kLong, kBald, kBun, kCurly, kCap, kSide };

// Colours are 0xRRGGBB for Hex. The hair colour also serves for the beard, the brows and the cap,
// so changing it alters more than the hair.
struct Person {
  std::uint32_t background, skin, hair, shirt;
  Hair style;
  bool glasses, beard;
};

// The twelve built-in players: varied hair, skin, clothing and backdrop.
const Person kPeople[12] = {
    {0x2B5D8C, 0xF1C7A0, 0x4A2C17, 0xB8322C, Hair::kShort, false, false},
    {0x7A3B5E, 0xE8B48F, 0xC8902E, 0x1F5E8A, Hair::kLong, false, false},
    {0x3E6B3A, 0x8D5A3B, 0x1A1410, 0xE0B83C, Hair::kCurly, false, false},
    {0x8C5A2B, 0xF3D2B5, 0x9A9A9A, 0x2E3F5C, Hair::kBald, true, true},
    {0x355C5C, 0xC68A62, 0x1E1A18, 0xD2643A, Hair::kBun, false, false},
    {0x5B3C8C, 0xF0C09A, 0xB0401E, 0x3A7A4A, Hair::kSide, true, false},
    {0x8C2F39, 0x6B4430, 0x120E0C, 0xE8E2D0, Hair::kCap, false, true},
    {0x2F4F6F, 0xF5D0B0, 0xE8D27A, 0x6A2A6A, Hair::kLong, false, false},
    {0x6F6A2F, 0xD9A07A, 0x3A2416, 0x2A6A8C, Hair::kShort, false, true},
    {0x1F6B5B, 0xA66E4A, 0x2A1A10, 0xC8A23C, Hair::kBun, true, false},
    {0x704030, 0xF2C6A8, 0x5A3A22, 0x385A2A, Hair::kCurly, false, false},
    {0x3A3A5C, 0xE2AA84, 0x101010, 0xA83A3A, Hair::kSide, false, false},
};

// Adds the outline only; callers fill it or clip to it. A unit circle is drawn under a scaled
// matrix, and restoring the matrix leaves the path in place while later line widths stay
// undistorted. Both radii must be non-zero, as cairo cannot work with a matrix scaled to nothing.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

void FillEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Colour c) {
  Ellipse(cr, cx, cy, rx, ry);
  SetColour(cr, c);
  cairo_fill(cr);
}

// The part of the picture that every size shows: 65 x 48 of the large picture, 35 x 26
// of the medium one, 25 x 19 of the small one (they are cut from the top-left).
void MapToVisibleCrop(cairo_t* cr, const Surface& s) {
  // Widths up to 27 count as small, up to 40 as medium, and anything wider as large. At medium
  // size the scale is 35 / 65, which turns the 65 x 48 design into about 35 x 26. The scale adds
  // to the current matrix, so the caller saves and restores around it.
  double crop_w = 65;
  if (s.Width() <= 27) crop_w = 25;
  else if (s.Width() <= 40) crop_w = 35;
  cairo_scale(cr, crop_w / 65.0, crop_w / 65.0);
}

void Backdrop(Surface& s, Colour base) {
  cairo_t* cr = s.Cr();
  // Works in surface pixels and covers the whole picture, so it comes before any scaling, and
  // areas outside the visible crop are filled too.
  cairo_rectangle(cr, 0, 0, s.Width(), s.Height());
  FillVertical(cr, 0, s.Height(), Mix(base, Hex(0xFFFFFF), 0.18), Mix(base, Hex(0x000000), 0.35));
}

// Paints from back to front, so the order of the steps matters: body, neck, hair behind the head,
// ears, face, hair on top, beard, then the features. Coordinates are those of the 65 x 48 design,
// with the face centred on x = 32.5. Nothing here depends on the picture's size, which the
// caller's matrix handles.
void DrawPerson(cairo_t* cr, const Person& p) {
  const Colour skin = Hex(p.skin), hair = Hex(p.hair), shirt = Hex(p.shirt);
  const Colour shade = Mix(skin, Hex(0x000000), 0.25);
  // Shoulders and neck.
  FillEllipse(cr, 32.5, 54, 27, 15, shirt);
  FillEllipse(cr, 32.5, 41.5, 7, 3, Mix(shirt, Hex(0x000000), 0.3));
  cairo_rectangle(cr, 28.5, 30, 8, 11);
  SetColour(cr, shade);
  cairo_fill(cr);
  // Hair behind the head.
  if (p.style == Hair::kLong) {
    // Runs from x = 19 to 46, while the face spans 22.5 to 42.5, so 3.5 units of hair show on each
    // side.
    RoundedRect(cr, 19, 9, 27, 32, 10);
    SetColour(cr, hair);
    cairo_fill(cr);
  }
  // The bun reaches down to y = 11 and the face begins at 9, so the face painted later covers its
  // lower edge.
  if (p.style == Hair::kBun) FillEllipse(cr, 32.5, 6, 6, 5, hair);
  // Head with ears.
  FillEllipse(cr, 22.5, 22, 2.5, 3.5, shade);
  FillEllipse(cr, 42.5, 22, 2.5, 3.5, shade);
  FillEllipse(cr, 32.5, 21, 10, 12, skin);
  // Hair on top.
  switch (p.style) {
    case Hair::kShort:
    case Hair::kLong:
    case Hair::kBun:
      cairo_save(cr);
      // The clip is half a unit larger than the face, so hair covers the face's smooth edge and
      // leaves no rim of skin. Long hair and the bun share this fringe with short hair, having had
      // their back parts drawn earlier.
      Ellipse(cr, 32.5, 21, 10.5, 12.5);
      cairo_clip(cr);
      FillEllipse(cr, 32.5, 11, 13, 7.5, hair);
      cairo_restore(cr);
      break;
    case Hair::kCurly:
      // Seven overlapping curls with centres from x = 22 to 22 + 6 * 3.5 = 43; every second one
      // sits 1.5 lower to make the outline uneven.
      for (int i = 0; i < 7; ++i) FillEllipse(cr, 22 + i * 3.5, 11 + (i % 2) * 1.5, 4, 4, hair);
      break;
    case Hair::kSide:
      cairo_save(cr);
      Ellipse(cr, 32.5, 21, 10.5, 12.5);
      cairo_clip(cr);
      cairo_move_to(cr, 20, 8);
      cairo_line_to(cr, 46, 8);
      cairo_line_to(cr, 46, 20);
      cairo_curve_to(cr, 38, 12, 30, 14, 22, 19);
      cairo_close_path(cr);
      SetColour(cr, hair);
      cairo_fill(cr);
      cairo_restore(cr);
      break;
    case Hair::kCap:
      FillEllipse(cr, 32.5, 12, 11.5, 6.5, hair);
      cairo_rectangle(cr, 21, 12, 23, 3);
      SetColour(cr, hair);
      cairo_fill(cr);
      // The lighter peak reaches x = 48, beyond the face's right edge at 42.5, so the cap points
      // to the right.
      cairo_rectangle(cr, 30, 12.5, 18, 2.5);
      SetColour(cr, Mix(hair, Hex(0xFFFFFF), 0.3));
      cairo_fill(cr);
      break;
    case Hair::kBald:
      FillEllipse(cr, 23, 19, 2, 4, hair);
      FillEllipse(cr, 42, 19, 2, 4, hair);
      break;
  }
  if (p.beard) {
    cairo_save(cr);
    // Clipped to the face's exact outline, so the beard follows the chin. The skin patch after the
    // restore reopens a space for the mouth.
    Ellipse(cr, 32.5, 21, 10, 12);
    cairo_clip(cr);
    FillEllipse(cr, 32.5, 32, 10, 6.5, hair);
    cairo_restore(cr);
    FillEllipse(cr, 32.5, 27, 3, 1.2, skin);
  }
  // Eyes, brows and mouth.
  FillEllipse(cr, 28.5, 21, 1.6, 1.8, Hex(0x1A1A1A));
  FillEllipse(cr, 36.5, 21, 1.6, 1.8, Hex(0x1A1A1A));
  cairo_set_line_width(cr, 1.2);
  SetColour(cr, Mix(hair, Hex(0x000000), 0.2));
  cairo_move_to(cr, 26, 17.5);
  cairo_line_to(cr, 30.5, 17);
  cairo_move_to(cr, 34.5, 17);
  cairo_line_to(cr, 39, 17.5);
  cairo_stroke(cr);
  if (p.glasses) {
    SetColour(cr, Hex(0x202020));
    cairo_set_line_width(cr, 1);
    RoundedRect(cr, 25, 18.5, 7, 5, 1.5);
    RoundedRect(cr, 33, 18.5, 7, 5, 1.5);
    cairo_stroke(cr);
  }
  SetColour(cr, Hex(0x8A2A2A));
  cairo_set_line_width(cr, 1.3);
  // Angles grow clockwise on screen because y points down, so the arc from 0.2 to 0.8 pi passes
  // through the bottom of the circle and gives a smile.
  cairo_arc(cr, 32.5, 25.5, 3.5, 0.2 * M_PI, 0.8 * M_PI);
  cairo_stroke(cr);
}

// args: 00-11
bool PaintPortrait(Surface& s, const EntrySpec& e, const Assets&) {
  // "00" is the first person and "11" the last. Text that is not a number also reads as 0, and an
  // index out of range is refused before anything is drawn.
  const int index = std::atoi(FirstArg(e, "0").c_str());
  if (index < 0 || index >= 12) return false;
  Backdrop(s, Hex(kPeople[index].background));
  cairo_t* cr = s.Cr();
  cairo_save(cr);
  MapToVisibleCrop(cr, s);
  DrawPerson(cr, kPeople[index]);
  cairo_restore(cr);
  return true;
}

// args: Passive|Normal|Aggressive. A card-playing robot whose colour and brow show its temper.
bool PaintBot(Surface& s, const EntrySpec& e, const Assets&) {
  const std::string temper = FirstArg(e);
  // Any word other than Passive and Aggressive gets the Normal amber, and further down the
  // straight mouth, so a misspelt temper is still drawn.
  const Colour tint = temper == "Passive" ? Hex(0x3A8CC8) : temper == "Aggressive" ? Hex(0xD23A2A) : Hex(0xD9A03A);
  Backdrop(s, Mix(tint, Hex(0x0B2419), 0.55));
  cairo_t* cr = s.Cr();
  cairo_save(cr);
  // The robot is designed at the small size and enlarged by 65 / 25 = 2.6 for pictures wider than
  // 30, where 25 x 19 becomes about 65 x 49. Narrower pictures are drawn one to one.
  if (s.Width() > 30) cairo_scale(cr, 65.0 / 25.0, 65.0 / 25.0);
  // Body, head and antenna, in a 25 x 19 design.
  RoundedRect(cr, 4, 15, 17, 8, 3);
  SetColour(cr, Mix(tint, Hex(0x000000), 0.35));
  cairo_fill(cr);
  RoundedRect(cr, 6, 4, 13, 11, 3);
  FillVertical(cr, 4, 15, Hex(0xD8DEE0), Hex(0x8C969A));
  cairo_rectangle(cr, 12, 1, 1, 3);
  SetColour(cr, Hex(0x8C969A));
  cairo_fill(cr);
  FillEllipse(cr, 12.5, 1.5, 1.3, 1.3, tint);
  RoundedRect(cr, 7.5, 6.5, 10, 5, 1.5);
  SetColour(cr, Hex(0x1A2A30));
  cairo_fill(cr);
  FillEllipse(cr, 10.2, 9, 1.2, 1.2, tint);
  FillEllipse(cr, 14.8, 9, 1.2, 1.2, tint);
  SetColour(cr, Hex(0x1A2A30));
  cairo_set_line_width(cr, 0.9);
  // Each temper adds one set of lines for the stroke after the branches: brows sloping down to the
  // middle for Aggressive, a smile for Passive, a flat mouth otherwise.
  if (temper == "Aggressive") {
    cairo_move_to(cr, 8.5, 5.2);
    cairo_line_to(cr, 11.5, 6.4);
    cairo_move_to(cr, 16.5, 5.2);
    cairo_line_to(cr, 13.5, 6.4);
  } else if (temper == "Passive") {
    cairo_arc(cr, 12.5, 12.2, 1.8, 0.15 * M_PI, 0.85 * M_PI);
  } else {
    cairo_move_to(cr, 10.5, 13.2);
    cairo_line_to(cr, 14.5, 13.2);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  return true;
}

// args: the smiley's name, as in its pixel art.
bool PaintSmiley(Surface& s, const EntrySpec& e, const Assets& a) {
  // The art is found by the entry's own name, so the two have to match; without art the entry
  // fails.
  const auto* rows = a.smileys.Find(e.name);
  if (!rows) return false;
  // Maps the letters used in the pixel art to colours, with the two cases of a letter as two tones
  // of one hue.
  const std::map<char, Colour> colours = {
      {'o', Hex(0x5A3A08)}, {'y', Hex(0xF6C830)}, {'Y', Hex(0xFFE680)}, {'k', Hex(0x1A1A1A)},
      {'w', Hex(0xFFFFFF)}, {'r', Hex(0xD0202A)}, {'R', Hex(0xFF6A6A)}, {'p', Hex(0xE86A8A)},
      {'a', Hex(0xE0503A)}, {'A', Hex(0xFF8A6A)}, {'v', Hex(0x8A3AB8)}, {'V', Hex(0xB070E0)},
      {'g', Hex(0x9AC83A)}, {'G', Hex(0x3A8A3A)}};
  a.smileys.Draw(s, 0, 0, *rows, colours);
  return true;
}

const PainterName kPainters[] = {
    {"portrait", PaintPortrait},
    {"bot", PaintBot},
    {"smiley", PaintSmiley},
};

}  // namespace

// Finds the painter by manifest name; a new one becomes reachable once it is listed in the table
// above.
bool FindPeoplePainter(const std::string& name, PainterFn& paint) { return FindIn(kPainters, name, paint); }

}  // namespace skins
