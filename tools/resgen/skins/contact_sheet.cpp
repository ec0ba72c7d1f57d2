/*
 * Builds one PNG that shows a list of drawn pictures enlarged, each under a label with its name
 * and size. A first pass places the cells in rows and so finds the sheet's height; a second draws
 * label and picture at the stored places, which match the entries by position. Labels go through
 * Cairo, while the pictures are written straight into the sheet's pixel memory.
 */
#include "tools/resgen/skins/contact_sheet.h"

#include <algorithm>

#include "graphics/skin_bank_format.h"
#include "tools/resgen/skins/quantise.h"
#include "tools/resgen/skins/surface.h"

namespace skins {
namespace {

constexpr int kSheetWidth = 1000;
constexpr int kGap = 8;
constexpr int kLabel = 12;

int ScaleOf(const DrawnEntry& e) { return e.width > 160 ? 2 : 3; }

// The picture as the program sees it (expanded RGB565), enlarged.
void DrawEnlarged(Surface& sheet, const DrawnEntry& e, int left, int top) {
  const int scale = ScaleOf(e);
  // In a bank entry with KeyMode::kMask the key word is an ordinary colour and is drawn as such.
  const bool keyed = e.spec.key != KeyMode::kMask;
  // Cairo must finish pending drawing before its memory is touched, and be told of the change
  // afterwards, or it may work from stale pixels.
  cairo_surface_flush(sheet.Raw());
  unsigned char* data = cairo_image_surface_get_data(sheet.Raw());
  const int stride = cairo_image_surface_get_stride(sheet.Raw());
  for (int y = 0; y < e.height * scale; ++y) {
    // The stride counts bytes, so it is applied before the cast; left counts pixels, so it is
    // added after.
    auto* row = reinterpret_cast<std::uint32_t*>(data + (top + y) * stride) + left;
    for (int x = 0; x < e.width * scale; ++x) {
      // Integer division repeats source pixels: at scale 3, columns 0 to 2 of the sheet read
      // column 0 of the picture.
      const std::uint16_t word = e.words[static_cast<std::size_t>((y / scale) * e.width + x / scale)];
      if (keyed && word == kKey565) {
        row[x] = ((x / 6 + y / 6) % 2) ? 0xFF9A9A9A : 0xFF6E6E6E;
        continue;
      }
      const skin_format::Bgr c = skin_format::Expand565(word);
      row[x] = 0xFF000000u | static_cast<std::uint32_t>(c.red) << 16 | static_cast<std::uint32_t>(c.green) << 8 | c.blue;
    }
  }
  cairo_surface_mark_dirty(sheet.Raw());
}

// Cairo may deliver the PNG in several pieces, so each is appended.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

struct Placement {
  int x, y;
};

}  // namespace

std::string ContactSheetPng(const std::vector<const DrawnEntry*>& entries, const Typefaces& type) {
  // Lay the cells out in rows first, to know the sheet's height.
  std::vector<Placement> places;
  int x = kGap, y = kGap, row_height = 0;
  for (const DrawnEntry* e : entries) {
    const int w = std::max(e->width * ScaleOf(*e), 90), h = e->height * ScaleOf(*e) + kLabel;
    // The second condition keeps a cell that is too wide for any row from wrapping when it already
    // stands first, which would leave an empty row.
    if (x + w > kSheetWidth - kGap && x > kGap) {
      x = kGap;
      y += row_height + kGap;
      row_height = 0;
    }
    places.push_back({x, y});
    x += w + kGap;
    row_height = std::max(row_height, h);
  }
  Surface sheet(kSheetWidth, y + row_height + kGap);
  cairo_t* cr = sheet.Cr();
  FillRect(cr, 0, 0, sheet.Width(), sheet.Height(), Hex(0x202428));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const DrawnEntry& e = *entries[i];
    type.Use(cr, Weight::kRegular, 10, Smoothing::kAntialiased);
    cairo_save(cr);
    // The clip ends 2 pixels before the next cell, so a long name cannot run into its neighbour's
    // label.
    cairo_rectangle(cr, places[i].x, places[i].y, std::max(e.width * ScaleOf(e), 90) + kGap - 2, kLabel);
    cairo_clip(cr);
    DrawText(cr, places[i].x, places[i].y + 9, e.spec.name + "  " + std::to_string(e.width) + "x" + std::to_string(e.height),
             Hex(0xE0E0E0));
    cairo_restore(cr);
    DrawEnlarged(sheet, e, places[i].x, places[i].y + kLabel);
  }
  std::string png;
  if (cairo_surface_write_to_png_stream(sheet.Raw(), AppendBytes, &png) != CAIRO_STATUS_SUCCESS) return {};
  return png;
}

}  // namespace skins
