/*
 * Turns the skin manifest into finished bitmaps. The manifest is read first, then the fonts and
 * pixel art that the painters share, and each entry is then painted and reduced to RGB565 words
 * stored beside its colour key. The first failure ends the run, and entries drawn before it stay
 * in the caller's list.
 */
#include "tools/resgen/skins/drawn_entry.h"

#include <algorithm>
#include <iostream>

#include "graphics/skin_bank_format.h"
#include "tools/resgen/skins/painters.h"
#include "tools/resgen/skins/quantise.h"
#include "tools/resgen/source_text.h"

namespace fs = std::filesystem;

namespace skins {
namespace {

bool LoadArt(const fs::path& path, PixelArt& art) {
  std::string text, error;
  if (!resgen::ReadSourceText(path, text)) return false;
  if (!art.Parse(text, error)) {
    std::cerr << "resgen: " << path << " " << error << "\n";
    return false;
  }
  return true;
}

bool LoadAssets(const fs::path& dir, Assets& assets) {
  if (!assets.type.Load(kRegularFontFile, kBoldFontFile)) {
    std::cerr << "resgen: " << assets.type.Error() << " (install fonts-liberation2)\n";
    return false;
  }
  return LoadArt(dir / "font5.txt", assets.font5) && LoadArt(dir / "text5.txt", assets.text5) &&
         LoadArt(dir / "font7.txt", assets.font7) && LoadArt(dir / "pips.txt", assets.pips) &&
         LoadArt(dir / "smileys.txt", assets.smileys);
}

// Mask entries have a background of their own as the key; the other modes, keyed or not, store
// kKey565.
std::uint32_t StoredKey(KeyMode key) {
  return skin_format::ExpandedColourKey(key == KeyMode::kMask ? kMaskBackground565 : kKey565);
}

std::vector<std::uint16_t> Words(const Surface& s, const EntrySpec& spec) {
  // A mask returns before its arguments are searched, so the word "dither" has no effect on it;
  // elsewhere the word may stand at any place in the list.
  if (spec.key == KeyMode::kMask) return QuantiseExact(s);
  const bool dither = std::find(spec.args.begin(), spec.args.end(), "dither") != spec.args.end();
  return Quantise(s, spec.key == KeyMode::kKeyed, dither ? Dither::kOrdered : Dither::kNone);
}

}  // namespace

bool DrawAllEntries(const fs::path& sources, std::vector<DrawnEntry>& drawn) {
  const fs::path dir = sources / "skins";
  std::string error;
  std::vector<EntrySpec> specs;
  if (!LoadManifest(sources, specs)) return false;
  Assets assets;
  if (!LoadAssets(dir, assets)) return false;
  for (const EntrySpec& spec : specs) {
    // Width and height are read only after Paint, because a painter may replace the surface with
    // one of its own size.
    Surface surface;
    if (!Paint(spec, assets, surface, error)) {
      std::cerr << "resgen: skins/layout.txt line " << spec.line << " (" << spec.name << "): " << error << "\n";
      return false;
    }
    drawn.push_back({spec, surface.Width(), surface.Height(), Words(surface, spec), StoredKey(spec.key)});
  }
  return true;
}

}  // namespace skins
