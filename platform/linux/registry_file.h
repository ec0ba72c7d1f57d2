#pragma once
// The registry file's text format. Example:
//
//   zentaro-poker registry 2
//   [HKLM\Software\Zentaro\Poker\TM]
//   "DNS" = string "poker.example"
//   "Options" = binary 0101010100000000
//   "Odd" = raw 7 00ff
//   end of zentaro-poker registry
//
// Names and texts are UTF-8; '%', '"', '[', ']' and control characters in them are written
// as %XX. "string" is used only for well-formed UTF-16 text with one terminator, "number"
// only for 4-byte numbers; anything else keeps its exact bytes as "raw <type> <hex>". The
// reader takes a UTF-8 byte-order mark, blank lines, '#' comments, CR LF, extra blanks and
// either case of hex. The closing line shows that a file is whole: a file of version 2 without
// it was cut short. Files of version 1 (written before the closing line existed) are read
// without it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What the reader accepts; the registry never writes more. A file beyond these is damaged.
inline constexpr std::size_t kRegistryMaxFileBytes = 1024 * 1024;
inline constexpr std::size_t kRegistryMaxKeyDepth = 32;      // names below the root
inline constexpr std::size_t kRegistryMaxNameUnits = 255;    // each name of a key, a value's
inline constexpr std::size_t kRegistryMaxValueBytes = 64 * 1024;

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

// Whether a key path ("HKLM\A\B", no empty names) is within the depth and name limits.
bool IsKeyPathWithinLimits(std::u16string_view path);

std::string WriteRegistryText(const RegistryTree& tree);

// Empty when the text is not a whole registry file; problem (when given) then says why, in
// words for the user ("line 7 is not understood").
std::optional<RegistryTree> ReadRegistryText(std::string_view text,
                                             std::string* problem = nullptr);

}  // namespace platform
