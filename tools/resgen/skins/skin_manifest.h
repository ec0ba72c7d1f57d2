#pragma once
// The layout manifest: one line per skin entry (bank, name, size, position, key, painter).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace skins {

enum class KeyMode {
  kKeyed,  // stores the colour key and may hold clear (key-coloured) pixels
  kSolid,  // stores the colour key but holds no key-coloured pixel
  kMask,   // stores the mask background as its key
};

struct EntrySpec {
  int bank = 0;
  std::string name;
  int width = 0;  // 0 x 0: sized by its painter (font strips)
  int height = 0;
  int x = 0;
  int y = 0;
  KeyMode key = KeyMode::kSolid;
  std::string painter;
  std::vector<std::string> args;
  int line = 0;
};

// Parses the whole manifest, expanding {a,b} lists in names. On failure returns false and
// sets error to "line N: why".
bool ParseManifest(std::string_view text, std::vector<EntrySpec>& entries, std::string& error);

// Reads and parses skins/layout.txt below the sources folder, saying on stderr what is wrong.
bool LoadManifest(const std::filesystem::path& sources, std::vector<EntrySpec>& entries);

}  // namespace skins
