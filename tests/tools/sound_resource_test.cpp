// The sounds linked into the program, decoded with Tremor as the game decodes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/resources.h"
#include "tests/tools/decoded_sound.h"
#include "tests/tools/sound_windows.h"

namespace {

// Both limits are absolute 16-bit sample values. A window has to reach kAudible somewhere and stay
// within kNearSilence at its two edges.
constexpr int kNearSilence = 330;  // 1 % of full scale
constexpr int kAudible = 3300;     // 10 % of full scale

// The static local is decoded on the first call and then shared by the tests of this program,
// which only read it.
const DecodedSound& EffectBank() {
  static const DecodedSound bank = DecodeOggVorbis(platform::FindResource("SOUND", 143));
  return bank;
}

const DecodedSound& Music() {
  static const DecodedSound music = DecodeOggVorbis(platform::FindResource("SOUND", 124));
  return music;
}

// Covers [first, last) without checking the indices, so callers must keep the range inside the
// samples. The value is widened to int first, so -32768 counts as 32768. An empty range gives 0.
int Peak(const DecodedSound& sound, std::int64_t first, std::int64_t last) {
  int peak = 0;
  for (std::int64_t i = first; i < last; ++i) peak = std::max(peak, std::abs(int{sound.samples[static_cast<std::size_t>(i)]}));
  return peak;
}

// Both samples of a pair lie inside [first, last), so n samples give n - 1 steps and fewer than
// two give 0.
int LargestStep(const DecodedSound& sound, std::int64_t first, std::int64_t last) {
  int largest = 0;
  for (std::int64_t i = first; i + 1 < last; ++i) {
    largest = std::max(largest, std::abs(sound.samples[static_cast<std::size_t>(i + 1)] -
                                         sound.samples[static_cast<std::size_t>(i)]));
  }
  return largest;
}

TEST(EffectBank, DecodesToMonoAt44100AndReachesPastTheLastWindow) {
  const DecodedSound& bank = EffectBank();
  ASSERT_EQ(bank.channels, 1);
  ASSERT_EQ(bank.rate, 44100);
  int lastEnd = 0;
  // The table is not sorted by time, so the latest end has to be searched for. It is 5757 ms, the
  // end of toolbar.
  for (const SoundWindow& window : EffectWindows()) lastEnd = std::max(lastEnd, window.endMs);
  EXPECT_GE(static_cast<std::int64_t>(bank.samples.size()), SampleAtMs(44100, lastEnd));
}

TEST(EffectBank, EachWindowHoldsSoundAndStartsAndEndsNearSilence) {
  const DecodedSound& bank = EffectBank();
  ASSERT_EQ(bank.rate, 44100);
  // Ten milliseconds are 441 samples at 44100 Hz.
  const std::int64_t edge = SampleAtMs(bank.rate, 10);
  for (const SoundWindow& window : EffectWindows()) {
    SCOPED_TRACE(window.name);
    const std::int64_t first = SampleAtMs(bank.rate, window.startMs);
    const std::int64_t last = SampleAtMs(bank.rate, window.endMs);
    // Peak indexes unchecked, so a bank that is too short must end the test here.
    ASSERT_LE(last, static_cast<std::int64_t>(bank.samples.size()));
    EXPECT_GE(Peak(bank, first, last), kAudible);
    EXPECT_LE(Peak(bank, first, first + edge), kNearSilence);
    EXPECT_LE(Peak(bank, last - edge, last), kNearSilence);
  }
  // No window plays the stretch between the pop-up and the key press.
  EXPECT_LE(Peak(bank, SampleAtMs(bank.rate, 4892), SampleAtMs(bank.rate, 5493)), kNearSilence);
}

TEST(Music, DecodesToMonoAt44100AndLastsAtLeast36Seconds) {
  const DecodedSound& music = Music();
  ASSERT_EQ(music.channels, 1);
  ASSERT_EQ(music.rate, 44100);
  // The loop window ends at 35999 ms, so 36 seconds of samples cover it to its end.
  EXPECT_GE(static_cast<std::int64_t>(music.samples.size()), SampleAtMs(44100, 36000));
  EXPECT_GE(Peak(music, 0, SampleAtMs(44100, kIntroWindow.endMs)), kAudible);
}

// Where one window's end is followed by a window's start, the join must step no more
// than the sound already does around it.
TEST(Music, IntroAndLoopJoinWithoutAStep) {
  const DecodedSound& music = Music();
  ASSERT_EQ(music.rate, 44100);
  const std::int64_t loopStart = SampleAtMs(music.rate, kLoopWindow.startMs);
  struct Seam {
    const char* name;
    std::int64_t lastPlayed;  // the last sample before the join
  };
  // Window ends are exclusive, hence the - 1. Both seams lead to the same loopStart.
  for (const Seam& seam : {Seam{"intro into loop", SampleAtMs(music.rate, kIntroWindow.endMs) - 1},
                           Seam{"loop into itself", SampleAtMs(music.rate, kLoopWindow.endMs) - 1}}) {
    SCOPED_TRACE(seam.name);
    ASSERT_LT(loopStart + 64, static_cast<std::int64_t>(music.samples.size()));
    // Looks at the 64 steps up to the last played sample and at the first 64 samples of the loop,
    // and keeps the larger step. The join itself is in neither range, so it cannot raise its own
    // limit.
    const int around = std::max(LargestStep(music, seam.lastPlayed - 64, seam.lastPlayed + 1),
                                LargestStep(music, loopStart, loopStart + 64));
    const int join = std::abs(music.samples[static_cast<std::size_t>(loopStart)] -
                              music.samples[static_cast<std::size_t>(seam.lastPlayed)]);
    // If the steps around the join reach 100, a join of up to 216 passes. The 16 leaves room in
    // quiet passages, where Vorbis, being lossy, may still shift samples a little.
    EXPECT_LE(join, 2 * around + 16);
  }
}

}  // namespace
