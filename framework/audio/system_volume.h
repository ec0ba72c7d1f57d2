#pragma once
// The volume keys: steps of the master volume of every sound, both channels at once.
#include <cstdint>

namespace framework {

inline constexpr std::uint32_t kVolumeKeyStep = 0x2AAA;

class SystemVolume {
 public:
  // Raises each channel by step up to 0xFFFF. A press at full volume after two presses
  // that reached the top changes nothing and gives false, and the count starts again.
  bool Up(std::uint32_t step);
  // Lowers each channel by step down to 0; false when the volume is already 0.
  bool Down(std::uint32_t step);

 private:
  int saturatedPresses_ = 0;  // presses that took the left channel to the top
};

// Through the program's one SystemVolume.
bool VolumeUp(std::uint32_t step);
bool VolumeDown(std::uint32_t step);

}  // namespace framework
