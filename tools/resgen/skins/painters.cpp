/*
 * Finds the drawing function for a manifest entry and runs it on a surface of the right size.
 * Paint asks the painter families in turn for the entry's painter name, and the two argument
 * helpers let painters read their words with a fallback.
 */
#include "tools/resgen/skins/painters.h"

namespace skins {

std::string ArgAfter(const EntrySpec& entry, const std::string& word, const std::string& fallback) {
  for (std::size_t i = 0; i + 1 < entry.args.size(); ++i) {
    // A word in last place has nothing after it, so it yields the fallback.
    if (entry.args[i] == word) return entry.args[i + 1];
  }
  return fallback;
}

std::string FirstArg(const EntrySpec& entry, const std::string& fallback) {
  return entry.args.empty() || entry.args[0].empty() ? fallback : entry.args[0];
}

bool Paint(const EntrySpec& entry, const Assets& assets, Surface& out, std::string& error) {
  PainterFn paint = nullptr;
  const bool found = FindWidgetPainter(entry.painter, paint) || FindTablePainter(entry.painter, paint) ||
                     FindCardPainter(entry.painter, paint) || FindPeoplePainter(entry.painter, paint) ||
                     FindKeyboardPainter(entry.painter, paint) || FindScreenPainter(entry.painter, paint) ||
                     FindFontPainter(entry.painter, paint);
  if (!found) {
    error = "unknown painter " + entry.painter;
    return false;
  }
  // A 0 x 0 entry keeps the caller's surface, and the painter has to put one of its own size
  // there.
  if (entry.width > 0) out = Surface(entry.width, entry.height);
  if (!paint(out, entry, assets)) {
    error = "painter " + entry.painter + " cannot draw these arguments";
    return false;
  }
  return out.Width() > 0;
}

}  // namespace skins
