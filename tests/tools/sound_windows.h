#pragma once
// The windows in which the game plays its sounds, in milliseconds.
#include <string>
#include <vector>

struct SoundWindow {
  std::string name;
  int startMs;
  int endMs;
};

// The ten effects of the effect bank, as the game's sound effects address them.
inline const std::vector<SoundWindow>& EffectWindows() {
  static const std::vector<SoundWindow> windows = {
      {"chips", 1495, 2631},        {"click", 2632, 2760},  {"popup", 4419, 4891},
      {"keypress", 5494, 5617},     {"pot_won", 557, 1494}, {"time_warning", 2761, 4158},
      {"toolbar", 5618, 5757},      {"card", 4159, 4418},   {"fold", 0, 405},
      {"bet", 406, 556},
  };
  return windows;
}

// The music's intro, played once, and its loop, played over and over.
inline const SoundWindow kIntroWindow{"intro", 0, 15994};
inline const SoundWindow kLoopWindow{"loop", 15995, 35999};
