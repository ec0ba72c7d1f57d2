#pragma once
// The intro music: an intro that plays once and a loop that repeats. The source gives the
// two windows (milliseconds, as the player addresses them), one chord per bar, which
// parts play in which bars, the tune and the parts' levels:
//
//   section intro|loop <start ms> <end ms> bars=<n>
//   chords intro|loop <chord> ...                 (Dmaj9, Bm7, A13, Gm6, ...)
//   play intro|loop pad|piano|bass|drums <first bar>-<last bar>
//   melody intro|loop <bar>:<beat>:<note>:<beats> ...   (beat 2.5 is the swung "and")
//   level pad=.. piano=.. bass=.. drums=.. melody=..
//   peak <largest magnitude>
//
// Both sections share one bar length, fixed by the loop, and the intro's bars end at the
// end of its window. The loop is rendered round a circle, so notes ringing past its end
// sound at its start and it joins itself without a gap; its last bar must equal the
// intro's, so the intro runs into it the same way.
#include <string>
#include <string_view>

#include "tools/resgen/sound/synth.h"

namespace resgen::sound {

struct MusicRender {
  Samples samples;
  std::string error;  // empty when the score was read and rendered
};

// Renders the score into a sound at least lengthMs long; samples after the loop's end
// carry on with the loop.
MusicRender RenderMusic(std::string_view score, double lengthMs);

}  // namespace resgen::sound
