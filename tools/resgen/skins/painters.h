#pragma once
// Painters: each draws one kind of skin picture from its manifest arguments.
#include <string>

#include "tools/resgen/skins/pixel_art.h"
#include "tools/resgen/skins/skin_manifest.h"
#include "tools/resgen/skins/surface.h"
#include "tools/resgen/skins/typeface.h"

namespace skins {

// Everything painters draw with, read once.
struct Assets {
  Typefaces type;
  PixelArt font5;    // the 5-pixel capitals and figures
  PixelArt text5;    // the 5-pixel text font with lower case
  PixelArt font7;    // the 7-pixel figures
  PixelArt pips;     // suit marks
  PixelArt smileys;
};

// Paints the entry into out (made at the entry's size, or at the painter's own size for a
// 0 x 0 entry). False, with error set, for an unknown painter or bad arguments.
bool Paint(const EntrySpec& entry, const Assets& assets, Surface& out, std::string& error);

// One family of painters, in its own file.
using PainterFn = bool (*)(Surface& out, const EntrySpec& entry, const Assets& assets);
struct PainterName {
  const char* name;
  PainterFn paint;
};
bool FindWidgetPainter(const std::string& name, PainterFn& paint);
bool FindTablePainter(const std::string& name, PainterFn& paint);
bool FindCardPainter(const std::string& name, PainterFn& paint);
bool FindPeoplePainter(const std::string& name, PainterFn& paint);
bool FindKeyboardPainter(const std::string& name, PainterFn& paint);
bool FindScreenPainter(const std::string& name, PainterFn& paint);
bool FindFontPainter(const std::string& name, PainterFn& paint);

// The argument after "word" in the entry's arguments, or fallback.
std::string ArgAfter(const EntrySpec& entry, const std::string& word, const std::string& fallback = "");
// The entry's first argument, or fallback.
std::string FirstArg(const EntrySpec& entry, const std::string& fallback = "");

}  // namespace skins

namespace skins {

template <std::size_t N>
bool FindIn(const PainterName (&table)[N], const std::string& name, PainterFn& paint) {
  for (const PainterName& p : table) {
    if (name == p.name) {
      paint = p.paint;
      return true;
    }
  }
  return false;
}

}  // namespace skins
