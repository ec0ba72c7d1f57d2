#pragma once
// The registry file's text format. Example:
//
//   zentaro-poker registry 1
//   [HKLM\System\GDI\Rotation]
//   "Angle" = number 90
//   [HKLM\Software\Zentaro\Poker\TM]
//   "DNS" = string "poker.example"
//   "Options" = binary 0101010100000000
//   "Odd" = raw 7 00ff
//
// Names and texts are UTF-8; '%', '"', '[', ']' and control characters in them are written
// as %XX. "string" is used only for well-formed UTF-16 text with one terminator, "number"
// only for 4-byte numbers; anything else keeps its exact bytes as "raw <type> <hex>". The
// reader takes blank lines, '#' comments, CR LF, extra blanks and either case of hex.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct RegistryValue {
  std::u16string name;  // as first written
  std::uint32_t type = 0;
  std::vector<std::uint8_t> data;
};

struct RegistryKeyData {
  std::u16string path;  // "HKLM\..." or "HKCU\...", as first written
  std::map<std::u16string, RegistryValue> values;  // by folded name
};

// Keys by folded path (see FoldRegistryName).
using RegistryTree = std::map<std::u16string, RegistryKeyData>;

// Names compare without regard to ASCII case.
std::u16string FoldRegistryName(std::u16string_view name);

std::string WriteRegistryText(const RegistryTree& tree);

// Empty when the text is not a whole registry file.
std::optional<RegistryTree> ReadRegistryText(std::string_view text);

}  // namespace platform
