#pragma once
// Ogg Vorbis encoding of a mono 44,100 Hz sound.
#include <cstdint>
#include <vector>

#include "tools/resgen/sound/synth.h"

namespace resgen::sound {

// Encodes the samples (clipped to -1..1) at the given Vorbis quality (-0.1 .. 1.0). The
// stream serial number is fixed so that equal samples give equal bytes. Empty on failure.
std::vector<std::uint8_t> EncodeOggVorbis(const Samples& samples, float quality, int serial);

}  // namespace resgen::sound
