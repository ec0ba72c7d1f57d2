#pragma once
// The fade-out of the music: each step takes a sixteenth of the starting volume off both
// channels at once.
#include <cstdint>
#include <vector>

namespace framework {

inline constexpr std::uint32_t kFadeStepMs = 100;

// The volumes set one after the other, the last being 0 (17 steps from full volume, one
// when neither channel has a sixteenth to take).
std::vector<std::uint32_t> FadeOutVolumes(std::uint32_t volume);

}  // namespace framework
