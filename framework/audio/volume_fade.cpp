#include "framework/audio/volume_fade.h"

namespace framework {

std::vector<std::uint32_t> FadeOutVolumes(std::uint32_t volume) {
  // Each channel's sixteenth, kept from borrowing into the other channel.
  const std::uint32_t step = (volume >> 4) & 0x0FFF0FFF;
  // Channels below 16 have no sixteenth: without this the fade would never end.
  if (step == 0) return {0};
  std::vector<std::uint32_t> steps;
  std::uint32_t current = volume;
  for (;;) {
    const std::uint32_t next = current < step ? 0 : current - step;
    steps.push_back(next);
    if (step >= current) break;
    current = next;
  }
  return steps;
}

}  // namespace framework
