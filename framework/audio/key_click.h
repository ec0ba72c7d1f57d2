#pragma once
// The system key click ("BeepMode" under HKCU "\ControlPanel\Sounds\Keypress"), switched
// on while the program is in front. Switching it off puts back exactly what the user had,
// a missing value included, and never takes the program's own setting for the user's.
#include <cstdint>
#include <optional>

namespace framework {

inline constexpr std::uint32_t kKeyClickOn = 7;

class KeyClick {
 public:
  // Nothing happens when the key cannot be opened.
  void Set(bool on);

 private:
  bool engaged_ = false;                    // our kKeyClickOn stands in the registry
  std::optional<std::uint32_t> userValue_;  // what stood there before; none: no value
};

// Through the program's one KeyClick.
void SetKeyClick(bool on);

}  // namespace framework
