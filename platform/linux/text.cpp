// DrawText and MeasureText of the text service on the embedded FreeType fonts.
#include "platform/text.h"

#include <algorithm>

#include "platform/linux/text_font.h"
#include "platform/linux/text_layout.h"

namespace platform {
namespace {

// The area that may be written: the text rectangle within the layer.
struct Clip {
  int left, top, right, bottom;  // right and bottom exclusive
  bool Empty() const { return left >= right || top >= bottom; }
};

// Every pixel is written through Put, which checks no bounds, so Fill and Glyph must clip first.
// The layer is held by reference and has to outlive the painter.
class LayerPainter {
 public:
  LayerPainter(const PixelLayer24& layer, const Clip& clip, std::uint32_t colour)
      : layer_(layer), clip_(clip), colour_(colour) {}

  void Fill(int left, int top, int right, int bottom, std::uint32_t colour) const {
    // A rectangle wholly outside the clip ends up with left >= right or top >= bottom, and the
    // loops then do nothing.
    left = std::max(left, clip_.left);
    top = std::max(top, clip_.top);
    right = std::min(right, clip_.right);
    bottom = std::min(bottom, clip_.bottom);
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) Put(x, y, colour);
    }
  }

  void Underline(int left, int top, int right, int bottom) const {
    Fill(left, top, right, bottom, colour_);
  }

  void Glyph(const RenderedGlyph& glyph, int x, int y) const {
    for (int row = 0; row < glyph.rows; ++row) {
      const int py = y + row;
      if (py < clip_.top || py >= clip_.bottom) continue;
      for (int column = 0; column < glyph.width; ++column) {
        const int px = x + column;
        if (px < clip_.left || px >= clip_.right) continue;
        if (glyph.coverage[static_cast<std::size_t>(row) * glyph.width + column]) {
          Put(px, py, colour_);
        }
      }
    }
  }

 private:
  void Put(int x, int y, std::uint32_t colour) const {
    std::uint8_t* pixel = layer_.pixels + static_cast<std::ptrdiff_t>(y) * layer_.stride + 3 * x;
    // Bits 16 to 23 of the colour go into the first byte: 0x112233 is stored as 11 22 33.
    pixel[0] = static_cast<std::uint8_t>(colour >> 16);
    pixel[1] = static_cast<std::uint8_t>(colour >> 8);
    pixel[2] = static_cast<std::uint8_t>(colour);
  }

  const PixelLayer24& layer_;
  Clip clip_;
  std::uint32_t colour_;
};

int LineLeft(const TextRect& rect, int width, unsigned format) {
  if (format & DT_CENTER) return rect.left + (rect.right - rect.left - width) / 2;
  if (format & DT_RIGHT) return rect.right - width;
  return rect.left;
}

// Vertical alignment applies only to single-line text. With a rectangle from 0 to 40 and a cell of
// 12, centring gives 14 and bottom alignment 28.
int FirstLineTop(const TextRect& rect, int cell_height, unsigned format) {
  if (!(format & DT_SINGLELINE)) return rect.top;
  if (format & DT_VCENTER) return rect.top + (rect.bottom - rect.top - cell_height) / 2;
  if (format & DT_BOTTOM) return rect.bottom - cell_height;
  return rect.top;
}

void DrawLine(const LayerPainter& painter, const Font& font, const std::vector<TextChar>& chars,
              const TextLine& line, int x, int y, std::uint32_t back_colour) {
  const int cell = font.CellHeight();
  // The background of the whole line is filled before the first glyph, since a glyph may reach
  // into its neighbour's cell and a later fill would erase that part.
  painter.Fill(x, y, x + line.width, y + cell, back_colour);
  const int underline_top = y + font.UnderlineTop();
  for (std::size_t k = line.begin; k < line.end; ++k) {
    // Single-line text keeps its line breaks within the range; they take no width here, as in
    // WidthOf.
    if (IsLineBreak(chars[k].code)) continue;
    const RenderedGlyph& glyph = font.Glyph(chars[k].code);
    // y is the top of the cell and glyph.top counts up from the baseline: with ascent 10 and top
    // 8, the glyph starts 2 rows below y.
    painter.Glyph(glyph, x + glyph.left, y + font.Ascent() - glyph.top);
    if (font.Underlined() || chars[k].underlined) {
      painter.Underline(x, underline_top, x + glyph.advance,
                        underline_top + font.UnderlineThickness());
    }
    x += glyph.advance;
  }
}

}  // namespace

// Layout and the returned height do not depend on the layer having pixels, so a null pixel pointer
// measures without drawing. Without a usable font, or with no characters to lay out, the result is
// 0.
int DrawText(const PixelLayer24& layer, const Font* font, std::u16string_view text,
             const TextRect& rect, unsigned format, std::uint32_t text_colour,
             std::uint32_t back_colour) {
  if (!font) font = DefaultFont();
  if (!font) return 0;
  const std::vector<TextChar> chars = PrepareText(text, format & DT_NOPREFIX);
  const std::vector<TextLine> lines = BreakLines(
      chars, format, rect.right - rect.left, [font](char32_t code) { return font->Advance(code); });
  if (lines.empty()) return 0;

  const Clip clip{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, layer.width),
                  std::min(rect.bottom, layer.height)};
  const int cell = font->CellHeight();
  const int first_top = FirstLineTop(rect, cell, format);
  if (layer.pixels && !clip.Empty()) {
    const LayerPainter painter(layer, clip, text_colour);
    int y = first_top;
    for (const TextLine& line : lines) {
      if (y >= clip.bottom) break;
      DrawLine(painter, *font, chars, line, LineLeft(rect, line.width, format), y, back_colour);
      y += cell;
    }
  }
  // For a shifted single line the height runs from the top of the rectangle to the bottom of the
  // line: an offset of 14 with a cell of 12 returns 26.
  if (first_top != rect.top) return first_top - rect.top + cell;
  return static_cast<int>(lines.size()) * cell;
}

// Null stands for the default font and gives that font's serial. Serials start at 1, so 0 means
// that no font could be made.
std::uint64_t FontSerial(const Font* font) {
  if (!font) font = DefaultFont();
  return font ? font->Serial() : 0;
}

// Measures the text as one row and counts "&" as an ordinary character. On failure width and
// height are left untouched.
bool MeasureText(const Font* font, std::u16string_view text, int& width, int& height) {
  if (!font) font = DefaultFont();
  if (!font) return false;
  width = 0;
  for (const TextChar& c : PrepareText(text, true)) width += font->Advance(c.code);
  height = font->CellHeight();
  return true;
}

}  // namespace platform
