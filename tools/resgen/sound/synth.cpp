/*
 * Renders a tone or a noise burst into a buffer of its own, sample by sample, and mixes such
 * buffers into a longer one. Each sample is the level times the envelope's gain times an
 * oscillator or filtered noise, with a frequency that may glide. Phase, envelope, noise and filter
 * carry state from one sample to the next, so samples must be made in order and none skipped.
 * Mixing adds without limiting the sum, so NormalisePeak belongs after the last voice.
 */
#include "tools/resgen/sound/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace resgen::sound {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Rounds to the nearest sample, 100 ms being 4410, and gives at least one so that a voice is never
// empty.
std::int64_t LengthInSamples(const Envelope& envelope) {
  return std::max<std::int64_t>(1, std::llround(envelope.lengthMs * kSampleRate / 1000.0));
}

// Steps an envelope sample by sample; the decay is a running product, as exp per sample
// would cost more than the oscillators.
class EnvelopeSteps {
 public:
  // The step is the decay over one sample: with decayMs = 100, 4410 steps bring the gain to 1/e,
  // about 0.37. The envelope is kept by reference and must outlive this object.
  explicit EnvelopeSteps(const Envelope& envelope)
      : envelope_(envelope),
        decayStep_(envelope.decayMs > 0 ? std::exp(-1000.0 / (envelope.decayMs * kSampleRate)) : 1.0) {}

  // The gain at sample i; called with i = 0, 1, 2, ...
  double Next(std::int64_t i) {
    const double ms = static_cast<double>(i) * 1000.0 / kSampleRate;
    double gain = decay_;
    // The decay moves on with each call and does not look at i, so a skipped or repeated call
    // would part it from the attack and release, which do.
    decay_ *= decayStep_;
    if (envelope_.attackMs > 0 && ms < envelope_.attackMs) {
      const double x = ms / envelope_.attackMs;
      // A smooth step with no slope at either end: a quarter of the way in gives 0.16, half way
      // 0.5.
      gain *= x * x * (3.0 - 2.0 * x);
    }
    const double releaseStart = envelope_.lengthMs - envelope_.releaseMs;
    if (envelope_.releaseMs > 0 && ms > releaseStart) {
      const double x = std::min(1.0, (ms - releaseStart) / envelope_.releaseMs);
      // Half a cosine from 1 down to 0, multiplied onto the decay so that the two join without a
      // jump.
      gain *= 0.5 * (1.0 + std::cos(std::numbers::pi * x));
    }
    return gain;
  }

 private:
  const Envelope& envelope_;
  double decayStep_;
  double decay_ = 1.0;
};

// Frequency at time t of a voice that glides exponentially over its length.
double FrequencyAt(double from, double to, double t, double length) {
  if (to <= 0) return from;
  // Equal times give equal ratios, heard as an even glide: from 400 to 1600 Hz the half-way point
  // is 800, not 1000.
  return from * std::pow(to / from, std::min(1.0, t / length));
}

// A square wave as its odd harmonics below the Nyquist limit, so high beeps stay clean.
double BandLimitedSquare(double phase, double frequency) {
  double sum = 0;
  // The limit is about 20,045 Hz. At 3000 Hz the harmonics 1, 3 and 5 are summed, while the 7th at
  // 21,000 Hz is left out, as it would lie so close to the limit of 22,050.
  for (int k = 1; k <= 15 && k * frequency < kSampleRate / 2.2; k += 2) sum += std::sin(k * phase) / k;
  return sum * 0.8;
}

// A triangle's harmonics fall off fast enough to be drawn directly.
double Triangle(double phase) {
  // The fraction of the cycle sets the height: 1 at its start, -1 half way and 1 again at the end.
  // A voice thus starts at its peak, and the attack is what hides that step.
  const double cycles = phase / kTwoPi;
  const double t = cycles - std::floor(cycles);
  return 4.0 * std::fabs(t - 0.5) - 1.0;
}

double Oscillator(Wave wave, double phase, double frequency, double t) {
  switch (wave) {
    case Wave::kSine:
      return std::sin(phase);
    case Wave::kTriangle:
      return Triangle(phase);
    case Wave::kSquare:
      return BandLimitedSquare(phase, frequency);
    case Wave::kElectricPiano: {
      // The modulation index falls from 1.65 at the start towards 0.25, which takes the upper
      // partials away as the note rings.
      const double index = 1.4 * std::exp(-t / 0.18) + 0.25;
      return std::sin(phase + index * std::sin(phase));
    }
    case Wave::kBell: {
      const double index = 1.8 * std::exp(-t / 0.25) + 0.1;
      return std::sin(phase + index * std::sin(3.5 * phase));
    }
    case Wave::kVibes: {
      // The gain swings between 0.82 and 1.0, 5.5 times a second. It follows t rather than phase,
      // so its speed does not depend on the pitch.
      const double tremolo = 1.0 - 0.18 * (0.5 + 0.5 * std::sin(kTwoPi * 5.5 * t));
      return tremolo * (std::sin(phase) + 0.3 * std::exp(-t / 0.06) * std::sin(4.0 * phase));
    }
  }
  return 0;
}

