/*
 * Plays a numbered ramp through BackgroundMusic and pulls the result from the manual output, where
 * the value of a sample tells which part of the file is heard. Segments are given in milliseconds,
 * and music plays on its own thread, so the tests first listen for some sound before they stop or
 * fade it. Fades are measured on the virtual clock when the caller waits for them, and on the real
 * one when they run in the background. Two tests need no sound at all: one watches processor time,
 * the other the choice of the next segment.
 */
#include "framework/audio/background_music.h"

#include <gtest/gtest.h>
#include <time.h>

#include <chrono>
#include <set>
#include <thread>

#include "platform/clock.h"
#include "platform/registry.h"
#include "tests/framework/audio/audio_test_support.h"

namespace {

using namespace framework;
using audio_test::Bytes;
using audio_test::Ramp;

using Samples = std::vector<std::int16_t>;

// Takes from up to but not including to; to must not be beyond the end of the samples.
Samples Part(const Samples& all, std::size_t from, std::size_t to) {
  return {all.begin() + static_cast<std::ptrdiff_t>(from),
          all.begin() + static_cast<std::ptrdiff_t>(to)};
}

void SetMute(std::uint32_t value) {
  platform::RegKey key = 0;
  platform::RegCreateKeyEx(platform::HKEY_CURRENT_USER, u"\\ControlPanel\\Volume", &key);
  platform::RegSetDword(key, u"Mute", value);
  platform::RegCloseKey(key);
}

// Counts the processor time of all threads of the process. A sleeping thread adds nothing, so a
// music thread that spins shows up here.
double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

class BackgroundMusicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // 44100 mono frames at 44100 Hz make a sound of one second.
    ramp_ = folder_.Write(
        "music.wav", audio_test::WavImage(platform::MakePcmFormat(1, 44100), Bytes(Ramp(44100))));
  }

  Samples Listen(std::size_t n) { return output_.PumpSound(n, 64); }

  // The music objects are locals of the tests, so they are gone before these members. The members
  // then go in reverse order, the registry last.
  audio_test::TempRegistry registry_;
  audio_test::ManualOutput output_;
  audio_test::DeviceFolder folder_;
  std::u16string ramp_;
};

TEST_F(BackgroundMusicTest, TheIntroPlaysOnceThenTheSecondSegmentOverAndOver) {
  BackgroundMusic music;
  ASSERT_TRUE(music.LoadFile(ramp_, SOUND_TYPE_WAV));
  music.AppendSegment(20, 40);
  // Added second but placed in front, which makes it the intro and moves the 20 to 40 ms segment
  // to second place.
  music.InsertSegmentFront(0, 20);
  ASSERT_TRUE(music.StartMusic());
  EXPECT_FALSE(music.IsStopped());
  EXPECT_FALSE(music.LoadFile(ramp_, SOUND_TYPE_WAV));  // not while it plays

  const Samples all = Ramp(44100);
  // At 44100 Hz, 20 ms are 882 samples and 40 ms are 1764.
  const Samples intro = Part(all, 0, 882), loop = Part(all, 882, 1764);
  Samples expected = intro;
  // Four rounds of the loop check its seam as well: a sample lost or played twice there would
  // shift all that follow. A silent gap would not show, as the pump leaves silence out.
  for (int i = 0; i < 4; ++i) expected.insert(expected.end(), loop.begin(), loop.end());
  EXPECT_EQ(Listen(expected.size()), expected);

  EXPECT_TRUE(music.StopMusic(0, false));
  EXPECT_TRUE(music.IsStopped());
  EXPECT_EQ(output_.Pump(4000), Samples(4000, 0));
}

TEST_F(BackgroundMusicTest, AFadeTakesSeventeenStepsOf100ms) {
  BackgroundMusic music;
  ASSERT_TRUE(music.LoadFile(ramp_, SOUND_TYPE_WAV));
  music.AppendSegment(0, 500);
  ASSERT_TRUE(music.StartMusic());
  // Waits until sound really comes out, so that the fade meets music that is playing.
  Listen(100);

  // On the virtual clock the fade costs no real time, and the tick count tells how long it waited:
  // from 1000 to 2700.
  platform::UseVirtualClock(1000, {}, 0);
  EXPECT_TRUE(music.StopMusic(0, true));
  EXPECT_EQ(platform::GetTickCount(), 1000u + 17 * 100);
  platform::UseRealClock();
  EXPECT_TRUE(music.IsStopped());
  EXPECT_EQ(output_.Pump(4000), Samples(4000, 0));
}

