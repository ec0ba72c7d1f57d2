// The real sound device path, on SDL's dummy driver (which plays in real time, silently).
#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/audio/ogg_sound.h"
#include "framework/audio/wave_player.h"
#include "platform/clock.h"
#include "tests/framework/audio/audio_test_support.h"

namespace {

using namespace framework;

TEST(SdlDevice, ASoundPlaysToItsEndThroughTheDevice) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  // The driver is named in the environment before this call, so that SDL finds it when its audio
  // starts.
  ASSERT_TRUE(platform::UseDeviceAudioOutput());
  ASSERT_EQ(platform::WaveOutDeviceCount(), 1u);

  audio_test::DeviceFolder folder;
  OggSound bank;
  ASSERT_TRUE(bank.LoadFile(folder.Write("bank.ogg", audio_test::Fixture("tones-mono-44100.ogg"))));
  WavePlayer player(4096, 20);
  // A synchronous play returns when its window of 128 ms is over, so the state can be checked
  // without waiting.
  ASSERT_TRUE(player.PlaySound(&bank, PLAY_SYNC, 2632, 2760));
  EXPECT_EQ(player.GetState(), WAVE_DONE);

  // Two plays at once on two players, and the tick beside them.
  WavePlayer other(4096, 20);
  ASSERT_TRUE(player.PlaySound(&bank, PLAY_SKIP_IF_BUSY, 0, 405));
  // This blocks for 150 ms while the other player still has a window of 405 ms under way; Close
  // then ends that one early.
  ASSERT_TRUE(other.PlaySound(&bank, PLAY_SYNC, 406, 556));
  EXPECT_TRUE(platform::PlaySystemSound(u"Empty", platform::SND_ASYNC | platform::SND_NOSTOP));
  player.Close(false);
  EXPECT_EQ(player.GetState(), WAVE_CLOSED);
}

TEST(SdlDevice, UnderTheVirtualClockNothingPlays) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(platform::UseDeviceAudioOutput());
  // The clock is shared by the whole process, so the real one has to come back before the test
  // ends.
  platform::UseVirtualClock(0, {}, 0);
  EXPECT_EQ(platform::WaveOutDeviceCount(), 0u);
  EXPECT_FALSE(platform::PlaySystemSound(u"Empty", platform::SND_ASYNC));
  platform::UseRealClock();
  EXPECT_EQ(platform::WaveOutDeviceCount(), 1u);
}

}  // namespace
