#pragma once
// One skin entry after drawing: its manifest line and its RGB565 words.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "tools/resgen/skins/skin_manifest.h"

namespace skins {

struct DrawnEntry {
  EntrySpec spec;
  int width = 0;
  int height = 0;
  std::vector<std::uint16_t> words;  // top row first
  std::uint32_t colour_key = 0;      // the key stored with the entry, red in the low byte
};

// Reads the manifest and pixel art under sources/skins and draws every entry. False (and
// says why on standard error) when a source is missing or wrong.
bool DrawAllEntries(const std::filesystem::path& sources, std::vector<DrawnEntry>& drawn);

}  // namespace skins