// The fade that ends the main menu's music must not hold up the screen the user asked for.
TEST_F(BackgroundMusicTest, AFadeBegunInTheBackgroundLeavesTheCallerFreeAndThenStops) {
  BackgroundMusic music;
  ASSERT_TRUE(music.LoadFile(ramp_, SOUND_TYPE_WAV));
  music.AppendSegment(0, 500);
  ASSERT_TRUE(music.StartMusic());
  Listen(100);

  platform::UseVirtualClock(1000, {}, 0);
  music.BeginFadeOut();
  // Still at 1000, so the call came back without waiting for a single step.
  EXPECT_EQ(platform::GetTickCount(), 1000u);
  platform::UseRealClock();
  EXPECT_FALSE(music.IsStopped());
  const auto start = std::chrono::steady_clock::now();
  // Output is pulled while the fade runs, since the manual output delivers nothing by itself. Ten
  // seconds bound the loop in case the music never stops.
  while (!music.IsStopped() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
    Listen(441);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(music.IsStopped());
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(17 * 100));
  EXPECT_EQ(output_.Pump(4000), Samples(4000, 0));
}

TEST_F(BackgroundMusicTest, MusicDestroyedWhileItFadesCutsTheFadeShort) {
  const auto start = std::chrono::steady_clock::now();
  {
    BackgroundMusic music;
    ASSERT_TRUE(music.LoadFile(ramp_, SOUND_TYPE_WAV));
    music.AppendSegment(0, 500);
    ASSERT_TRUE(music.StartMusic());
    Listen(100);
    music.BeginFadeOut();
    music.BeginFadeOut();  // one fade at a time
  }
  // A whole fade takes 1700 ms, so staying under 1000 shows that the destructor did not wait for
  // it to end.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
  EXPECT_EQ(output_.Pump(4000), Samples(4000, 0));
}

TEST_F(BackgroundMusicTest, StoppingMusicThatNeverStartedReturnsAtOnce) {
  BackgroundMusic music;
  EXPECT_TRUE(music.IsStopped());
  // Asking for a fade makes no difference when nothing plays: the call still succeeds.
  EXPECT_TRUE(music.StopMusic(0, true));
  EXPECT_FALSE(music.LoadFile(ramp_, 3));
}

TEST_F(BackgroundMusicTest, WithProgramSoundsOffNothingStarts) {
  // Despite the name of the value, 0 means that program sounds are off. Loading still works then;
  // it is the start that is refused.
  SetMute(0);
  BackgroundMusic music;
  ASSERT_TRUE(music.LoadFile(ramp_, SOUND_TYPE_WAV));
  music.AppendSegment(0, 100);
  EXPECT_FALSE(music.StartMusic());
  EXPECT_TRUE(music.IsStopped());
}

// A segment that cannot play must not turn the music thread into a busy loop.
TEST_F(BackgroundMusicTest, MusicThatCannotPlayWaitsInsteadOfSpinning) {
  struct Case {
    const char* what;
    bool load;
    bool device;
  };
  for (const Case& c : {Case{"no sound", false, true}, Case{"no device", true, false}}) {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string, because the setenv below may make the pointer from getenv invalid.
    const std::string saved = driver ? driver : "";
    if (!c.device) {
      platform::UseDeviceAudioOutput();
      ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    }
    {
      BackgroundMusic music;
      if (c.load) {
        ASSERT_TRUE(music.LoadFile(ramp_, SOUND_TYPE_WAV));
      }
      music.AppendSegment(0, 100);
      // The start succeeds in both cases even though nothing can be heard, so the thread is left
      // with a segment it cannot play.
      ASSERT_TRUE(music.StartMusic()) << c.what;
      const double before = ProcessCpuSeconds();
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      // A spinning thread would use close to the full 0.3 s of the sleep.
      EXPECT_LT(ProcessCpuSeconds() - before, 0.1) << c.what;
      EXPECT_TRUE(music.StopMusic(0, false));
    }
    if (!c.device) {
      ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
      platform::UseManualAudioOutput();
    }
  }
}

TEST(NextMusicSegment, TheFirstNeverComesBackOnceThereAreOthers) {
  EXPECT_EQ(NextMusicSegment(0, 1), 0u);
  EXPECT_EQ(NextMusicSegment(0, 2), 1u);
  EXPECT_EQ(NextMusicSegment(1, 2), 1u);
  for (std::size_t current = 0; current < 5; ++current) {
    std::set<std::size_t> seen;
    // The choice varies from call to call, and 500 draws are enough to see every possible one.
    // From segment 0 these are 1 to 4; from segment 2 they are 1, 3 and 4, so a segment does not
    // follow itself while there are others.
    for (int i = 0; i < 500; ++i) seen.insert(NextMusicSegment(current, 5));
    std::set<std::size_t> others{1, 2, 3, 4};
    others.erase(current);
    EXPECT_EQ(seen, others) << current;
  }
}

}  // namespace
