/*
 * Checks the arithmetic of stepping the master volume up and down and of fading a volume out. A
 * volume packs two 16-bit channels into one word, and each channel is stepped and clamped on its
 * own. The key tests set the process-wide master volume, press through SystemVolume and read the
 * master back. The fade tests only inspect the list of volumes that is computed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/audio/system_volume.h"
#include "framework/audio/volume_fade.h"
#include "platform/audio.h"

namespace {

using framework::kVolumeKeyStep;
using framework::SystemVolume;

std::uint32_t Master() {
  std::uint32_t volume = 0;
  platform::GetWaveVolume(nullptr, &volume);
  return volume;
}

class SystemVolumeTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetWaveVolume(nullptr, 0); }
  // The master volume outlives the test, so it goes back to full for whatever runs next.
  void TearDown() override { platform::SetWaveVolume(nullptr, 0xFFFFFFFF); }
  SystemVolume volume_;
};

TEST_F(SystemVolumeTest, UpFromSilenceReachesFullOnTheSeventhPress) {
  for (int press = 1; press <= 6; ++press) {
    EXPECT_TRUE(volume_.Up(kVolumeKeyStep));
    // Six steps of 0x2AAA make 0xFFFC, just short of full, so the seventh is clamped to 0xFFFF.
    const std::uint32_t channel = 0x2AAAu * static_cast<std::uint32_t>(press);
    EXPECT_EQ(Master(), channel | channel << 16) << press;
  }
  EXPECT_TRUE(volume_.Up(kVolumeKeyStep));
  EXPECT_EQ(Master(), 0xFFFFFFFFu);
}

TEST_F(SystemVolumeTest, TheThirdPressAtFullChangesNothingAndCountingStartsAgain) {
  platform::SetWaveVolume(nullptr, 0xFFF0FFF0);
  EXPECT_TRUE(volume_.Up(kVolumeKeyStep));  // reaches the top: one
  EXPECT_TRUE(volume_.Up(kVolumeKeyStep));  // two
  EXPECT_FALSE(volume_.Up(kVolumeKeyStep));
  EXPECT_EQ(Master(), 0xFFFFFFFFu);
  EXPECT_TRUE(volume_.Up(kVolumeKeyStep));
  EXPECT_TRUE(volume_.Up(kVolumeKeyStep));
  EXPECT_FALSE(volume_.Up(kVolumeKeyStep));
}

TEST_F(SystemVolumeTest, DownStopsAtSilence) {
  platform::SetWaveVolume(nullptr, 0x30000100);
  EXPECT_TRUE(volume_.Down(kVolumeKeyStep));
  // The high channel goes from 0x3000 to 0x0556. The low one, at 0x0100, is below a step and stops
  // at 0 without borrowing from its neighbour.
  EXPECT_EQ(Master(), 0x05560000u);
  EXPECT_TRUE(volume_.Down(kVolumeKeyStep));
  EXPECT_EQ(Master(), 0u);
  EXPECT_FALSE(volume_.Down(kVolumeKeyStep));
}

TEST(VolumeFade, FromFullVolumeTheSeventeenthStepIsSilence) {
  const std::vector<std::uint32_t> steps = framework::FadeOutVolumes(0xFFFFFFFF);
  ASSERT_EQ(steps.size(), 17u);
  EXPECT_EQ(steps[0], 0xF000F000u);
  // A sixteenth of 0xFFFF is 0x0FFF, rounded down. Sixteen of them leave 0x000F, which the last
  // step clears.
  EXPECT_EQ(steps[15], 0x000F000Fu);
  EXPECT_EQ(steps[16], 0u);
}

TEST(VolumeFade, EachChannelFallsByItsOwnSixteenth) {
  const std::vector<std::uint32_t> steps = framework::FadeOutVolumes(0x8000FFFF);
  EXPECT_EQ(steps[0], 0x7800F000u);
  EXPECT_EQ(steps.back(), 0u);
  EXPECT_EQ(steps.size(), 17u);
}

TEST(VolumeFade, AVolumeWithoutASixteenthEndsAtOnce) {
  // Both channels are below 16, so their sixteenth is 0 and the fade goes straight to silence.
  EXPECT_EQ(framework::FadeOutVolumes(0x000F0003), std::vector<std::uint32_t>{0});
  EXPECT_EQ(framework::FadeOutVolumes(0), std::vector<std::uint32_t>{0});
}

}  // namespace
