#include "social/chat_log_view.h"

#include <algorithm>
#include <cmath>

#include "framework/ui/glyph_item.h"
#include "framework/ui/text_layout.h"
#include "framework/ui/text_list_view.h"

namespace social {
namespace {

// Red in the low byte: black, and the ivory of the text on dark grounds.
constexpr Colour kDarkEdge = 0x000000;
constexpr Colour kLightEdge = 0xE1EFF4;

// The rows' own placing of their text.
constexpr unsigned kRowLayout = framework::LAYOUT_VCENTER | 0x01;

constexpr int kAround[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                               {1, 0},   {-1, 1}, {0, 1},  {1, 1}};

// How bright a colour looks, 0 (black) to 1 (white), as the usual contrast ratio weighs it.
double Luminance(Colour colour) {
  const auto linear = [](Colour channel) {
    const double c = (channel & 0xFF) / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour) + 0.7152 * linear(colour >> 8) + 0.0722 * linear(colour >> 16);
}

double Contrast(Colour a, Colour b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Of the dark and the light edge, the one that stands further from the ink.
Colour EdgeFor(Colour ink) {
  return Contrast(ink, kDarkEdge) >= Contrast(ink, kLightEdge) ? kDarkEdge : kLightEdge;
}

// The row's glyphs in the edge colour; its smileys keep their places but draw nothing.
framework::TextLayout EdgeOf(const framework::TextLayout& row, Colour edge) {
  framework::TextLayout outline;
  for (auto at = row.First(); at != nullptr; at = row.Next(at)) {
    if (row.GetItemKind(at) == framework::ITEM_GLYPH) {
      const auto& glyph = static_cast<const framework::GlyphItem&>(*row.GetItem(at));
      outline.AppendChar(glyph.GetChar(), edge, glyph.GetFontRun()->GetFontSpec());
    } else {
      outline.AppendPicture(row.GetPictureBitmap(at), -1, 0, 0, 0, 0, 0);
    }
  }
  return outline;
}

}  // namespace

int ChatLogView::DrawItem(Canvas* canvas, const CanvasRect& cell, const std::u16string& key,
                          void* value, bool selected, bool current) {
  const auto* line = static_cast<const framework::TextListLine*>(value);
  const framework::TextLayout edge = EdgeOf(line->layout, EdgeFor(line->colour));
  for (const auto& [dx, dy] : kAround) {
    const CanvasRect moved{cell.left + dx, cell.top + dy, cell.right + dx, cell.bottom + dy};
    edge.Draw(canvas, 0, edge.Count(), moved, kRowLayout);
  }
  return GlowScrollView::DrawItem(canvas, cell, key, value, selected, current);
}

}  // namespace social
