/*
 * Steps the master volume by reading the packed value afresh, changing both 16-bit halves and
 * writing it back, so no volume is cached here. The free functions share one lazily made object,
 * whose only state is the count of presses that reached the top.
 */
#include "framework/audio/system_volume.h"

#include <algorithm>

#include "platform/audio.h"

namespace framework {
namespace {

constexpr std::uint32_t kFull = 0xFFFF;

std::uint32_t Master() {
  std::uint32_t volume = 0;
  platform::GetWaveVolume(nullptr, &volume);
  return volume;
}

// Both values must already fit 16 bits, or left would spill into right.
std::uint32_t Pack(std::uint64_t left, std::uint64_t right) {
  return static_cast<std::uint32_t>(left | right << 16);
}

SystemVolume& ProgramVolume() {
  static SystemVolume volume;
  return volume;
}

}  // namespace

bool SystemVolume::Up(std::uint32_t step) {
  const std::uint32_t volume = Master();
  if (volume == 0xFFFFFFFF && saturatedPresses_ == 2) {
    // The oldest systems wrapped to silence here; this one stays at full volume.
    saturatedPresses_ = 0;
    return false;
  }
  std::uint64_t left = (volume & kFull) + static_cast<std::uint64_t>(step);
  // With a step of 0x2AAA, 0xE000 becomes 0x10AAA, is cut to 0xFFFF and counts as a press at the
  // top.
  if (left >= kFull) {
    left = kFull;
    ++saturatedPresses_;
  }
  const std::uint64_t right = std::min<std::uint64_t>((volume >> 16) + step, kFull);
  platform::SetWaveVolume(nullptr, Pack(left, right));
  return true;
}

bool SystemVolume::Down(std::uint32_t step) {
  const std::uint32_t volume = Master();
  if (volume == 0) return false;
  const std::uint32_t left = volume & kFull;
  const std::uint32_t right = volume >> 16;
  // Compared before subtracting because the halves are unsigned: 0x1000 less 0x2AAA must give 0,
  // not wrap to a loud value.
  platform::SetWaveVolume(nullptr,
                          Pack(left > step ? left - step : 0, right > step ? right - step : 0));
  return true;
}

bool VolumeUp(std::uint32_t step) { return ProgramVolume().Up(step); }

bool VolumeDown(std::uint32_t step) { return ProgramVolume().Down(step); }

}  // namespace framework
