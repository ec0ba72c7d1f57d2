#pragma once
// The effect bank: short effects, each synthesised inside its own millisecond window of
// one sound. The source lists each effect with its window and its voices:
//
//   effect <name> <start ms> <end ms> peak=<largest magnitude, 0..1>
//     <voice> at=<ms after the window's start> key=value ...
//
// Voices: sine, triangle, square, epiano, bell, vibes (a tone: freq, to, level, attack,
// decay, length, release), noise (band-passed noise: center, to, q, level, seed, attack,
// decay, length, release) and clack (one chip striking another: level, pitch, seed).
#include <string>
#include <string_view>
#include <vector>

#include "tools/resgen/sound/synth.h"

namespace resgen::sound {

// Silence kept at both ends of every window, so that no effect leaks into its neighbour
// or is cut off with a click.
inline constexpr double kEffectGuardMs = 25;

struct Voice {
  double atMs = 0;
  double lengthMs = 0;
  Samples samples;
};

struct Effect {
  std::string name;
  int startMs = 0;
  int endMs = 0;
  double peak = 0.5;
  std::vector<Voice> voices;
};

struct EffectBank {
  std::vector<Effect> effects;
  std::string error;  // empty when the whole source was read
};

// Reads the source and checks that every voice stays inside its window with the guard
// silence and that no two windows overlap.
EffectBank ParseEffectBank(std::string_view text);

// The bank as one sound, at least lengthMs long and reaching past the last window.
Samples RenderEffectBank(const EffectBank& bank, double lengthMs);

}  // namespace resgen::sound
