// The sound generator: its sources, its checks and its output.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/tools/sound_windows.h"
#include "tools/resgen/sound/effect_bank.h"
#include "tools/resgen/sound/music_score.h"
#include "tools/resgen/sound/sound_resources.h"

namespace {

using resgen::sound::SampleAt;

// Binary mode keeps line endings as they are on disk, which the byte comparison with the built
// files needs. A file that cannot be opened gives an empty string, not an error, so a wrong path
// shows up only in the checks made on the contents.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Source(const char* name) { return ReadFile(std::string(POKER_SOURCE_DIR) + "/resources/sounds/" + name); }

// The build ran the generator once; running it again must give the same bytes.
TEST(SoundGeneration, SameSourcesGiveTheSameBytesAsTheBuild) {
  // The error is asserted empty before any bytes are compared, so a broken source is reported by
  // its message and not as two differing byte arrays.
  const resgen::sound::EncodedSounds sounds = resgen::sound::MakeSounds(Source("effects.txt"), Source("music.txt"));
  ASSERT_EQ(sounds.error, "");
  // Copies the file's chars into unsigned bytes, the element type the comparisons below use. The
  // ids 143 and 124 are the ones under which the linked effect bank and music are looked up as
  // "SOUND" resources.
  const auto built = [](int id) {
    const std::string bytes = ReadFile(std::string(POKER_RESOURCE_DIR) + "/SOUND-" + std::to_string(id) + ".ogg");
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
  };
  // Equality down to the byte holds only while the generator is deterministic. A time stamp or a
  // random stream serial number in the Ogg output would fail here even if the sound were the same.
  EXPECT_EQ(sounds.effectBank, built(143));
  EXPECT_EQ(sounds.music, built(124));
}

TEST(EffectBankSource, HoldsEveryEffectAtTheWindowTheGamePlays) {
  const resgen::sound::EffectBank bank = resgen::sound::ParseEffectBank(Source("effects.txt"));
  ASSERT_EQ(bank.error, "");
  // The ten window names differ from each other, so equal sizes plus finding each name below also
  // rule out extra and duplicate effects in the source.
  ASSERT_EQ(bank.effects.size(), EffectWindows().size());
  for (const SoundWindow& window : EffectWindows()) {
    SCOPED_TRACE(window.name);
    // The lookup goes by name because the window table is not in time order: chips, its first
    // entry, starts at 1495 ms. The source may therefore list its effects in another order.
    const auto effect = std::find_if(bank.effects.begin(), bank.effects.end(),
                                     [&](const resgen::sound::Effect& e) { return e.name == window.name; });
    // This must stop the test, since the next lines dereference the iterator.
    ASSERT_NE(effect, bank.effects.end());
    EXPECT_EQ(effect->startMs, window.startMs);
    EXPECT_EQ(effect->endMs, window.endMs);
  }
}

TEST(EffectBankSource, RefusesWhatWouldLeakOutOfAWindowOrIsMistyped) {
  // Each error is a fragment looked for inside the full message. In the first row the voice runs
  // from 10 to 60 ms in a window of 0 to 200, and in the second from 30 to 190. Both are refused
  // although they fit by plain arithmetic, so a voice has to keep some distance from both edges of
  // its window.
  const struct {
    const char* source;
    const char* error;
  } cases[] = {
      {"effect a 0 200\n  sine at=10 length=50\n", "line 2: the voice must lie inside its window"},
      {"effect a 0 200\n  sine at=30 length=160\n", "line 2: the voice must lie inside its window"},
      {"effect a 0 200\n  sine at=30\neffect b 150 400\n  sine at=30\n", "windows of a and b overlap"},
      {"effect a 0 200\n  organ at=30\n", "unknown voice \"organ\""},
      {"effect a 0 200\n  sine at=30 pitch=3\n", "unknown setting \"pitch\""},
      {"effect a 0 200\n  sine at=30 freq=\n", "expected key=number"},
      {"  sine at=30\n", "a voice before the first effect"},
      {"effect a 0 200\n", "effect a has no voice"},
      {"effect a 0 200 peak=2\n", "peak must lie in (0, 1]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    // A source that is wrongly accepted leaves the error empty, so the fragment is not found and
    // the row fails.
    EXPECT_NE(resgen::sound::ParseEffectBank(c.source).error.find(c.error), std::string::npos)
        << resgen::sound::ParseEffectBank(c.source).error;
  }
}

// A score of one bar each whose long tune note rings past the loop's end.
std::string RingingScore(const std::string& introLastBar) {
  // A tune note reads bar:beat:note:beats, so 1:4:A5:2 starts on beat 4 of bar 1 and lasts two
  // beats. Only the intro's chord varies: "A7" matches the loop's chord and is accepted, while
  // another chord breaks the rule that both sections end on the same bar.
  return "section intro 0 1999 bars=1\n"
         "section loop 2000 3999 bars=1\n"
         "chords intro " + introLastBar + "\nchords loop A7\n"
         "melody intro 1:4:A5:2\nmelody loop 1:4:A5:2\n";
}

// The notes ringing past the loop's end must sound at its start, and the intro, ending on
// the same bar, must run into the loop as the loop runs into itself.
TEST(MusicScore, NotesRingingPastTheLoopsEndComeRoundToItsStart) {
  const resgen::sound::MusicRender music = resgen::sound::RenderMusic(RingingScore("A7"), 4500);
  ASSERT_EQ(music.error, "");
  const std::int64_t loopStart = SampleAt(2000);
  const std::int64_t loopEnd = SampleAt(3999);
  const std::int64_t introEnd = SampleAt(1999);
  // The accessor below does not check its index, so the length is asserted first.
  ASSERT_GT(static_cast<std::int64_t>(music.samples.size()), loopEnd + 100);
  const auto at = [&](std::int64_t i) { return music.samples[static_cast<std::size_t>(i)]; };
  EXPECT_GT(std::fabs(at(loopStart + 10)), 0.001f);  // the tail is there
  // A window's end is exclusive, so the last sample played is the one before it. Both the intro
  // and the loop continue at loopStart, which is why one start is checked against two ends.
  for (const std::int64_t lastPlayed : {loopEnd - 1, introEnd - 1}) {
    SCOPED_TRACE(lastPlayed);
    // The join continues the sound: its step is no larger than the steps beside it.
    float around = 0;
    // Takes the largest of the 20 steps that lead up to and include lastPlayed.
    for (std::int64_t i = lastPlayed - 20; i < lastPlayed; ++i) around = std::max(around, std::fabs(at(i + 1) - at(i)));
    // With steps of up to 0.02 before the join, a jump of up to 0.0301 passes. The small constant
    // keeps the limit above zero where the sound is almost flat.
    EXPECT_LE(std::fabs(at(loopStart) - at(lastPlayed)), 1.5f * around + 1e-4f);
  }
}

TEST(MusicScore, RefusesScoresThatCannotJoinOrAreMistyped) {
  // The scores are std::string because several rows are built from RingingScore. Those rows start
  // from a score that is otherwise accepted and spoil one thing, such as a note H4, which is no
  // note name here.
  const struct {
    std::string score;
    const char* error;
  } cases[] = {
      {RingingScore("D7"), "the intro's last bar must be the loop's last bar"},
      {RingingScore("Xmaj7"), "unknown chord \"Xmaj7\""},
      {"section intro 0 1000 bars=1\nsection loop 2000 3999 bars=1\nchords intro A7\nchords loop A7\n",
       "the intro's bars must fill its window"},
      {"section intro 0 1999 bars=2\nsection loop 2000 3999 bars=1\nchords intro A7\nchords loop A7\n",
       "needs one chord per bar"},
      {"section intro 0 1999 bars=1\nchords intro A7\n", "section loop: missing"},
      {RingingScore("A7") + "melody loop 1:1:H4:1\n", "expected <bar>:<beat>:<note>:<beats>"},
      {RingingScore("A7") + "play loop harp 1-1\n", "expected: play"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.score);
    const std::string error = resgen::sound::RenderMusic(c.score, 4500).error;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

}  // namespace
