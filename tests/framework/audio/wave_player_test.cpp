/*
 * Plays windows of known sounds through WavePlayer and compares what reaches the output sample by
 * sample. The fixture swaps in an output that moves on when a test pumps it, while the player's
 * worker fills a ring of blocks on its own thread. A test therefore either waits for a state
 * before pumping, or pumps in small steps and strips the silence that a late worker leaves. Plays
 * that block need a second thread, one to call and one to pump or stop. The last tests cover a
 * missing device and calls from two threads at once.
 */
#include "framework/audio/wave_player.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "framework/audio/ogg_sound.h"
#include "framework/audio/wav_sound.h"
#include "platform/random.h"
#include "tests/framework/audio/audio_test_support.h"

namespace {

using namespace framework;
using audio_test::Bytes;
using audio_test::Ramp;

using Samples = std::vector<std::int16_t>;

// With four blocks the ring holds 4096 bytes, or 2048 mono frames, about 46 ms at 44,100 Hz. Tests
// rely on this: a 20 ms window fits whole and drains without pumping, while a 300 ms one needs
// pumping to be read out.
constexpr std::uint32_t kBlock = 1024;  // bytes: 512 frames
constexpr std::uint32_t kBlocks = 4;

// Frames of a window of the ramp sound, which starts at sample 1.
Samples RampWindow(std::uint32_t startMs, std::uint32_t endMs) {
  // The product is 64-bit, as 32 bits would overflow beyond about 97 seconds. The division rounds
  // down: 100 to 300 ms gives samples 4410 up to but not including 13230, so 8820 in all.
  const std::size_t from = startMs * 44100ull / 1000;
  const std::size_t to = endMs * 44100ull / 1000;
  const Samples all = Ramp(44100);
  return {all.begin() + static_cast<std::ptrdiff_t>(from),
          all.begin() + static_cast<std::ptrdiff_t>(to)};
}

Samples Concat(Samples a, const Samples& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Usable on the ramp because its windows hold no zero sample, so each zero dropped is silence from
// the output.
Samples WithoutSilence(const Samples& s) {
  Samples out;
  std::copy_if(s.begin(), s.end(), std::back_inserter(out), [](std::int16_t v) { return v != 0; });
  return out;
}

// Polls for about five seconds at 1 ms a step. The predicate is asked once more after the loop, so
// it may run again after it was true and must not consume anything.
template <typename Predicate>
bool WaitFor(Predicate done) {
  for (int i = 0; i < 5000 && !done(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return done();
}

// Draining counts as busy: the window has been read out, but its last blocks are still to be
// heard.
bool IsBusy(WavePlayer& player) {
  const std::int32_t state = player.GetState();
  return state == WAVE_PLAYING || state == WAVE_DRAINING;
}

// Members are destroyed in reverse order, so player_ goes first, while the sound it may still be
// reading and the output it plays to exist. Keep it declared last.
class WavePlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ramp_.LoadFile(folder_.Write(
        "ramp.wav", audio_test::WavImage(platform::MakePcmFormat(1, 44100), Bytes(Ramp(44100))))));
  }

  // Pumps until the player has played everything it was given.
  Samples PlayOut() {
    Samples played;
    // The limit turns a player that never finishes into a failed expectation instead of a hang.
    // Chunks pumped before the worker has queued are silent, which is why callers strip zeros from
    // the result.
    for (int i = 0; i < 20000 && IsBusy(player_); ++i) {
      const Samples chunk = output_.Pump(256);
      played.insert(played.end(), chunk.begin(), chunk.end());
      std::this_thread::yield();
    }
    EXPECT_FALSE(IsBusy(player_));
    return played;
  }

  // A sample at a time: the worker may not have queued yet.
  Samples PumpSound(std::size_t n) { return output_.PumpSound(n, 1); }

  audio_test::ManualOutput output_;
  audio_test::DeviceFolder folder_;
  WavSound ramp_;
  WavePlayer player_{kBlock, kBlocks};
};

TEST_F(WavePlayerTest, AWindowPlaysThroughAndEndsDone) {
  EXPECT_EQ(player_.GetState(), WAVE_CLOSED);
  // 8820 samples are more than four times the ring, so the worker has to refill blocks while
  // PlayOut pumps.
  ASSERT_TRUE(player_.PlaySound(&ramp_, 0, 100, 300));
  EXPECT_TRUE(IsBusy(player_));
  EXPECT_EQ(WithoutSilence(PlayOut()), RampWindow(100, 300));
  EXPECT_EQ(player_.GetState(), WAVE_DONE);
}

TEST_F(WavePlayerTest, BusyRefusalsLeaveTheCurrentSoundPlaying) {
  // A window of 0 to 0 means the whole sound, here one second.
  ASSERT_TRUE(player_.PlaySound(&ramp_, 0, 0, 0));
  ASSERT_EQ(player_.GetState(), WAVE_PLAYING);  // nothing pumped: the ring fills and waits
  EXPECT_FALSE(player_.PlaySound(&ramp_, PLAY_ONLY_IF_IDLE, 500, 600));
  EXPECT_FALSE(player_.PlaySound(&ramp_, PLAY_SKIP_IF_BUSY | PLAY_QUEUE, 500, 600));
  // A missing sound is refused before the current one is touched, even though no flag protects it.
  EXPECT_FALSE(player_.PlaySound(nullptr, 0, 0, 0));
  EXPECT_EQ(player_.GetState(), WAVE_PLAYING);
  EXPECT_EQ(PumpSound(3), (Samples{1, 2, 3}));
}

TEST_F(WavePlayerTest, APlayWithoutFlagsReplacesTheCurrentSound) {
  ASSERT_TRUE(player_.PlaySound(&ramp_, 0, 0, 0));
  // PLAY_SKIP_IF_BUSY alone does not refuse; in the test above it did so together with PLAY_QUEUE.
  // Nothing was pumped in between, so no sample of the first sound may come out.
  ASSERT_TRUE(player_.PlaySound(&ramp_, PLAY_SKIP_IF_BUSY, 500, 540));
  EXPECT_EQ(WithoutSilence(PlayOut()), RampWindow(500, 540));
}

TEST_F(WavePlayerTest, AQueuedWindowFollowsTheBlocksStillPlayingWithoutAGap) {
  ASSERT_TRUE(player_.PlaySound(&ramp_, 0, 0, 20));
  // 20 ms is 882 samples, or 1764 bytes: one full block and one of 740 bytes. Both fit the ring,
  // so the state reaches draining with nothing pumped.
  ASSERT_TRUE(WaitFor([&] { return player_.GetState() == WAVE_DRAINING; }));
  ASSERT_TRUE(player_.PlaySound(&ramp_, PLAY_QUEUE, 100, 120));
  ASSERT_TRUE(WaitFor([&] { return player_.GetState() == WAVE_DRAINING; }));

  Samples expected = Concat(RampWindow(0, 20), RampWindow(100, 120));
  // The two windows give 1764 samples, so the remaining 236 must be silence. Zeros are not
  // stripped here, as a gap between the windows is what the test looks for.
  expected.resize(2000, 0);
  EXPECT_EQ(output_.Pump(2000), expected);
  EXPECT_TRUE(WaitFor([&] { return player_.GetState() == WAVE_DONE; }));
}

TEST_F(WavePlayerTest, AQueuedPlayWaitsUntilTheCurrentWindowIsReadOut) {
  ASSERT_TRUE(player_.PlaySound(&ramp_, 0, 0, 300));
  // The queued play blocks its caller until the first window is read out, which needs pumping. It
  // runs on another thread so that this one can pump.
  auto queued = std::async(std::launch::async,
                           [&] { return player_.PlaySound(&ramp_, PLAY_QUEUE, 600, 650); });
  Samples played;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (queued.wait_for(std::chrono::microseconds(100)) != std::future_status::ready) {
    const Samples chunk = output_.Pump(256);
    played.insert(played.end(), chunk.begin(), chunk.end());
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the queued play never returned";
  }
  EXPECT_TRUE(queued.get());
  // Returned only once the first window was read: at most the ring was left to play.
  EXPECT_GE(WithoutSilence(played).size() + kBlock * kBlocks / 2, RampWindow(0, 300).size());
  // The first window has 13,230 samples and the ring holds 2048, so at least 11,182 were pumped
  // before the call returned. Both parts together must give the two windows in order, with nothing
  // lost or repeated.
  const Samples rest = PlayOut();
  EXPECT_EQ(WithoutSilence(Concat(played, rest)), Concat(RampWindow(0, 300), RampWindow(600, 650)));
}

TEST_F(WavePlayerTest, AStopEndsAPlayThatWaitsToQueue) {
  ASSERT_TRUE(player_.PlaySound(&ramp_, 0, 0, 0));
  // The flag is set just before the call, so it proves only that the thread has started; the sleep
  // below covers the way into the wait. Nothing pumps here, so the first sound cannot be read out
  // and only Stop can end the wait.
  std::atomic<bool> calling{false};
  auto queued = std::async(std::launch::async, [&] {
    calling = true;
    return player_.PlaySound(&ramp_, PLAY_QUEUE, 600, 650);
  });
  ASSERT_TRUE(WaitFor([&] { return calling.load(); }));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // let it reach its wait
  player_.Stop();
  ASSERT_EQ(queued.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  // The stopped call reports failure and its window is never started, so the output stays silent.
  EXPECT_FALSE(queued.get());
  EXPECT_EQ(player_.GetState(), WAVE_DONE);
  EXPECT_EQ(output_.Pump(1000), Samples(1000, 0));
}

// The two effect channels share one bank; each reads its own window, whatever the order in
// which their reads reach the decoder.
TEST_F(WavePlayerTest, TwoPlayersPlayTheirOwnWindowsOfOneOggSound) {
  const std::vector<std::uint8_t> stream = audio_test::Fixture("tones-mono-44100.ogg");
  OggSound bank;
  ASSERT_TRUE(bank.LoadFile(folder_.Write("bank.ogg", stream)));
  // Each ring holds 81,920 bytes, or 40,960 mono samples. Both windows fit whole, so both players
  // reach draining before anything is pumped and their reads of the bank overlap freely.
  WavePlayer left(4096, 20), right(4096, 20);
  ASSERT_TRUE(left.PlaySound(&bank, 0, 1495, 1795));
  ASSERT_TRUE(right.PlaySound(&bank, 0, 4159, 4418));
  // The low word is the left side and the high word the right, so each player is heard on one side
  // only and the mixed output can be split again.
  left.SetVolume(0x0000FFFF);
  right.SetVolume(0xFFFF0000);
  ASSERT_TRUE(WaitFor(
      [&] { return left.GetState() == WAVE_DRAINING && right.GetState() == WAVE_DRAINING; }));

  std::vector<std::int16_t> stereo(2 * 14000);
  platform::PumpAudio(stereo);
  const std::vector<std::uint8_t> whole = audio_test::DecodeWhole(stream);
  // Builds the expected side from the whole decoded stream, joining little-endian byte pairs and
  // padding with silence to the 14,000 frames pumped.
  auto decoded = [&](std::size_t frame, std::size_t frames) {
    Samples samples(14000, 0);
    for (std::size_t i = 0; i < frames; ++i)
      samples[i] =
          static_cast<std::int16_t>(whole[2 * (frame + i)] | whole[2 * (frame + i) + 1] << 8);
    return samples;
  };
  Samples leftOut, rightOut;
  for (std::size_t i = 0; i < stereo.size(); i += 2) {
    leftOut.push_back(stereo[i]);
    rightOut.push_back(stereo[i + 1]);
  }
  // 1495 ms times 44.1 is 65,929.5, rounded down to 65,929; 1795 ms gives 79,159, so 13,230
  // frames. The right window runs from 183,411 to 194,833, which is 11,422 frames.
  EXPECT_EQ(leftOut, decoded(65929, 13230));
  EXPECT_EQ(rightOut, decoded(183411, 11422));
}

TEST_F(WavePlayerTest, StopAndCloseOnAPlayerThatNeverPlayedReturnAtOnce) {
  player_.Stop();
  player_.Close(false);
  EXPECT_EQ(player_.GetState(), WAVE_CLOSED);
  // With no output open the volume reads as zero, not as full.
  EXPECT_EQ(player_.GetVolume(), 0u);
}

TEST_F(WavePlayerTest, ASoundOfAnotherFormatReopensTheOutput) {
  WavSound stereo;
  std::vector<std::uint8_t> pcm;
  for (std::int16_t s : Ramp(2205)) {  // 100 ms at 22,050 Hz, the same ramp on both sides
    for (int side = 0; side < 2; ++side) {
      pcm.push_back(static_cast<std::uint8_t>(s & 0xFF));
      pcm.push_back(static_cast<std::uint8_t>(s >> 8));
    }
  }
  ASSERT_TRUE(stereo.LoadFile(
      folder_.Write("stereo.wav", audio_test::WavImage(platform::MakePcmFormat(2, 22050), pcm))));
  ASSERT_TRUE(player_.PlaySound(&ramp_, 0, 0, 10));
  PlayOut();
  // A value that would still be read back below if the mono output were kept for the stereo sound.
  player_.SetVolume(0x80008000);

  ASSERT_TRUE(player_.PlaySound(&stereo, 0, 0, 0));
  EXPECT_EQ(player_.GetVolume(), 0xFFFFFFFFu);  // a new output
  const Samples played = WithoutSilence(PlayOut());
  ASSERT_EQ(played.size(), 2u * 2205);  // each frame twice at the mix's rate
  // The first frame fills places 0 and 1, so the second frame's value 2 appears at place 2.
  EXPECT_EQ(played[0], 1);
  EXPECT_EQ(played[2], 2);
}

TEST_F(WavePlayerTest, ASyncPlayReturnsWhenTheSoundHasPlayed) {
  std::atomic<bool> running{true};
  std::atomic<std::size_t> pumped{0};
  // A synchronous play blocks this thread until the sound has been heard, so another one has to
  // pump.
  std::thread device([&] {
    while (running) {
      pumped += WithoutSilence(output_.Pump(128)).size();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
  EXPECT_TRUE(player_.PlaySound(&ramp_, PLAY_SYNC, 0, 100));
  EXPECT_EQ(player_.GetState(), WAVE_DONE);
  running = false;
  // Joining before the count is read lets a pump still under way add its samples.
  device.join();
  EXPECT_EQ(pumped.load(), RampWindow(0, 100).size());
}

TEST_F(WavePlayerTest, ALoopRepeatsUntilStoppedAndCannotBeQueuedBehind) {
  ASSERT_TRUE(player_.PlaySound(&ramp_, PLAY_LOOP, 0, 10));
  // A loop is never read out, so waiting behind it would not end. The call must return false at
  // once, as nothing pumps here.
  EXPECT_FALSE(player_.PlaySound(&ramp_, PLAY_QUEUE, 0, 10));
  const Samples once = RampWindow(0, 10);
  EXPECT_EQ(PumpSound(3 * 441), Concat(Concat(once, once), once));
  player_.Stop();
  EXPECT_EQ(player_.GetState(), WAVE_DONE);
}

TEST_F(WavePlayerTest, DestroyingAPlayerInTheMiddleOfASoundStopsIt) {
  auto player = std::make_unique<WavePlayer>(kBlock, kBlocks);
  ASSERT_TRUE(player->PlaySound(&ramp_, 0, 0, 0));
  // The destructor has to end the worker in mid-sound; what was already in the ring must not be
  // heard either.
  player.reset();
  EXPECT_EQ(output_.Pump(100), Samples(100, 0));
}

TEST(WavePlayerWithoutDevice, RefusesToPlay) {
  audio_test::DeviceFolder folder;
  WavSound ramp;
  ASSERT_TRUE(ramp.LoadFile(folder.Write(
      "ramp.wav", audio_test::WavImage(platform::MakePcmFormat(1, 44100), Bytes(Ramp(441))))));
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  // The name is copied before setenv, which may invalidate the pointer getenv returned.
  const std::string saved = driver ? driver : "";
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  ASSERT_TRUE(platform::UseDeviceAudioOutput());
  {
    // The inner scope destroys the player before the output is switched again. PLAY_SYNC checks
    // that a failed open returns instead of waiting for an end that never comes.
    WavePlayer player(kBlock, kBlocks);
    EXPECT_FALSE(player.PlaySound(&ramp, PLAY_SYNC, 0, 0));
    EXPECT_EQ(player.GetState(), WAVE_CLOSED);
  }
  ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  platform::UseDeviceAudioOutput();
}

// The music thread queues segments while the GUI thread stops, closes and plays on the
// same player; nothing may hang, and after the last Stop nothing is left to play.
TEST_F(WavePlayerTest, StopClosePlayAndQueuedPlaysFromTwoThreadsAtOnce) {
  std::atomic<bool> deviceOn{true}, musicOn{true}, musicDone{false};
  // Pumps throughout, so that queued plays can get their turn while the other two threads work.
  std::thread device([&] {
    while (deviceOn) {
      output_.Pump(64);
      std::this_thread::yield();
    }
  });
  std::thread music([&] {
    while (musicOn) player_.PlaySound(&ramp_, PLAY_QUEUE | 0x04, 0, 15);
    musicDone = true;
  });
  // A fixed seed repeats the same order of calls on each run; only the timing between threads
  // varies.
  platform::SeedRand(7);
  for (int i = 0; i < 200; ++i) {
    switch (platform::Rand() % 4) {
      case 0:
        player_.Stop();
        break;
      case 1:
        player_.Close(true);
        break;
      case 2:
        player_.PlaySound(&ramp_, 0, 100, 110);
        break;
      case 3:
        player_.SetVolume(player_.GetVolume());
        break;
    }
  }
  musicOn = false;
  // A Stop also ends a queued play the music thread may be waiting in.
  while (!musicDone) {
    // One Stop is not enough: it may fall between two plays, and the music thread may then enter
    // another wait before it sees musicOn cleared.
    player_.Stop();
    std::this_thread::yield();
  }
  music.join();
  // Only after the join can no new sound start, so this Stop is the one that must leave silence.
  player_.Stop();
  deviceOn = false;
  device.join();
  EXPECT_FALSE(IsBusy(player_));
  EXPECT_EQ(output_.Pump(2000), Samples(2000, 0));
}

}  // namespace
