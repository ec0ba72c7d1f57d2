// The on-screen keyboard: its four layouts and the mask that tells its keys apart.
#include <vector>

#include "tools/resgen/skins/palette.h"
#include "tools/resgen/skins/widgets.h"

namespace skins {
namespace {

using namespace palette;

// Width and height include the one-pixel gap to the right and below, which the painters subtract.
// The pictures and the mask are drawn from the same list, so a key moves in both together.
struct Key {
  int x, y, w, h;
  const char* lower;  // label in lower case; "<bs>" "<left>" "<right>" are drawn as arrows
  const char* upper;
  std::uint32_t mask;  // the key's mask colour, red in the low byte
};

// Five rows of 17 pixels; the mask colours are the ones the keyboard control looks up.
std::vector<Key> Keys() {
  std::vector<Key> keys;
  // Sets the position of each key from the row's start and the widths before it, which is why the
  // lists below give x and y as 0. The key is copied since list elements are const.
  auto row = [&keys](int y, int x, std::initializer_list<Key> list) {
    for (Key k : list) {
      k.x = x;
      k.y = y;
      x += k.w;
      keys.push_back(k);
    }
  };
  const int h = 17;
  // Rows are meant to fill the same width: 12 * 15 + 20 = 200 here, 35 + 11 * 15 = 200 in the CAPS
  // and SHIFT rows, 30 + 140 + 30 = 200 at the bottom. Mask colours must differ from one another
  // and from the white ground. Their outer bytes are multiples of 8 and the middle byte a multiple
  // of 4, so RGB565 holds them without loss.
  row(0, 0, {{0, 0, 15, h, "`", "~", 0x00FCF8}, {0, 0, 15, h, "1", "!", 0x0000F8}, {0, 0, 15, h, "2", "@", 0x0000E8},
             {0, 0, 15, h, "3", "#", 0x0000D8}, {0, 0, 15, h, "4", "$", 0x0000C8}, {0, 0, 15, h, "5", "%", 0x0000B8},
             {0, 0, 15, h, "6", "^", 0x0000A8}, {0, 0, 15, h, "7", "&", 0x0000A0}, {0, 0, 15, h, "8", "*", 0x000090},
             {0, 0, 15, h, "9", "(", 0x000080}, {0, 0, 15, h, "0", ")", 0x000070}, {0, 0, 15, h, "-", "_", 0x000060},
             {0, 0, 20, h, "<bs>", "DEL", 0x000050}});
  row(17, 0, {{0, 0, 15, h, "q", "Q", 0x00F0F0}, {0, 0, 15, h, "w", "W", 0x00E0E0}, {0, 0, 15, h, "e", "E", 0x00D0D0},
              {0, 0, 15, h, "r", "R", 0x00C0C0}, {0, 0, 15, h, "t", "T", 0x00ACA8}, {0, 0, 15, h, "y", "Y", 0x00A0A0},
              {0, 0, 15, h, "u", "U", 0x009090}, {0, 0, 15, h, "i", "I", 0x007878}, {0, 0, 15, h, "o", "O", 0x006868},
              {0, 0, 15, h, "p", "P", 0x005C58}, {0, 0, 15, h, "[", "{", 0x004440}, {0, 0, 15, h, "]", "}", 0x003C38},
              {0, 0, 20, h, "\\", "|", 0xF800F8}});
  row(34, 0, {{0, 0, 35, h, "CAPS", "CAPS", 0xF80000}, {0, 0, 15, h, "a", "A", 0xF00000}, {0, 0, 15, h, "s", "S", 0xD00000},
              {0, 0, 15, h, "d", "D", 0xC80000}, {0, 0, 15, h, "f", "F", 0xB80000}, {0, 0, 15, h, "g", "G", 0xA80000},
              {0, 0, 15, h, "h", "H", 0x980000}, {0, 0, 15, h, "j", "J", 0x800000}, {0, 0, 15, h, "k", "K", 0x700000},
              {0, 0, 15, h, "l", "L", 0x600000}, {0, 0, 15, h, ";", ":", 0x480000}, {0, 0, 15, h, "'", "\"", 0x380000}});
  row(51, 0, {{0, 0, 35, h, "SHIFT", "SHIFT", 0x00FC00}, {0, 0, 15, h, "z", "Z", 0x00F000}, {0, 0, 15, h, "x", "X", 0x00E000},
              {0, 0, 15, h, "c", "C", 0x00D000}, {0, 0, 15, h, "v", "V", 0x00C000}, {0, 0, 15, h, "b", "B", 0x00B400},
              {0, 0, 15, h, "n", "N", 0x00A400}, {0, 0, 15, h, "m", "M", 0x009400}, {0, 0, 15, h, ",", "<", 0x008400},
              {0, 0, 15, h, ".", ">", 0x006C00}, {0, 0, 15, h, "/", "?", 0x005C00}, {0, 0, 15, h, "=", "+", 0x004400}});
  // The wide middle key has an empty label, for which DrawKey draws the cap and no text.
  row(68, 0, {{0, 0, 30, h, "<left>", "<left>", 0x900090}, {0, 0, 140, h, "", "", 0xC800C8},
              {0, 0, 30, h, "<right>", "<right>", 0x600060}});
  return keys;
}

// Red comes from the low byte, so 0x0000F8 is red here, while Hex would make it blue.
Colour MaskColour(std::uint32_t c) {
  return {(c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0, 1};
}

void DrawKey(Surface& s, const Assets& a, const Key& k, bool upper, bool pressed) {
  cairo_t* cr = s.Cr();
  // A pressed key moves its label down one pixel; the cap stays in place and only changes colour.
  const double drop = pressed ? 1 : 0;
  RoundedRect(cr, k.x, k.y, k.w - 1, k.h - 1, 2);
  SetColour(cr, kOutline);
  cairo_fill(cr);
  RoundedRect(cr, k.x + 1, k.y + 1, k.w - 3, k.h - 3, 1.5);
  if (pressed) FillVertical(cr, k.y, k.y + k.h, kMoney, kGoldDark);
  else FillVertical(cr, k.y, k.y + k.h, Hex(0xF4EFE1), Hex(0xCFC8B4));
  const std::string label = upper ? k.upper : k.lower;
  // "<bs>" shares the left arrow, but in upper case that key's label is "DEL" and is written as
  // text.
  if (label == "<bs>" || label == "<left>") {
    DrawIcon(cr, "left", k.x, k.y + drop - 1, k.w - 1, k.h, kInk);
  } else if (label == "<right>") {
    DrawIcon(cr, "right", k.x, k.y + drop - 1, k.w - 1, k.h, kInk);
  } else if (!label.empty()) {
    // Labels of several letters, such as CAPS, use the smaller size; single characters use 10.
    a.type.Use(cr, Weight::kBold, label.size() > 1 ? 8 : 10, Smoothing::kCrisp);
    DrawCentred(cr, k.x, k.y + drop - 1, k.w - 1, k.h, label, kInk);
  }
}

// args: lower|upper up|down
bool PaintKeyboard(Surface& s, const EntrySpec& e, const Assets& a) {
  // Any first word but "upper" gives lower case, and a missing or different second word gives
  // released keys.
  const bool upper = FirstArg(e) == "upper";
  const bool pressed = e.args.size() > 1 && e.args[1] == "down";
  FillRect(s.Cr(), 0, 0, s.Width(), s.Height(), kPanelBottom);
  for (const Key& k : Keys()) DrawKey(s, a, k, upper, pressed);
  return true;
}

// Every key's area in its own exact colour on white.
bool PaintKeyboardMask(Surface& s, const EntrySpec&, const Assets&) {
  cairo_t* cr = s.Cr();
  // Smoothing would mix neighbouring colours at the edges, and a mixed colour belongs to no key.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  // This value reads the same in either byte order, so Hex serves here although the key colours
  // need MaskColour.
  FillRect(cr, 0, 0, s.Width(), s.Height(), Hex(0xF8FCF8));
  // Uses the same w - 1 and h - 1 as the drawn key, so the gaps between keys stay white and select
  // nothing.
  for (const Key& k : Keys()) FillRect(cr, k.x, k.y, k.w - 1, k.h - 1, MaskColour(k.mask));
  return true;
}

const PainterName kPainters[] = {
    {"keyboard", PaintKeyboard},
    {"keyboard_mask", PaintKeyboardMask},
};

}  // namespace

// Looks a painter up by its manifest name in the table above.
bool FindKeyboardPainter(const std::string& name, PainterFn& paint) { return FindIn(kPainters, name, paint); }

}  // namespace skins
