#pragma once
// One skin entry after drawing: its manifest line and its RGB565 words.
#include <cstdint>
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

}  // namespace skins
