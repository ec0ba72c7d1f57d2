#pragma once
// System-font text: fonts described as the handheld describes them (face, height, width,
// weight, italic, underline), drawn into 24-bit pixel layers with the handheld's DT_ format
// rules, and measured. The font files are linked into the program and no system font is
// ever looked up, so text renders the same on every machine.
//
// Every face name ("Arial", "Tahoma", an empty one, any other) maps to the embedded sans
// serif, regular or bold by weight. Glyphs are rendered without antialiasing: a layer pixel
// is either untouched or exactly the text colour, which the two-opacity blend relies on.
// GUI thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// Format flags of DrawText, with the handheld's values.
inline constexpr unsigned DT_LEFT = 0x0;
inline constexpr unsigned DT_TOP = 0x0;
inline constexpr unsigned DT_CENTER = 0x1;
inline constexpr unsigned DT_RIGHT = 0x2;
inline constexpr unsigned DT_VCENTER = 0x4;  // only with DT_SINGLELINE
inline constexpr unsigned DT_BOTTOM = 0x8;   // only with DT_SINGLELINE
inline constexpr unsigned DT_WORDBREAK = 0x10;
inline constexpr unsigned DT_SINGLELINE = 0x20;
inline constexpr unsigned DT_NOPREFIX = 0x800;

inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_BOLD = 700;

struct FontDescription {
  std::u16string face;
  // > 0: cell height (ascent + descent) in pixels; < 0: character height (the em) in
  // pixels; 0: the default size.
  int height = 0;
  // Average character width in pixels; 0 keeps the face's own proportions, any other value
  // condenses or widens the glyphs to it.
  int width = 0;
  int weight = FW_NORMAL;  // 600 and above is bold
  bool italic = false;     // slanted
  bool underline = false;
};

class Font;
struct FontDeleter {
  void operator()(Font* font) const;
};
using UniqueFont = std::unique_ptr<Font, FontDeleter>;

// A font of the description; null only when the embedded font files cannot be read.
UniqueFont CreateFont(const FontDescription& description);

// The font used where a null font is passed (as a device context's default font).
const Font* DefaultFont();
// A number no other font of the run has (null: the default font's), so that text rendered in a
// font may be kept under it.
std::uint64_t FontSerial(const Font* font);

// Right and bottom are exclusive.
struct TextRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// A 24-bit drawing target: rows of blue, green, red bytes, top row first, stride bytes from
// one row to the next.
struct PixelLayer24 {
  std::uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
};

// Draws text (up to its first zero character) into the rectangle of the layer, as the
// handheld's DrawTextW with an opaque background: each line's cells are filled with
// back_colour, its glyphs drawn in text_colour (colours with red in the low byte).
//  - Lines break at line feeds; with DT_WORDBREAK also at spaces where a line would pass
//    the right edge (a single word too long stays on its line and is cut). DT_SINGLELINE
//    puts everything on one line.
//  - Horizontal: left, DT_CENTER or DT_RIGHT per line. Vertical: top; DT_VCENTER or
//    DT_BOTTOM only together with DT_SINGLELINE.
//  - Without DT_NOPREFIX, "&x" draws an underlined x and "&&" draws "&".
//  - Nothing is drawn outside the rectangle or the layer.
// Returns the height of the drawn text: the number of lines times the cell height, or with
// DT_VCENTER / DT_BOTTOM the distance from the rectangle's top to the bottom of the line.
// A null font is the default font.
int DrawText(const PixelLayer24& layer, const Font* font, std::u16string_view text,
             const TextRect& rect, unsigned format, std::uint32_t text_colour,
             std::uint32_t back_colour);

// The extent of the text as one line, without prefix or line handling: the sum of the
// advances and the cell height. A null font is the default font. False when the embedded
// fonts cannot be read.
bool MeasureText(const Font* font, std::u16string_view text, int& width, int& height);

}  // namespace platform
