/*
 * Answers from the registry whether program sounds may play.
 */
#include "framework/audio/program_sounds.h"

#include <cstdint>

#include "platform/registry.h"

namespace framework {

bool ProgramSoundsEnabled() {
  constexpr std::uint32_t kProgramSoundsBit = 2;
  platform::RegKey key = 0;
  if (platform::RegOpenKeyEx(platform::HKEY_CURRENT_USER, u"\\ControlPanel\\Volume", &key) !=
      platform::ERROR_SUCCESS)
    return true;
  std::uint32_t mute = 0;
  const bool read = platform::RegQueryDword(key, u"Mute", &mute) == platform::ERROR_SUCCESS;
  platform::RegCloseKey(key);
  // Only the one bit counts: 3 gives true, 5 gives false, and a failed query gives false.
  return read && (mute & kProgramSoundsBit) != 0;
}

}  // namespace framework
