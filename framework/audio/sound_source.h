#pragma once
// A sound whose PCM is read by millisecond windows, so that one sound can hold many
// effects or music segments. Loads and reads hold the source's own lock: the player's
// worker reads while the GUI thread may load.
#include <cstdint>
#include <string_view>

#include "framework/sys/mutex.h"
#include "platform/audio.h"

namespace framework {

// One read of a window, filled by the player's worker.
struct SoundReadRequest {
  std::uint32_t position = 0;  // bytes of the window already delivered
  std::uint8_t* buffer = nullptr;
  std::uint32_t size = 0;  // capacity of buffer (WavSound also stores the bytes delivered)
  std::uint32_t startMs = 0;
  std::uint32_t endMs = 0;  // 0 = to the end of the sound
};

class SoundSource : public Mutex {
 public:
  // Loads the sound from a file, or from the program's resource (type, id); the
  // resource's bytes are used in place. False when there is nothing to load.
  virtual bool LoadFile(std::u16string_view path) = 0;
  virtual bool LoadResource(int id, std::string_view type) = 0;

  // The PCM the source delivers; all zero when nothing can be played.
  virtual platform::WaveFormat GetFormat() = 0;
  virtual std::uint32_t GetDuration() = 0;  // milliseconds

  // Bytes delivered into request.buffer from request.position on; 0 at the end of the
  // window.
  virtual std::uint32_t Read(SoundReadRequest& request) = 0;
};

}  // namespace framework
