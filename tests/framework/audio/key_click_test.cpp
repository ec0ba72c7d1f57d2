/*
 * Checks how KeyClick borrows the system's key click setting, and how the Mute value decides
 * whether program sounds are on. Each case starts from a fresh registry, writes what the user is
 * supposed to have, switches the click on and off, and reads the setting back. No value at all is
 * treated as a state of its own, which has to be restored like a number.
 */
#include "framework/audio/key_click.h"

#include <gtest/gtest.h>

#include <optional>

#include "framework/audio/program_sounds.h"
#include "platform/registry.h"
#include "tests/framework/audio/audio_test_support.h"

namespace {

using namespace platform;
using framework::KeyClick;

constexpr std::u16string_view kKeypress = u"\\ControlPanel\\Sounds\\Keypress";

std::optional<std::uint32_t> Read(std::u16string_view path, std::u16string_view name) {
  RegKey key = 0;
  // A missing key and a missing value both give nullopt, so the test that cares about the key
  // opens it itself.
  if (RegOpenKeyEx(HKEY_CURRENT_USER, path, &key) != ERROR_SUCCESS) return std::nullopt;
  std::uint32_t value = 0;
  const bool found = RegQueryDword(key, name, &value) == ERROR_SUCCESS;
  RegCloseKey(key);
  return found ? std::optional(value) : std::nullopt;
}

// The key is created even when there is no value to write, so nullopt leaves a key without that
// value.
void Write(std::u16string_view path, std::u16string_view name, std::optional<std::uint32_t> value) {
  RegKey key = 0;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, path, &key), ERROR_SUCCESS);
  if (value)
    RegSetDword(key, name, *value);
  else
    RegDeleteValue(key, name);
  RegCloseKey(key);
}

TEST(KeyClick, OffPutsBackExactlyWhatTheUserHad) {
  for (std::optional<std::uint32_t> before :
       {std::optional<std::uint32_t>(3), std::optional<std::uint32_t>(0),
        std::optional<std::uint32_t>(7), std::optional<std::uint32_t>()}) {
    audio_test::TempRegistry registry;
    Write(kKeypress, u"BeepMode", before);
    KeyClick click;
    click.Set(true);
    EXPECT_EQ(Read(kKeypress, u"BeepMode"), 7u);
    click.Set(true);  // focus gained twice: still the user's value that comes back
    click.Set(false);
    EXPECT_EQ(Read(kKeypress, u"BeepMode"), before) << before.value_or(999);
    click.Set(false);
    EXPECT_EQ(Read(kKeypress, u"BeepMode"), before) << before.value_or(999);
  }
}

TEST(KeyClick, OffWithoutOnAndAChangeByTheUserAreLeftAlone) {
  audio_test::TempRegistry registry;
  Write(kKeypress, u"BeepMode", 3);
  KeyClick click;
  click.Set(false);
  EXPECT_EQ(Read(kKeypress, u"BeepMode"), 3u);

  click.Set(true);
  Write(kKeypress, u"BeepMode", 1);
  // The value is no longer the 7 that switching on wrote, so the user's 1 stays and the old 3 does
  // not come back.
  click.Set(false);
  EXPECT_EQ(Read(kKeypress, u"BeepMode"), 1u);
}

TEST(KeyClick, WithoutTheKeyNothingIsWritten) {
  audio_test::TempRegistry registry;
  KeyClick click;
  // A fresh registry lacks this key, and switching on must not create it.
  click.Set(true);
  click.Set(false);
  RegKey key = 0;
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kKeypress, &key), ERROR_FILE_NOT_FOUND);
}

TEST(ProgramSounds, TheMuteBitTurnsThemOn) {
  constexpr std::u16string_view kVolume = u"\\ControlPanel\\Volume";
  audio_test::TempRegistry registry;
  EXPECT_TRUE(framework::ProgramSoundsEnabled());  // a first run's defaults
  // Only the bit worth 2 counts: 5 is binary 101 and has it clear, while 2 has it set.
  Write(kVolume, u"Mute", 5);
  EXPECT_FALSE(framework::ProgramSoundsEnabled());
  Write(kVolume, u"Mute", 2);
  EXPECT_TRUE(framework::ProgramSoundsEnabled());
  Write(kVolume, u"Mute", std::nullopt);
  EXPECT_FALSE(framework::ProgramSoundsEnabled());  // the key without the value
}

}  // namespace