// A xorshift generator: fixed seeds give the same noise on every run and machine.
class NoiseGenerator {
 public:
  // Zero is the one state xorshift cannot leave, so a zero seed is replaced by a fixed non-zero
  // one.
  explicit NoiseGenerator(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Maps the 32-bit state onto -1..1, as 2147483648 is half its range.
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
  }

 private:
  std::uint32_t state_;
};

// A state-variable filter (trapezoidal form), stable while its centre moves.
class BandPass {
 public:
  double Process(double input, double center, double q) {
    // The tangent is costly, so it is worked out again only when the centre moves. The initial -1
    // makes the first call compute it.
    if (center != center_) {
      center_ = center;
      // The tangent grows without bound towards half the sample rate; the cap at 0.45 of the rate
      // keeps it finite.
      g_ = std::tan(std::numbers::pi * std::min(center, kSampleRate * 0.45) / kSampleRate);
    }
    const double g = g_;
    const double k = 1.0 / q;
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = input - ic2_;
    const double v1 = a1 * ic1_ + a2 * v3;
    const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    // The two integrators take their new state only after v1 and v2 have been worked out from the
    // old one.
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return k * v1;  // unit gain at the centre
  }

 private:
  double ic1_ = 0;
  double ic2_ = 0;
  double center_ = -1;
  double g_ = 0;
};

}  // namespace

// Unlike the voice lengths this cuts off the fraction: 0.05 ms is 2.205 samples and gives 2.
std::int64_t SampleAt(double ms) {
  return static_cast<std::int64_t>(ms * kSampleRate / 1000.0);
}

// The phase is summed step by step instead of being computed as frequency times t, which would
// make it jump while the frequency glides.
Samples Render(const Tone& tone) {
  const std::int64_t length = LengthInSamples(tone.envelope);
  const double lengthSeconds = tone.envelope.lengthMs / 1000.0;
  Samples out(static_cast<std::size_t>(length));
  EnvelopeSteps envelope(tone.envelope);
  double phase = 0;
  for (std::int64_t i = 0; i < length; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double frequency = FrequencyAt(tone.frequency, tone.glideTo, t, lengthSeconds);
    out[static_cast<std::size_t>(i)] = static_cast<float>(
        tone.level * envelope.Next(i) * Oscillator(tone.wave, phase, frequency, t));
    // Two cycles before wrapping, so that the bell's 3.5 times partial stays continuous.
    phase += kTwoPi * frequency / kSampleRate;
    // Over two cycles the 3.5 partial makes 7 whole turns; over one it would make 3.5 and flip its
    // sign. One subtraction is enough while a step stays below two cycles.
    if (phase >= 2.0 * kTwoPi) phase -= 2.0 * kTwoPi;
  }
  return out;
}

Samples Render(const NoiseBurst& noise) {
  const std::int64_t length = LengthInSamples(noise.envelope);
  const double lengthSeconds = noise.envelope.lengthMs / 1000.0;
  Samples out(static_cast<std::size_t>(length));
  // The generator and filter are new for each burst, so equal bursts give equal samples whatever
  // was rendered before.
  NoiseGenerator generator(noise.seed);
  BandPass filter;
  EnvelopeSteps envelope(noise.envelope);
  for (std::int64_t i = 0; i < length; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double center = FrequencyAt(noise.center, noise.centerTo, t, lengthSeconds);
    const double filtered = filter.Process(generator.Next(), center, noise.q);
    out[static_cast<std::size_t>(i)] =
        static_cast<float>(noise.level * envelope.Next(i) * filtered);
  }
  return out;
}

void MixAt(Samples& out, std::int64_t start, const Samples& voice) {
  const auto size = static_cast<std::int64_t>(out.size());
  for (std::size_t i = 0; i < voice.size(); ++i) {
    // A negative start is allowed: with -100 the first 100 samples of the voice are dropped and
    // the rest begins at 0.
    const std::int64_t at = start + static_cast<std::int64_t>(i);
    if (at >= 0 && at < size) out[static_cast<std::size_t>(at)] += voice[i];
  }
}

void MixWrapped(Samples& out, std::int64_t start, const Samples& voice) {
  const auto size = static_cast<std::int64_t>(out.size());
  if (size == 0) return;
  for (std::size_t i = 0; i < voice.size(); ++i) {
    // C++'s % keeps the sign of a negative left side, hence the second step: with size 1000, -1
    // becomes 999. A voice longer than the circle laps over itself and is summed.
    const std::int64_t at = ((start + static_cast<std::int64_t>(i)) % size + size) % size;
    out[static_cast<std::size_t>(at)] += voice[i];
  }
}

void NormalisePeak(Samples& samples, double peak) {
  float largest = 0;
  for (const float s : samples) largest = std::max(largest, std::fabs(s));
  // Silence has no peak to scale by, and dividing by it would fill the buffer with invalid
  // numbers.
  if (largest == 0) return;
  const auto scale = static_cast<float>(peak / largest);
  for (float& s : samples) s *= scale;
}

}  // namespace resgen::sound
