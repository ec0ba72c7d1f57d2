#pragma once
// A sound source over a RIFF WAVE image whose data chunk directly follows its fmt chunk.
#include "framework/audio/sound_bytes.h"
#include "framework/audio/sound_source.h"

namespace framework {

class WavSound : public SoundSource {
 public:
  // A damaged image (a chunk that does not fit, a format that cannot be timed) loads
  // nothing and gives false.
  bool LoadFile(std::u16string_view path) override;
  bool LoadResource(int id, std::string_view type) override;

  platform::WaveFormat GetFormat() override;
  std::uint32_t GetDuration() override;
  std::uint32_t Read(SoundReadRequest& request) override;

 private:
  bool TakeImage();

  SoundBytes image_;
  platform::WaveFormat format_{};
  std::span<const std::uint8_t> pcm_;
};

}  // namespace framework
