#pragma once
// The two kinds of sound a caller can ask for by number.
#include <memory>

#include "framework/audio/sound_source.h"

namespace framework {

inline constexpr int SOUND_TYPE_WAV = 1;
inline constexpr int SOUND_TYPE_OGG = 2;

// An empty WavSound or OggSound; null for another type.
std::unique_ptr<SoundSource> MakeSoundSource(int type);

}  // namespace framework
