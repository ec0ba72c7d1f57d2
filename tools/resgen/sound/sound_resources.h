#pragma once
// The program's two sounds: the effect bank (SOUND 143) and the intro music (SOUND 124),
// synthesised from resources/sounds/ and encoded as Ogg Vorbis.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/resgen/resource_index.h"

namespace resgen::sound {

inline constexpr std::string_view kSoundType = "SOUND";
inline constexpr int kEffectBankId = 143;
inline constexpr int kMusicId = 124;

struct EncodedSounds {
  std::vector<std::uint8_t> effectBank;
  std::vector<std::uint8_t> music;
  std::string error;  // empty when both were made
};

// Both sounds from the texts of effects.txt and music.txt.
EncodedSounds MakeSounds(std::string_view effects, std::string_view music);

// Writes SOUND-143.ogg and SOUND-124.ogg under out and adds them to the index.
bool WriteSounds(std::string_view effects, std::string_view music, const std::filesystem::path& out,
                 std::vector<GeneratedResource>& index);

}  // namespace resgen::sound
