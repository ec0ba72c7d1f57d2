#include "tools/resgen/sound/sound_resources.h"

#include <future>
#include <iostream>

#include "tools/resgen/output_file.h"
#include "tools/resgen/sound/effect_bank.h"
#include "tools/resgen/sound/music_score.h"
#include "tools/resgen/sound/vorbis_encoder.h"

namespace resgen::sound {
namespace {

// A little past the last effect window and the end of the music's loop, so that the
// encoder's last block never falls inside a played window.
constexpr double kEffectBankMs = 6000;
constexpr double kMusicMs = 36200;

// Transients of the effects want a little more than the music.
constexpr float kEffectQuality = 0.5f;
constexpr float kMusicQuality = 0.3f;

struct EncodedMusic {
  std::vector<std::uint8_t> bytes;
  std::string error;
};

EncodedMusic MakeMusic(std::string_view score) {
  const MusicRender rendered = RenderMusic(score, kMusicMs);
  if (!rendered.error.empty()) return {{}, "music.txt " + rendered.error};
  return {EncodeOggVorbis(rendered.samples, kMusicQuality, kMusicId), ""};
}

}  // namespace

EncodedSounds MakeSounds(std::string_view effects, std::string_view music) {
  // The music takes the longest, so the effect bank is made beside it.
  std::future<EncodedMusic> encodedMusic = std::async(std::launch::async, MakeMusic, music);
  EncodedSounds sounds;
  const EffectBank bank = ParseEffectBank(effects);
  if (bank.error.empty()) {
    sounds.effectBank = EncodeOggVorbis(RenderEffectBank(bank, kEffectBankMs), kEffectQuality, kEffectBankId);
  } else {
    sounds.error = "effects.txt " + bank.error;
  }
  EncodedMusic madeMusic = encodedMusic.get();
  sounds.music = std::move(madeMusic.bytes);
  if (!sounds.error.empty()) return sounds;
  sounds.error = madeMusic.error;
  if (sounds.error.empty() && (sounds.effectBank.empty() || sounds.music.empty())) {
    sounds.error = "the Vorbis encoder failed";
  }
  return sounds;
}

bool WriteSounds(std::string_view effects, std::string_view music, const std::filesystem::path& out,
                 std::vector<GeneratedResource>& index) {
  const EncodedSounds sounds = MakeSounds(effects, music);
  if (!sounds.error.empty()) {
    std::cerr << "resgen: sounds/" << sounds.error << "\n";
    return false;
  }
  const std::pair<int, const std::vector<std::uint8_t>*> files[] = {
      {kEffectBankId, &sounds.effectBank}, {kMusicId, &sounds.music}};
  for (const auto& [id, bytes] : files) {
    const std::filesystem::path file =
        std::filesystem::absolute(out / (std::string(kSoundType) + "-" + std::to_string(id) + ".ogg"));
    if (!WriteIfChanged(file, *bytes)) return false;
    index.push_back({std::string(kSoundType), id, file});
  }
  return true;
}

}  // namespace resgen::sound
