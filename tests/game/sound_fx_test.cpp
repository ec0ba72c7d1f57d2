/*
 * Exercises the sound effects: what the play calls return with sound off, with an unknown effect
 * and without a bank, and how effects share two channels. The first tests need no sound device.
 * Those on PlayingSoundFx need real output and are skipped when the first effect does not start.
 */
#include "game/sound_fx.h"

#include <gtest/gtest.h>

#include <chrono>

#include "framework/audio/sound_types.h"

namespace game_tests {
namespace {

using game::SoundFx;

constexpr int kEffectBank = 143;

// A draining channel still counts as busy, because its sound has not finished.
bool Busy(SoundFx& fx, int channel) {
  const std::int32_t state = fx.GetChannelState(channel);
  return state == framework::WAVE_PLAYING || state == framework::WAVE_DRAINING;
}

TEST(SoundFx, WithSoundOffEveryCallReturnsOneAndTouchesNoChannel) {
  SoundFx fx([] { return false; });
  ASSERT_TRUE(fx.LoadResource(nullptr, kEffectBank, "SOUND", framework::SOUND_TYPE_OGG));
  // 10 and -1 are no effects, yet they return 1 here and 0 with sound on, so the sound switch is
  // consulted before the effect is looked up.
  for (const int effect : {game::SFX_CLICK, game::SFX_BET, 10, -1}) {
    EXPECT_EQ(fx.PlayEffect(effect), 1);
    EXPECT_EQ(fx.PlayEffectToEnd(effect), 1);
  }
  EXPECT_EQ(fx.GetChannelState(0), framework::WAVE_CLOSED);
  EXPECT_EQ(fx.GetChannelState(1), framework::WAVE_CLOSED);
}

TEST(SoundFx, AnUnknownEffectReturnsZeroAndPlaysNothing) {
  SoundFx fx;
  ASSERT_TRUE(fx.LoadResource(nullptr, kEffectBank, "SOUND", framework::SOUND_TYPE_OGG));
  for (const int effect : {10, -1, 1000}) {
    EXPECT_EQ(fx.PlayEffect(effect), 0);
    EXPECT_EQ(fx.PlayEffectToEnd(effect), 0);
  }
  EXPECT_EQ(fx.GetChannelState(0), framework::WAVE_CLOSED);
}

TEST(SoundFx, WithoutABankEffectsAreSilentAndStillReportPlayed) {
  SoundFx fx;
  EXPECT_EQ(fx.PlayEffect(game::SFX_CLICK), 1);
  EXPECT_EQ(fx.PlayEffectToEnd(game::SFX_CLICK), 1);
  // Neither an unknown bank nor an unknown type leaves anything behind: effects stay silent and
  // still return 1.
  EXPECT_FALSE(fx.LoadResource(nullptr, 9999, "SOUND", framework::SOUND_TYPE_OGG));
  EXPECT_FALSE(fx.LoadResource(nullptr, kEffectBank, "SOUND", 7));
  EXPECT_EQ(fx.PlayEffect(game::SFX_CLICK), 1);
}

TEST(SoundFx, EveryEffectHasAWindowInsideTheBank) {
  for (int effect = 0; effect <= 9; ++effect) {
    game::EffectWindow window{};
    ASSERT_TRUE(game::FindEffectWindow(effect, window));
    EXPECT_LT(window.startMs, window.endMs);
  }
  game::EffectWindow window{};
  EXPECT_FALSE(game::FindEffectWindow(10, window));
}

class PlayingSoundFx : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fx.LoadResource(nullptr, kEffectBank, "SOUND", framework::SOUND_TYPE_OGG));
    fx.PlayEffect(game::SFX_CHIPS);
    // The effect just started occupies channel 0, which the tests below rely on.
    if (!Busy(fx, 0)) GTEST_SKIP() << "no sound output here";
  }
  SoundFx fx;
};

TEST_F(PlayingSoundFx, AThirdEffectWaitsForAFreeChannel) {
  // Fills channel 1, so the click has no free channel.
  fx.PlayEffect(game::SFX_CHIPS);
  EXPECT_TRUE(Busy(fx, 0));
  EXPECT_TRUE(Busy(fx, 1));
  const auto start = std::chrono::steady_clock::now();
  // The call itself blocks, so its duration shows the wait; 500 ms leaves slack for playback
  // already under way.
  EXPECT_EQ(fx.PlayEffect(game::SFX_CLICK), 1);
  // The chips sound lasts about 1.1 s; the click could start only after one of them ended.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
}

TEST_F(PlayingSoundFx, PlayToEndReturnsOnceTheEffectHasPlayed) {
  EXPECT_EQ(fx.PlayEffectToEnd(game::SFX_CLICK), 1);
  // Channel 0 was taken in SetUp, so the click ran on channel 1.
  EXPECT_FALSE(Busy(fx, 1));
}

TEST_F(PlayingSoundFx, ABankLoadedAgainStopsTheChannelsFirst) {
  fx.PlayEffect(game::SFX_TIME_WARNING);
  ASSERT_TRUE(fx.LoadResource(nullptr, kEffectBank, "SOUND", framework::SOUND_TYPE_OGG));
  EXPECT_FALSE(Busy(fx, 0));
  EXPECT_FALSE(Busy(fx, 1));
  EXPECT_EQ(fx.PlayEffectToEnd(game::SFX_CLICK), 1);
}

}  // namespace
}  // namespace game_tests
