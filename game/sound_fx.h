#pragma once
// The game's short sound effects, all cut from one effect bank, on two channels so that two
// effects can overlap. Every play is gated by the sound option. GUI thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "framework/app/application.h"
#include "framework/audio/sound_source.h"
#include "framework/audio/wave_player.h"
#include "game/sound_effect_ids.h"

namespace game {

// The millisecond window of an effect in the bank.
struct EffectWindow {
  std::uint32_t startMs;
  std::uint32_t endMs;
};

// False for an id outside 0 to 9.
bool FindEffectWindow(int effect, EffectWindow& window);

class SoundFx {
 public:
  // The option is asked before every play; without one sounds are on.
  explicit SoundFx(std::function<bool()> soundOn = {});
  virtual ~SoundFx();
  SoundFx(const SoundFx&) = delete;
  SoundFx& operator=(const SoundFx&) = delete;

  // Loads the bank as a SOUND_TYPE_WAV or SOUND_TYPE_OGG source. A bank loaded before is
  // dropped only once both channels have stopped playing from it.
  virtual bool LoadFile(std::u16string_view path, int type);
  virtual bool LoadResource(framework::InstanceHandle instance, int id, std::string_view typeName,
                            int type);
  // 1 when played or when sound is off, 0 for an unknown effect. Waits in steps of 10 ms
  // while both channels are busy.
  virtual std::int32_t PlayEffect(int effect);
  // The same, returning once the effect has played.
  virtual std::int32_t PlayEffectToEnd(int effect);

  // The channel's state, for tests and pacing.
  std::int32_t GetChannelState(int channel) { return channels_[channel & 1]->GetState(); }

 private:
  std::int32_t Play(int effect, std::uint32_t flags);
  framework::WavePlayer& FreeChannel();
  template <typename LoadSound>
  bool Load(int type, LoadSound load);

  std::unique_ptr<framework::WavePlayer> channels_[2];
  std::unique_ptr<framework::SoundSource> bank_;
  std::function<bool()> soundOn_;
};

}  // namespace game
