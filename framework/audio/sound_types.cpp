/*
 * Maps a sound type number to one of the concrete source classes; the caller owns the result and
 * must check it for null.
 */
#include "framework/audio/sound_types.h"

#include "framework/audio/ogg_sound.h"
#include "framework/audio/wav_sound.h"

namespace framework {

std::unique_ptr<SoundSource> MakeSoundSource(int type) {
  switch (type) {
    case SOUND_TYPE_WAV:
      return std::make_unique<WavSound>();
    case SOUND_TYPE_OGG:
      return std::make_unique<OggSound>();
    default:
      return nullptr;
  }
}

}  // namespace framework
