#pragma once
// Sound for the tests of the wave input: captured frames that are never silent, and what an
// 8-bit input at a quarter of the capture rate must make of them.
#include <cstdint>
#include <vector>

namespace test_sound {

// Frames that vary in sign and size, so that the means are worth checking.
inline std::vector<std::int16_t> Captured(std::size_t frames) {
  std::vector<std::int16_t> samples(frames);
  for (std::size_t i = 0; i < frames; ++i)
    samples[i] = static_cast<std::int16_t>((static_cast<int>(i) * 7919) % 65536 - 32768);
  return samples;
}

// The floor of the mean of each four frames, unsigned 8-bit: 11,025 Hz from 44,100 Hz.
inline std::vector<std::uint8_t> EightBitQuarterRate(const std::vector<std::int16_t>& frames) {
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i + 4 <= frames.size(); i += 4) {
    const std::int64_t sum = frames[i] + frames[i + 1] + frames[i + 2] + frames[i + 3];
    out.push_back(static_cast<std::uint8_t>((sum + 4 * 32768) / (4 * 256)));
  }
  return out;
}

}  // namespace test_sound
