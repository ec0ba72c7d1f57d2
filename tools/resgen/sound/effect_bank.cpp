/*
 * Turns the text of an effect bank into one stretch of sound in two stages. Parsing goes line by
 * line: an effect line opens a window, and the voice lines after it are synthesised at once and
 * appended to the latest effect. Settings travel in a map from which each reader removes what it
 * understands, so anything left over is an error. CheckBank then looks at the bank as a whole, and
 * RenderEffectBank mixes the stored voices window by window. The first failure stops the parse and
 * is reported in the bank's error text.
 */
#include "tools/resgen/sound/effect_bank.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "tools/resgen/sound/score_lines.h"

namespace resgen::sound {
namespace {

using Values = std::map<std::string, double, std::less<>>;

// The keys double as the voice names accepted in the source, apart from noise and clack, which
// TakeVoice handles itself.
const std::map<std::string_view, Wave>& ToneWaves() {
  static const std::map<std::string_view, Wave> waves = {
      {"sine", Wave::kSine},           {"triangle", Wave::kTriangle},
      {"square", Wave::kSquare},       {"epiano", Wave::kElectricPiano},
      {"bell", Wave::kBell},           {"vibes", Wave::kVibes},
  };
  return waves;
}

// Takes the value of key out of values, or the fallback when it is absent.
double Take(Values& values, std::string_view key, double fallback) {
  const auto found = values.find(key);
  if (found == values.end()) return fallback;
  const double value = found->second;
  values.erase(found);
  return value;
}

// Every setting must have been taken: what is left is misspelt or belongs elsewhere.
bool NoneLeft(const Values& values, std::string& error) {
  if (values.empty()) return true;
  error = "unknown setting \"" + values.begin()->first + "\"";
  return false;
}

Envelope TakeEnvelope(Values& values, double length) {
  Envelope envelope;
  envelope.attackMs = Take(values, "attack", 2);
  envelope.decayMs = Take(values, "decay", 0);
  envelope.lengthMs = Take(values, "length", length);
  envelope.releaseMs = Take(values, "release", 10);
  return envelope;
}

Tone TakeTone(Wave wave, Values& values) {
  Tone tone;
  tone.wave = wave;
  tone.frequency = Take(values, "freq", 440);
  tone.glideTo = Take(values, "to", 0);
  tone.level = Take(values, "level", 0.5);
  tone.envelope = TakeEnvelope(values, 100);
  return tone;
}

NoiseBurst TakeNoise(Values& values) {
  NoiseBurst noise;
  noise.center = Take(values, "center", 2000);
  noise.centerTo = Take(values, "to", 0);
  noise.q = Take(values, "q", 0.7);
  noise.level = Take(values, "level", 0.5);
  noise.seed = static_cast<std::uint32_t>(Take(values, "seed", 1));
  noise.envelope = TakeEnvelope(values, 100);
  return noise;
}

// A chip striking another: a few inharmonic ringing partials over a short noise tick.
Voice ClackVoice(Values& values) {
  // Only level, pitch and seed are taken here, so an envelope setting such as decay on a clack
  // line is later refused as unknown.
  const double level = Take(values, "level", 0.5);
  const double pitch = Take(values, "pitch", 1.0);
  const auto seed = static_cast<std::uint32_t>(Take(values, "seed", 1));
  constexpr double kLengthMs = 60;
  Voice voice{0, kLengthMs, Samples(static_cast<std::size_t>(SampleAt(kLengthMs) + 1))};
  struct Partial {
    double frequency, level, decayMs;
  };
  for (const Partial& partial : {Partial{3150, 0.5, 14}, Partial{4720, 0.3, 10},
                                 Partial{6380, 0.2, 7}, Partial{900, 0.2, 8}}) {
    Tone tone;
    // Pitch multiplies every partial alike and keeps their ratios: pitch 1.2 moves 3150 to 3780
    // and 900 to 1080.
    tone.frequency = partial.frequency * pitch;
    tone.level = partial.level * level;
    tone.envelope = {0.3, partial.decayMs, kLengthMs, 15};
    MixAt(voice.samples, 0, Render(tone));
  }
  NoiseBurst tick;
  tick.center = 5200 * pitch;
  tick.q = 1.0;
  tick.level = 0.6 * level;
  tick.seed = seed;
  tick.envelope = {0.2, 5, 40, 10};
  MixAt(voice.samples, 0, Render(tick));
  return voice;
}

// Null means an unknown kind. The start is left at 0 for ReadVoiceLine to fill in, and lengthMs
// carries the envelope's length for its window check.
std::optional<Voice> TakeVoice(std::string_view kind, Values& values) {
  if (kind == "clack") return ClackVoice(values);
  if (kind == "noise") {
    const NoiseBurst noise = TakeNoise(values);
    return Voice{0, noise.envelope.lengthMs, Render(noise)};
  }
  const auto wave = ToneWaves().find(kind);
  if (wave == ToneWaves().end()) return std::nullopt;
  const Tone tone = TakeTone(wave->second, values);
  return Voice{0, tone.envelope.lengthMs, Render(tone)};
}

bool ReadEffectLine(const ScoreLine& line, EffectBank& bank, std::string& error) {
  // The size test comes first because words 2 and 3 may not exist; a short line ends in the same
  // message as a bad number.
  const std::optional<double> start = line.words.size() >= 4 ? ParseNumber(line.words[2]) : std::nullopt;
  const std::optional<double> end = line.words.size() >= 4 ? ParseNumber(line.words[3]) : std::nullopt;
  if (!start || !end || *start < 0 || *end <= *start) {
    error = "expected: effect <name> <start ms> <end ms> peak=<level>";
    return false;
  }
  Values values;
  if (!ParseKeyValues(line.words, 4, values, error)) return false;
  Effect effect{std::string(line.words[1]), static_cast<int>(*start), static_cast<int>(*end),
                Take(values, "peak", 0.5), {}};
  // Has to follow the last Take, or valid settings would still be in the map and be reported as
  // unknown.
  if (!NoneLeft(values, error)) return false;
  if (effect.peak <= 0 || effect.peak > 1) {
    error = "peak must lie in (0, 1]";
    return false;
  }
  bank.effects.push_back(std::move(effect));
  return true;
}

bool ReadVoiceLine(const ScoreLine& line, EffectBank& bank, std::string& error) {
  if (bank.effects.empty()) {
    error = "a voice before the first effect";
    return false;
  }
  Values values;
  if (!ParseKeyValues(line.words, 1, values, error)) return false;
  // The fallback of -1 makes at= compulsory: it fails the guard test below.
  const double at = Take(values, "at", -1);
  std::optional<Voice> voice = TakeVoice(line.words[0], values);
  if (!voice) {
    error = "unknown voice \"" + std::string(line.words[0]) + "\"";
    return false;
  }
  if (!NoneLeft(values, error)) return false;
  Effect& effect = bank.effects.back();
  voice->atMs = at;
  // Both times count from the window's start. In a window from 1000 to 1300 a voice may start at
  // 25 at the earliest and must end by 275, so at=25 length=250 just fits and at=100 length=200
  // does not.
  if (at < kEffectGuardMs || at + voice->lengthMs > effect.endMs - effect.startMs - kEffectGuardMs) {
    error = "the voice must lie inside its window, " + std::to_string(static_cast<int>(kEffectGuardMs)) +
            " ms from either end";
    return false;
  }
  effect.voices.push_back(std::move(*voice));
  return true;
}

// These checks need the complete bank: an effect's voices are known only once the next effect or
// the end is reached, and windows may be listed in any order.
bool CheckBank(const EffectBank& bank, std::string& error) {
  std::vector<const Effect*> byStart;
  std::set<std::string_view> names;
  for (const Effect& effect : bank.effects) {
    if (effect.voices.empty()) {
      error = "effect " + effect.name + " has no voice";
      return false;
    }
    if (!names.insert(effect.name).second) {
      error = "effect " + effect.name + " given twice";
      return false;
    }
    byStart.push_back(&effect);
  }
  std::sort(byStart.begin(), byStart.end(),
            [](const Effect* a, const Effect* b) { return a->startMs < b->startMs; });
  for (std::size_t i = 1; i < byStart.size(); ++i) {
    // Once sorted by start, comparing neighbours is enough to find any overlap. Touching counts
    // too: 0 to 200 followed by 200 to 400 is refused.
    if (byStart[i]->startMs <= byStart[i - 1]->endMs) {
      error = "windows of " + byStart[i - 1]->name + " and " + byStart[i]->name + " overlap";
      return false;
    }
  }
  return true;
}

}  // namespace

// On failure the bank still holds the effects read so far, so callers must test error before using
// it.
EffectBank ParseEffectBank(std::string_view text) {
  EffectBank bank;
  for (const ScoreLine& line : SplitScoreLines(text)) {
    std::string error;
    const bool read = line.words[0] == "effect" ? ReadEffectLine(line, bank, error)
                                                : ReadVoiceLine(line, bank, error);
    if (!read) {
      bank.error = LinePrefix(line) + error;
      return bank;
    }
  }
  if (bank.effects.empty()) bank.error = "no effect";
  else CheckBank(bank, bank.error);
  return bank;
}

Samples RenderEffectBank(const EffectBank& bank, double lengthMs) {
  int lastEnd = 0;
  for (const Effect& effect : bank.effects) lastEnd = std::max(lastEnd, effect.endMs);
  // A last window ending at 1300 with lengthMs 1000 gives 1350 ms.
  Samples out(static_cast<std::size_t>(SampleAt(std::max(lengthMs, lastEnd + 50.0))));
  for (const Effect& effect : bank.effects) {
    // Each effect gets a buffer of its own so that its peak is set without touching the others.
    // Voice levels therefore matter only relative to each other within an effect.
    Samples sound(static_cast<std::size_t>(SampleAt(effect.endMs - effect.startMs)));
    for (const Voice& voice : effect.voices) MixAt(sound, SampleAt(voice.atMs), voice.samples);
    NormalisePeak(sound, effect.peak);
    MixAt(out, SampleAt(effect.startMs), sound);
  }
  return out;
}

}  // namespace resgen::sound
