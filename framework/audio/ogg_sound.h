#pragma once
// A sound source over an Ogg Vorbis stream, decoded while it plays.
#include "framework/audio/ogg_decoder.h"
#include "framework/audio/sound_bytes.h"
#include "framework/audio/sound_source.h"

namespace framework {

class OggSound : public SoundSource {
 public:
  // True once there are bytes. A stream the decoder rejects still loads, with an all-zero
  // format and reads of 0 bytes, so that no player opens for it.
  bool LoadFile(std::u16string_view path) override;
  bool LoadResource(int id, std::string_view type) override;

  platform::WaveFormat GetFormat() override;
  std::uint32_t GetDuration() override;
  std::uint32_t Read(SoundReadRequest& request) override;

 private:
  bool OpenDecoder(bool loaded);

  SoundBytes stream_;
  OggDecoder decoder_;
  platform::WaveFormat format_{};
  std::uint32_t durationMs_ = 0;
};

}  // namespace framework
