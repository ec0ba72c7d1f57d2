/*
 * Synthesizes a short tick as PCM bytes on the first request and hands out a view of that one
 * shared buffer afterwards.
 */
#include "platform/linux/system_sounds.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace platform {
namespace {

// A short, soft tick: a decaying 2.4 kHz tone of 25 ms.
std::vector<std::uint8_t> MakeTick() {
  constexpr int kRate = 44100;
  // Integer division gives 1102 frames, hence 2204 bytes.
  constexpr int kFrames = kRate * 25 / 1000;
  std::vector<std::uint8_t> pcm(kFrames * 2);
  for (int i = 0; i < kFrames; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The 0.35 factor keeps the peak near 11468, well inside 16 bits; the exponential shrinks the
    // tone by e every 4 ms.
    const double v = 0.35 * std::sin(2.0 * std::numbers::pi * 2400.0 * t) * std::exp(-t / 0.004);
    const auto sample = static_cast<std::int16_t>(std::lround(v * 32767.0));
    pcm[2 * i] = static_cast<std::uint8_t>(sample & 0xFF);
    pcm[2 * i + 1] = static_cast<std::uint8_t>((sample >> 8) & 0xFF);
  }
  return pcm;
}

}  // namespace

std::span<std::uint8_t> SystemSoundPcm(std::u16string_view name) {
  static std::vector<std::uint8_t> tick = MakeTick();
  if (name == u"Empty") return tick;
  return {};
}

}  // namespace platform
