/*
 * Renders a written score as an intro followed by a loop that repeats without a seam. ReadLine
 * fills a Score line by line, and the section checks then establish what rendering relies on, such
 * as one chord per bar. The loop's window fixes the tempo, and the intro is laid out backwards
 * from its own end at that tempo. One Arranger turns both sections into notes and hands every
 * voice to a callback, which decides how it is mixed: straight into the intro or wrapped round the
 * loop. Copying the loop after the intro and one common peak adjustment finish the sound.
 */
#include "tools/resgen/sound/music_score.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "tools/resgen/sound/score_lines.h"

namespace resgen::sound {
namespace {

enum class Part { kPad, kPiano, kBass, kDrums, kMelody };

// Shared by the level and play commands, so both accept the same names.
const std::map<std::string_view, Part>& PartNames() {
  static const std::map<std::string_view, Part> names = {
      {"pad", Part::kPad},     {"piano", Part::kPiano},   {"bass", Part::kBass},
      {"drums", Part::kDrums}, {"melody", Part::kMelody},
  };
  return names;
}

// Intervals are semitones above the root and include the root itself as 0. Equality is needed by
// CheckLastBarsEqual.
struct Chord {
  int root = 0;  // pitch class, C = 0
  std::vector<int> intervals;
  bool operator==(const Chord&) const = default;
};

// Bars and beats both count from 1, four beats to a bar, so beat runs from 1 up to but not
// including 5. The length beats may reach past the bar.
struct Note {
  int bar = 1;
  double beat = 1;
  int pitch = 60;  // MIDI note number
  double beats = 1;
  bool operator==(const Note&) const = default;
};

// Bars are numbered from 1, while chords[0] belongs to bar 1. After CheckSection succeeds there
// are exactly as many chords as bars, and at least one.
struct Section {
  bool given = false;
  double startMs = 0;
  double endMs = 0;
  int bars = 0;
  std::vector<Chord> chords;
  std::map<Part, std::pair<int, int>> plays;  // first and last bar of each part
  std::vector<Note> melody;
};

struct Score {
  Section intro;
  Section loop;
  std::map<Part, double> levels;
  double peak = 0.7;
};

// Strips the letter and accidental it reads from the front of text, leaving the rest for the
// caller; on failure text is untouched. "F#5" gives 5 + 1 = 6 and leaves "5".
std::optional<int> ParsePitchClass(std::string_view& text) {
  static const int kLetters[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (text.empty() || text[0] < 'A' || text[0] > 'G') return std::nullopt;
  int pitch = kLetters[text[0] - 'A'];
  text.remove_prefix(1);
  if (!text.empty() && (text[0] == '#' || text[0] == 'b')) {
    pitch += text[0] == '#' ? 1 : -1;
    text.remove_prefix(1);
  }
  // Adding 12 first keeps the remainder from going negative: Cb is -1 and becomes 11, B# is 12 and
  // becomes 0.
  return (pitch + 12) % 12;
}

std::optional<Chord> ParseChord(std::string_view text) {
  static const std::map<std::string_view, std::vector<int>> kQualities = {
      {"maj7", {0, 4, 7, 11}}, {"maj9", {0, 4, 7, 11, 14}}, {"m7", {0, 3, 7, 10}},
      {"m9", {0, 3, 7, 10, 14}}, {"7", {0, 4, 7, 10}},       {"9", {0, 4, 7, 10, 14}},
      {"13", {0, 4, 10, 14, 21}}, {"6", {0, 4, 7, 9}},       {"m6", {0, 3, 7, 9}},
  };
  // Must run before the lookup, which expects the root to be gone: "F#m7" gives root 6 and looks
  // up "m7". A bare "C" leaves an empty quality and is refused.
  const std::optional<int> root = ParsePitchClass(text);
  const auto quality = kQualities.find(text);
  if (!root || quality == kQualities.end()) return std::nullopt;
  return Chord{*root, quality->second};
}

// "F#5" -> 78.
std::optional<int> ParseNote(std::string_view text) {
  const std::optional<int> pitchClass = ParsePitchClass(text);
  const std::optional<double> octave = ParseNumber(text);
  if (!pitchClass || !octave || *octave < 0 || *octave > 8) return std::nullopt;
  // C4 comes out as 12 * 5 + 0 = 60 and A4 as 69, the note Frequency tunes to 440.
  return 12 * (static_cast<int>(*octave) + 1) + *pitchClass;
}

// "2:2.5:A4:1.5" becomes bar 2, beat 2.5, pitch 69, 1.5 beats long. The bar is not range-checked
// here, since the section's bar count is not at hand; CheckSection does that.
std::optional<Note> ParseMelodyNote(std::string_view text) {
  std::vector<std::string_view> fields;
  // Running while pos <= size keeps an empty field after a trailing colon; the last field sets pos
  // to size + 1, which ends the loop.
  for (std::size_t pos = 0; pos <= text.size();) {
    const std::size_t colon = std::min(text.find(':', pos), text.size());
    fields.push_back(text.substr(pos, colon - pos));
    pos = colon + 1;
  }
  if (fields.size() != 4) return std::nullopt;
  const std::optional<double> bar = ParseNumber(fields[0]);
  const std::optional<double> beat = ParseNumber(fields[1]);
  const std::optional<int> pitch = ParseNote(fields[2]);
  const std::optional<double> beats = ParseNumber(fields[3]);
  if (!bar || !beat || !pitch || !beats || *beat < 1 || *beat >= 5 || *beats <= 0) return std::nullopt;
  return Note{static_cast<int>(*bar), *beat, *pitch, *beats};
}

// Equal temperament: 12 semitones double the frequency, so 69 gives 440 and 81 gives 880.
double Frequency(int pitch) { return 440.0 * std::pow(2.0, (pitch - 69) / 12.0); }

// The chord's tones other than the root, each placed in the octave from low up.
std::vector<int> Voicing(const Chord& chord, int low) {
  std::vector<int> pitches;
  for (const int interval : chord.intervals) {
    if (interval == 0) continue;
    const int pitchClass = (chord.root + interval) % 12;
    // In C++ the remainder of a negative number is negative, hence the second + 12 and % 12. For
    // Cmaj7 with low 57 the classes 4, 7 and 11 land on 64, 67 and 59, within low to low + 11.
    pitches.push_back(low + ((pitchClass - low) % 12 + 12) % 12);
  }
  std::sort(pitches.begin(), pitches.end());
  return pitches;
}

// Off-beat eighths are swung: beat 2.5 sounds at two thirds of the beat.
double Swung(double beat) {
  const double fraction = beat - std::floor(beat);
  // Only an exact half beat is moved; 2.25 or 2.75 stays where it is written.
  return std::fabs(fraction - 0.5) < 1e-9 ? std::floor(beat) + 2.0 / 3.0 : beat;
}

Section* SectionNamed(Score& score, std::string_view name) {
  if (name == "intro") return &score.intro;
  if (name == "loop") return &score.loop;
  return nullptr;
}

bool ReadLevels(const ScoreLine& line, Score& score, std::string& error) {
  std::map<std::string, double, std::less<>> values;
  if (!ParseKeyValues(line.words, 1, values, error)) return false;
  for (const auto& [name, value] : values) {
    const auto part = PartNames().find(name);
    if (part == PartNames().end()) {
      error = "unknown part \"" + name + "\"";
      return false;
    }
    // A later level line replaces just the parts it names. Parts without a level fall back to the
    // default in Arranger::Level.
    score.levels[part->second] = value;
  }
  return true;
}

bool ReadPeak(const ScoreLine& line, Score& score, std::string& error) {
  const std::optional<double> peak = line.words.size() == 2 ? ParseNumber(line.words[1]) : std::nullopt;
  if (!peak || *peak <= 0 || *peak > 1) {
    error = "expected: peak <level in (0, 1]>";
    return false;
  }
  score.peak = *peak;
  return true;
}

bool ReadSection(const ScoreLine& line, Section& section, std::string& error) {
  const std::optional<double> start = line.words.size() == 5 ? ParseNumber(line.words[2]) : std::nullopt;
  const std::optional<double> end = line.words.size() == 5 ? ParseNumber(line.words[3]) : std::nullopt;
  std::map<std::string, double, std::less<>> values;
  // The order matters: values is filled by ParseKeyValues, and contains is asked before the []
  // operator, which would insert a missing key.
  if (!start || !end || *end <= *start || !ParseKeyValues(line.words, 4, values, error) ||
      !values.contains("bars") || values["bars"] < 1) {
    error = "expected: section <name> <start ms> <end ms> bars=<n>";
    return false;
  }
  // Replaces the whole section, so its section line has to come before its chords, play and melody
  // lines; anything read earlier is dropped.
  section = Section{true, *start, *end, static_cast<int>(values["bars"]), {}, {}, {}};
  return true;
}

bool ReadPlay(const ScoreLine& line, Section& section, std::string& error) {
  const auto part = line.words.size() == 4 ? PartNames().find(line.words[2]) : PartNames().end();
  const std::string_view range = line.words.size() == 4 ? line.words[3] : "";
  const std::size_t dash = range.find('-');
  // Without a dash this reads the whole word, but last stays empty and the line is refused. "3-8"
  // gives 3 and 8.
  const std::optional<double> first = ParseNumber(range.substr(0, dash));
  const std::optional<double> last =
      dash == std::string_view::npos ? std::nullopt : ParseNumber(range.substr(dash + 1));
  const double from = first.value_or(0);
  const double to = last.value_or(0);
  if (part == PartNames().end() || !first || !last || from < 1 || to < from) {
    error = "expected: play <section> <part> <first bar>-<last bar>";
    return false;
  }
  // One range per part and section: a second play line for the same part replaces the first. The
  // upper end is compared with the bar count in CheckSection.
  section.plays[part->second] = {static_cast<int>(from), static_cast<int>(to)};
  return true;
}

// Parses every word after the section's name onto the list; what says why a word is wrong.
template <typename Item, typename Parse>
bool ReadEach(const ScoreLine& line, Parse parse, std::vector<Item>& items, std::string_view what,
              std::string& error) {
  // Words 0 and 1 are the command and the section. Items are appended, so a long list can be
  // spread over several lines.
  for (std::size_t i = 2; i < line.words.size(); ++i) {
    const std::optional<Item> item = parse(line.words[i]);
    if (!item) {
      error = std::string(what) + " \"" + std::string(line.words[i]) + "\"";
      return false;
    }
    items.push_back(*item);
  }
  return true;
}

bool ReadLine(const ScoreLine& line, Score& score, std::string& error) {
  const std::string_view command = line.words[0];
  // Level and peak apply to the whole score and name no section, so they are handled before the
  // section lookup.
  if (command == "level") return ReadLevels(line, score, error);
  if (command == "peak") return ReadPeak(line, score, error);
  Section* section = line.words.size() >= 2 ? SectionNamed(score, line.words[1]) : nullptr;
  if (!section) {
    error = "expected a command and the section intro or loop";
    return false;
  }
  if (command == "section") return ReadSection(line, *section, error);
  if (command == "play") return ReadPlay(line, *section, error);
  if (command == "chords") return ReadEach(line, ParseChord, section->chords, "unknown chord", error);
  if (command == "melody") {
    return ReadEach(line, ParseMelodyNote, section->melody, "expected <bar>:<beat>:<note>:<beats>, found", error);
  }
  error = "unknown command \"" + std::string(command) + "\"";
  return false;
}

// The result is read off error, which therefore has to be empty on entry.
bool CheckSection(const Section& section, std::string_view name, std::string& error) {
  const std::string prefix = "section " + std::string(name) + ": ";
  if (!section.given) error = prefix + "missing";
  else if (static_cast<int>(section.chords.size()) != section.bars) error = prefix + "needs one chord per bar";
  for (const auto& [part, bars] : section.plays) {
    if (bars.second > section.bars) error = prefix + "a part plays past the last bar";
  }
  for (const Note& note : section.melody) {
    if (note.bar < 1 || note.bar > section.bars) error = prefix + "a melody note outside the bars";
  }
  return error.empty();
}

// The loop follows the intro as it follows itself only when both end on the same bar.
bool CheckLastBarsEqual(const Score& score, std::string& error) {
  const auto lastBar = [](const Section& section) {
    std::vector<Note> notes;
    for (const Note& note : section.melody) {
      // The bar is rewritten as 1 so that bar 4 of the intro can equal bar 8 of the loop. Notes
      // compare in the order written, with exact beats.
      if (note.bar == section.bars) notes.push_back({1, note.beat, note.pitch, note.beats});
    }
    std::vector<Part> parts;
    for (const auto& [part, bars] : section.plays) {
      // Only whether a part sounds in the last bar counts, not where it entered.
      if (bars.first <= section.bars && bars.second == section.bars) parts.push_back(part);
    }
    return std::tuple(section.chords.back(), notes, parts);
  };
  if (lastBar(score.intro) != lastBar(score.loop)) {
    error = "the intro's last bar must be the loop's last bar";
    return false;
  }
  return true;
}

// Renders one section's notes; place puts a voice at a sample position (not yet rounded)
// counted from the section's first bar.
class Arranger {
 public:
  // Keeps a reference, so the score must outlive the arranger. The bar length may be fractional;
  // positions stay unrounded until place, so errors do not add up from bar to bar.
  Arranger(const Score& score, double barSamples) : score_(score), bar_(barSamples) {}

  // after: the chord that follows the section's last bar.
  template <typename Place>
  void Arrange(const Section& section, const Chord& after, Place place) const {
    for (int bar = 1; bar <= section.bars; ++bar) {
      const Chord& chord = section.chords[static_cast<std::size_t>(bar - 1)];
      // Bar b uses chords[b - 1], so chords[b] is the one after it; past the last bar the caller's
      // chord steps in.
      const Chord& next = bar == section.bars ? after : section.chords[static_cast<std::size_t>(bar)];
      if (Plays(section, Part::kPad, bar)) Pad(chord, bar, place);
      if (Plays(section, Part::kPiano, bar)) Piano(chord, bar, place);
      if (Plays(section, Part::kBass, bar)) Bass(chord, next, bar, place);
      if (Plays(section, Part::kDrums, bar)) Drums(bar, place);
    }
    // Melody notes carry their own bars, so no play range is consulted. The extra 250 ms lets a
    // note ring beyond its written length.
    for (const Note& note : section.melody) {
      Tone tone{Wave::kVibes, Frequency(note.pitch), 0, Level(Part::kMelody),
                {4, 900, BeatsMs(note.beats) + 250, 150}};
      place(At(note.bar, Swung(note.beat)), Render(tone));
    }
  }

 private:
  // Both ends of the range are included, and a part without a play line is silent.
  static bool Plays(const Section& section, Part part, int bar) {
    const auto found = section.plays.find(part);
    return found != section.plays.end() && bar >= found->second.first && bar <= found->second.second;
  }
  double Level(Part part) const {
    const auto found = score_.levels.find(part);
    return found == score_.levels.end() ? 0.2 : found->second;
  }
  // Converts by way of samples: with a bar of two seconds, one beat is 500 ms.
  double BeatsMs(double beats) const { return beats * bar_ / 4.0 * 1000.0 / kSampleRate; }
  // Bar 1 beat 1 is position 0, and bar 2 beat 3 is one and a half bars in.
  double At(int bar, double beat) const { return (bar - 1) * bar_ + (beat - 1.0) * bar_ / 4.0; }

  template <typename Place>
  void Pad(const Chord& chord, int bar, Place place) const {
    for (const int pitch : Voicing(chord, 57)) {
      // Each pitch sounds twice, the second copy 0.3 percent sharp, so the pair beats slowly: 220
      // against 220.66 Hz is about two beats in three seconds.
      for (const double detune : {1.0, 1.003}) {
        Tone tone{Wave::kTriangle, Frequency(pitch) * detune, 0, Level(Part::kPad),
                  {350, 0, BeatsMs(4.4), 800}};
        place(At(bar, 1), Render(tone));
      }
    }
  }

  template <typename Place>
  void Piano(const Chord& chord, int bar, Place place) const {
    // The second stroke is written at 2.5 and swung below to two thirds of the way through beat 2.
    for (const auto& [beat, beats] : {std::pair{1.0, 1.4}, std::pair{2.5, 1.2}}) {
      for (const int pitch : Voicing(chord, 60)) {
        Tone tone{Wave::kElectricPiano, Frequency(pitch), 0, Level(Part::kPiano),
                  {3, 600, BeatsMs(beats), 80}};
        place(At(bar, Swung(beat)), Render(tone));
      }
    }
  }

  // Root on one, fifth on three and a step from below into the next chord on four.
  template <typename Place>
  void Bass(const Chord& chord, const Chord& next, int bar, Place place) const {
    // Counting from D keeps every root within one octave: D gives 38, G gives 43, C gives 48.
    const int root = 38 + (chord.root - 2 + 12) % 12;  // D2 .. C#3
    const int nextRoot = 38 + (next.root - 2 + 12) % 12;
    struct Step {
      double beat;
      int pitch;
      double beats;
    };
    // From D to G this plays 38, 45 and then 42, a semitone below the coming 43.
    for (const Step& step : {Step{1, root, 1.8}, Step{3, root + 7, 0.9}, Step{4, nextRoot - 1, 0.9}}) {
      Tone tone{Wave::kTriangle, Frequency(step.pitch), 0, Level(Part::kBass),
                {6, 700, BeatsMs(step.beats), 60}};
      place(At(bar, step.beat), Render(tone));
    }
  }

  // A soft kick on one and three, brushes on two and four, a light tick on every swung
  // eighth. Each hit's noise depends only on its place in the bar, so equal bars sound
  // the same wherever they stand.
  template <typename Place>
  void Drums(int bar, Place place) const {
    const double level = Level(Part::kDrums);
    for (const double beat : {1.0, 3.0}) {
      Tone kick{Wave::kSine, 110, 45, 2.2 * level, {2, 90, 180, 40}};
      place(At(bar, beat), Render(kick));
    }
    for (const double beat : {2.0, 4.0}) {
      // The seeds come out as 102 and 104 here and 200 to 207 for the ticks, so no two noise hits
      // in a bar share one.
      NoiseBurst brush{2500, 1800, 0.5, 1.6 * level, static_cast<std::uint32_t>(100 + beat),
                       {6, 80, 220, 60}};
      place(At(bar, beat), Render(brush));
    }
    for (int eighth = 0; eighth < 8; ++eighth) {
      const double beat = Swung(1.0 + eighth * 0.5);
      // Odd eighths are the off-beats, played at 0.6 of the level of those on the beat.
      NoiseBurst tick{7500, 0, 0.9, (eighth % 2 ? 0.6 : 1.0) * level,
                      static_cast<std::uint32_t>(200 + eighth), {1, 30, 90, 30}};
      place(At(bar, beat), Render(tick));
    }
  }

  const Score& score_;
  double bar_;  // samples per bar
};

}  // namespace

MusicRender RenderMusic(std::string_view text, double lengthMs) {
  MusicRender result;
  Score score;
  for (const ScoreLine& line : SplitScoreLines(text)) {
    std::string error;
    if (!ReadLine(line, score, error)) {
      result.error = LinePrefix(line) + error;
      return result;
    }
  }
  // CheckLastBarsEqual takes the last chord of both sections, so it may run only after
  // CheckSection has shown that there is one.
  if (!CheckSection(score.intro, "intro", result.error) || !CheckSection(score.loop, "loop", result.error) ||
      !CheckLastBarsEqual(score, result.error)) {
    return result;
  }
  // The intro's bars end where the player leaves the intro's window and the loop's bars
  // fill the loop's window, both at one tempo.
  const std::int64_t introEnd = SampleAt(score.intro.endMs);
  const std::int64_t loopStart = SampleAt(score.loop.startMs);
  const std::int64_t loopEnd = SampleAt(score.loop.endMs);
  const double bar = static_cast<double>(loopEnd - loopStart) / score.loop.bars;
  // Where bar 1 of the intro falls, ideally 0. With 88200 samples per bar, 4 bars and an end at
  // 352000 it is -800, well within the eighth of a bar (11025) allowed below.
  const double introStart = static_cast<double>(introEnd) - bar * score.intro.bars;
  if (score.intro.startMs != 0 || std::fabs(introStart) > bar / 8 || introEnd > loopStart) {
    result.error = "the intro's bars must fill its window at the loop's tempo";
    return result;
  }
  const Arranger arranger(score, bar);
  const Chord& loopFirst = score.loop.chords.front();
  Samples intro(static_cast<std::size_t>(introEnd));
  // Both sections lead into the loop's first chord, so the bass steps towards the same note at the
  // end of each.
  arranger.Arrange(score.intro, loopFirst, [&](double at, const Samples& voice) {
    MixAt(intro, std::llround(introStart + at), voice);
  });
  Samples loop(static_cast<std::size_t>(loopEnd - loopStart));
  arranger.Arrange(score.loop, loopFirst, [&](double at, const Samples& voice) {
    // Notes ringing past the loop's end are carried round to its start. After the intro they also
    // stand in for the ringing of its own last bar, which is why the last bars must match.
    MixWrapped(loop, std::llround(at), voice);
  });
  // After the intro's window the sound is the loop round and round. The few samples
  // between the two windows are never played; holding the loop's end, they give the
  // encoder the loop's start in its own context.
  const auto period = static_cast<std::int64_t>(loop.size());
  // Never shorter than loopEnd, so the loop is present in full at least once.
  const std::int64_t total = std::max(SampleAt(lengthMs), loopEnd);
  result.samples = std::move(intro);
  result.samples.reserve(static_cast<std::size_t>(total));
  for (std::int64_t i = introEnd; i < total; ++i) {
    // In the gap before loopStart the difference is negative, and the second step brings it into
    // range: -2 with a period of 400 gives 398.
    result.samples.push_back(loop[static_cast<std::size_t>(((i - loopStart) % period + period) % period)]);
  }
  // Done once over the finished sound, so intro and loop keep the same gain and no level step
  // appears where they join.
  NormalisePeak(result.samples, score.peak);
  return result;
}

}  // namespace resgen::sound
