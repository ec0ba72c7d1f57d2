/*
 * Builds each bitmap font as one strip of glyphs. A table gives a font's characters, separator
 * colour and height limit, LookOf chooses how its glyphs are drawn, and PaintFont turns each
 * character into a cell of ink coverage before laying the cells side by side. Keeping coverage
 * apart from colour lets TrueType text, pixel art and segment figures share one blending step for
 * ground, shadow and ink. The strip's width is the sum of its cells, so measuring and drawing must
 * count columns alike.
 */
#include "tools/resgen/skins/font_strips.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/resgen/skins/backdrops.h"
#include "tools/resgen/skins/palette.h"
#include "tools/resgen/skins/widgets.h"

namespace skins {

namespace {

// These strings fix the left-to-right order of the cells, and the program cuts the strip by the
// same order, so adding or moving a character shifts the glyphs after it.
const std::string kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz ";
const std::string kCaptions = "ABCDEFGHIJKLMNOPQRSTUVWXYZ-0123456789./ ";
const std::string kFigures = "1234567890,.";
const std::string kSymbols = "#$%^&*()-+\\/,.<>{}[]:;\"'`";
// Has to stay below kSymbols: objects at namespace scope in one file are constructed in the order
// they are defined, and this one copies that string.
const std::string kSmallText = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890!@" + kSymbols + "? ";
// Red is in the low byte, so 0x0000F8 is red and 0xF80000 is blue. The values are RGB565 channels
// shifted up: 31 << 3 is 0xF8 and 63 << 2 is 0xFC.
constexpr std::uint32_t kRed = 0x0000F8, kBlue = 0xF80000, kBlack = 0x000000, kWhite = 0xF8FCF8;

}  // namespace

const std::vector<FontStripSpec>& FontStrips() {
  // Built on the first call and kept until the program ends, so pointers from FindFontStrip stay
  // valid. The last number of a row caps the height that LookOf gives the font: Title uses 24 of
  // its 29 rows, Button all 10.
  static const std::vector<FontStripSpec> fonts = {
      {"Title", kLetters + "-", kRed, 29},  // "Buy-In"
      {"MM", kLetters, kRed, 30},
      {"MM_HL", kLetters, kRed, 30},
      {"Button", kCaptions, kRed, 10},
      {"ButtonPushed", kCaptions, kRed, 10},
      {"ButtonDisabled", kCaptions, kRed, 9},
      {"Numbers1", kFigures + "$", kBlue, 5},  // the slider's end amounts: "$%.2f"
      {"NumbersScroll", kFigures, kBlue, 6},
      {"PotNumber", "1234567890.,$ALIN ", kBlack, 10},
      {"Pot", "POT#1234567890.,$ ", kBlack, 7},
      {"SmallAvatar", kSmallText, kBlack, 5},
      {"ToolbarNormal", kCaptions, kRed, 10},
      {"ToolbarPushed", kCaptions, kRed, 10},
      {"ToolbarDisabled", kCaptions, kRed, 9},
      {"Warning", "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890!@" + kSymbols + " ", kRed, 11},
      {"Bet", "1234567890$. ", kBlue, 8},
      {"Seconds", "0123456789:", kWhite, 9},
      {"SmallAvatarDark", kSmallText, kBlack, 5},
      {"ToolbarNormalDark", kCaptions, kRed, 10},
      {"ToolbarPushedDark", kCaptions, kRed, 10},
  };
  return fonts;
}

// Names match exactly, case included. An unknown name gives nullptr, which PaintFont turns into a
// failed entry.
const FontStripSpec* FindFontStrip(const std::string& name) {
  for (const FontStripSpec& f : FontStrips()) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

namespace {

using namespace palette;

// How one font's glyphs are drawn.
struct Look {
  enum class Source { kTrueType, kFive, kText, kSeven, kSegments } source = Source::kFive;
  Weight weight = Weight::kBold;
  double pixels = 0;
  int height = 0;
  int baseline = 0;
  Smoothing smoothing = Smoothing::kCrisp;
  Colour ink = kIvory;
  bool shadow = false;
  // The colour expected behind the glyph at a given strip row; partly covered pixels are blended
  // onto it, since the strip itself holds no partial transparency.
  std::function<Colour(int row)> ground = [](int) { return kPanelBottom; };
};

Look TrueType(double pixels, int height, Smoothing smoothing, Colour ink, bool shadow,
              std::function<Colour(int)> ground) {
  Look look;
  look.source = Look::Source::kTrueType;
  look.pixels = pixels;
  look.height = height;
  // Sizes of 12 and up put the baseline one row less than the size, so 20 gives 19; the smaller
  // captions use row 8.
  look.baseline = pixels >= 12 ? static_cast<int>(pixels) - 1 : 8;
  look.smoothing = smoothing;
  look.ink = ink;
  look.shadow = shadow;
  look.ground = std::move(ground);
  return look;
}

// The height counts the shadow's extra row: kFive figures are 5 high plain and 6 with a shadow,
// kSeven figures 7 and 8.
Look Drawn(Look::Source source, int height, Colour ink, bool shadow) {
  Look look;
  look.source = source;
  look.height = height;
  look.ink = ink;
  look.shadow = shadow;
  return look;
}

// Title and menu words are smooth, drawn onto the colours they sit on; the small captions
// are crisp with a dark shadow so that they read on every button state and panel; the
// figures and the 5-pixel letters (capitals, and the text font with lower case and
// descenders) are hand drawn.
Look LookOf(const std::string& name) {
  using S = Look::Source;
  using Sm = Smoothing;
  // The colour is captured by value because the returned function is kept in the Look and outlives
  // this call.
  const auto flat = [](Colour c) { return [c](int) { return c; }; };
  const Colour button_mid = Mix(kButtonTop, kButtonBottom, 0.5);
  const Colour pushed_ink = Hex(0xFFFDF4);
  // The menu words, with room above the capitals so that they sit in the middle of the body.
  const auto menu = [&](Colour ink) {
    Look look = TrueType(11, 13, Sm::kAntialiased, ink, false, flat(button_mid));
    look.baseline = 10;
    return look;
  };
  // Strip row 0 is blended onto row 4 of the title bar and row 23 onto row 27, so the smooth edges
  // follow the bar's gradient.
  if (name == "Title") return TrueType(20, 24, Sm::kAntialiased, kIvory, false, [](int row) { return TitleBarAt(4 + row); });
  if (name == "MM") return menu(kIvory);
  if (name == "MM_HL") return menu(kMoney);
  if (name == "Button") return TrueType(9, 10, Sm::kCrisp, kIvory, true, flat(button_mid));
  if (name == "ButtonPushed") return TrueType(9, 10, Sm::kCrisp, pushed_ink, true, flat(button_mid));
  if (name == "ButtonDisabled") return TrueType(9, 9, Sm::kCrisp, kDisabledInk, true, flat(button_mid));
  if (name == "ToolbarNormal") return TrueType(9, 10, Sm::kCrisp, kIvory, true, flat(kShadow));
  if (name == "ToolbarPushed") return TrueType(9, 10, Sm::kCrisp, kMoney, true, flat(kShadow));
  if (name == "ToolbarDisabled") return TrueType(9, 9, Sm::kCrisp, kDisabledInk, true, flat(kShadow));
  // The captions that sit on the light glow panels: dark ink without the shadow, pressed in
  // dark wood.
  if (name == "ToolbarNormalDark") return TrueType(9, 10, Sm::kCrisp, kInk, false, flat(kGlowInner));
  if (name == "ToolbarPushedDark") return TrueType(9, 10, Sm::kCrisp, kWoodDark, false, flat(kGlowInner));
  if (name == "Numbers1") return Drawn(S::kFive, 5, kIvory, false);
  if (name == "NumbersScroll") return Drawn(S::kFive, 6, kMoney, true);
  if (name == "SmallAvatar") return Drawn(S::kText, 5, kIvory, false);
  if (name == "SmallAvatarDark") return Drawn(S::kText, 5, kInk, false);
  if (name == "Warning") return Drawn(S::kFive, 6, kWarning, true);
  if (name == "PotNumber") return Drawn(S::kSeven, 8, kMoney, true);
  if (name == "Pot") return Drawn(S::kSeven, 7, kIvory, false);
  if (name == "Bet") return Drawn(S::kSeven, 8, kMoney, true);
  // Of the names in FontStrips, "Seconds" alone gets this far. A new font needs a line above, or
  // it ends up with segment figures, which exist for digits and the colon only.
  return Drawn(S::kSegments, 9, Hex(0x5CE08A), false);
}

// Ink coverage of one glyph cell, 0..1 per pixel.
struct Coverage {
  int width = 0, height = 0;
  std::vector<double> ink;
  // Reads outside the cell count as no ink. PaintFont depends on this when it looks one pixel up
  // and left for the shadow, and one column past the right edge.
  double At(int x, int y) const {
    return x < 0 || y < 0 || x >= width || y >= height ? 0 : ink[static_cast<std::size_t>(y * width + x)];
  }
};

// Only the alpha byte is kept, so the white that glyphs are drawn in never reaches the strip.
// Pixels are pushed row by row, the order that At indexes.
Coverage FromSurface(const Surface& s) {
  Coverage c{s.Width(), s.Height(), {}};
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) c.ink.push_back((s.Pixel(x, y) >> 24) / 255.0);
  }
  return c;
}

Coverage TrueTypeGlyph(const Assets& a, const Look& look, char c) {
  const std::string text(1, c);
  // The cell's width depends on the measured text, so a throwaway surface with the same font
  // settings does the measuring first. The advance is rounded to whole pixels and is at least 1.
  Surface probe(1, 1);
  a.type.Use(probe.Cr(), look.weight, look.pixels, look.smoothing);
  const int advance = std::max(1, static_cast<int>(std::lround(TextWidth(probe.Cr(), text))));
  Surface cell(advance, look.height);
  a.type.Use(cell.Cr(), look.weight, look.pixels, look.smoothing);
  DrawText(cell.Cr(), 0, look.baseline, text, Hex(0xFFFFFF));
  return FromSurface(cell);
}

Coverage ArtGlyph(const PixelArt& art, const Look& look, char c) {
  const auto* rows = art.Glyph(c);
  // A character without art, as a space may be, gets a blank cell 2 + 1 = 3 columns wide.
  const int width = (rows ? art.GlyphWidth(c) : 2) + 1;  // glyphs carry their letter gap
  Surface cell(width, look.height);
  if (rows) art.Draw(cell, 0, 0, *rows, Hex(0xFFFFFF));
  return FromSurface(cell);
}

// Seven-segment figures, 5 x 9, for the recorder's clock.
Coverage SegmentGlyph(const Look& look, char c) {
  // Widths include the letter gap: five columns of figure and one empty, or one column of dots and
  // one empty for the colon.
  Surface cell(c == ':' ? 2 : 6, look.height);
  cairo_t* cr = cell.Cr();
  const Colour on = Hex(0xFFFFFF);
  if (c == ':') {
    FillRect(cr, 0, 2, 1, 1, on);
    FillRect(cr, 0, 6, 1, 1, on);
    return FromSurface(cell);
  }
  static const unsigned char kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  // The character has to be a digit here, since it is the table index. Bit i of the entry lights
  // the bar seg[i], given as x, y, width and height.
  const int bits = kSegments[c - '0'];
  const int seg[7][4] = {{1, 0, 3, 1}, {4, 1, 1, 3}, {4, 5, 1, 3}, {1, 8, 3, 1}, {0, 5, 1, 3}, {0, 1, 1, 3}, {1, 4, 3, 1}};
  for (int i = 0; i < 7; ++i) {
    if (bits & (1 << i)) FillRect(cr, seg[i][0], seg[i][1], seg[i][2], seg[i][3], on);
  }
  return FromSurface(cell);
}

Coverage GlyphCoverage(const Assets& a, const Look& look, char c) {
  switch (look.source) {
    case Look::Source::kTrueType: return TrueTypeGlyph(a, look, c);
    case Look::Source::kFive: return ArtGlyph(a.font5, look, c);
    case Look::Source::kText: return ArtGlyph(a.text5, look, c);
    case Look::Source::kSeven: return ArtGlyph(a.font7, look, c);
    default: return SegmentGlyph(look, c);
  }
}

// Takes red from the low byte, the reverse of Hex: 0xF80000 comes out blue.
Colour SeparatorColour(std::uint32_t c) {
  return {(c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0, 1};
}

// The shadow column a glyph adds: a blank casts none, which keeps spaces narrow enough for
// texts such as the stack label's spaced-out "A LL     IN".
int ShadowOf(const Coverage& cell, int shadow) {
  const bool blank = std::all_of(cell.ink.begin(), cell.ink.end(), [](double v) { return v == 0; });
  return blank ? 0 : shadow;
}

// args: the font's registered name.
bool PaintFont(Surface& out, const EntrySpec& e, const Assets& a) {
  const FontStripSpec* spec = FindFontStrip(FirstArg(e));
  if (!spec) return false;
  const Look look = LookOf(spec->name);
  const int shadow = look.shadow ? 1 : 0;
  std::vector<Coverage> cells;
  int width = 0;
  for (char c : spec->glyphs) {
    cells.push_back(GlyphCoverage(a, look, c));
    // Must match the steps of x0 below. With a shadow, a glyph cell of 4 takes 4 + 1 + 1 = 6
    // columns, a blank cell of 3 takes 3 + 0 + 1 = 4.
    width += cells.back().width + ShadowOf(cells.back(), shadow) + 1;
  }
  out = Surface(width, look.height);
  // Smooth glyphs keep their fainter edge pixels, from a fifth of full coverage up; crisp ones
  // need half.
  const double threshold = look.smoothing == Smoothing::kAntialiased ? 0.2 : 0.5;
  int x0 = 0;
  for (const Coverage& cell : cells) {
    const int cast = ShadowOf(cell, shadow);
    for (int y = 0; y < look.height; ++y) {
      for (int x = 0; x < cell.width + cast; ++x) {
        const double ink = cell.At(x, y);
        // The shadow at a pixel is the ink one pixel up and to the left, so it falls down and to
        // the right.
        const double dark = shadow ? cell.At(x - 1, y - 1) : 0;
        if (std::max(ink, dark) < threshold) continue;
        // Shadow goes into the ground first and ink over the result, so a fully inked pixel shows
        // no shadow.
        const Colour ground = Mix(look.ground(y), kShadow, dark);
        out.SetPixel(x0 + x, y, ToArgb(Mix(ground, look.ink, ink)));
      }
    }
    x0 += cell.width + cast;
    FillRect(out.Cr(), x0, 0, 1, look.height, SeparatorColour(spec->separator));
    ++x0;
  }
  return true;
}

const PainterName kPainters[] = {{"font", PaintFont}};

}  // namespace

bool FindFontPainter(const std::string& name, PainterFn& paint) { return FindIn(kPainters, name, paint); }

}  // namespace skins
