#pragma once
// A small synthesiser: oscillator and noise voices with envelopes, rendered as mono float
// samples at 44,100 Hz and mixed into a buffer.
#include <cstdint>
#include <vector>

namespace resgen::sound {

inline constexpr int kSampleRate = 44100;

using Samples = std::vector<float>;

// The sample at a time in milliseconds, truncated as the program's sound reader does.
std::int64_t SampleAt(double ms);

enum class Wave {
  kSine,
  kTriangle,       // soft, hollow
  kSquare,         // band-limited, for alert beeps
  kElectricPiano,  // FM with a bright attack that mellows
  kBell,           // FM with an inharmonic partial
  kVibes,          // sine with a short metallic overtone and tremolo
};

// Every voice fades in over its attack, decays exponentially when decay is set and fades
// to exactly zero over its release at the end of its length, so no voice ends in a step.
struct Envelope {
  double attackMs = 2;
  double decayMs = 0;  // time constant; 0 = no decay
  double lengthMs = 100;
  double releaseMs = 10;
};

struct Tone {
  Wave wave = Wave::kSine;
  double frequency = 440;
  double glideTo = 0;  // frequency reached at the end of the length; 0 = steady
  double level = 0.5;
  Envelope envelope;
};

// White noise through a band-pass filter whose centre may sweep.
struct NoiseBurst {
  double center = 2000;
  double centerTo = 0;  // centre reached at the end of the length; 0 = steady
  double q = 0.7;
  double level = 0.5;
  std::uint32_t seed = 1;
  Envelope envelope;
};

Samples Render(const Tone& tone);
Samples Render(const NoiseBurst& noise);

// Adds voice into out from sample start on; what falls outside out is dropped.
void MixAt(Samples& out, std::int64_t start, const Samples& voice);
// Adds voice into out taken as a circle, so what passes the end comes round to the start.
void MixWrapped(Samples& out, std::int64_t start, const Samples& voice);

// Scales samples so that their largest magnitude becomes peak (nothing for silence).
void NormalisePeak(Samples& samples, double peak);

}  // namespace resgen::sound
