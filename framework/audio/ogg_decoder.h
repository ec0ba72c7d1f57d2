#pragma once
// Ogg Vorbis decoding from memory into 16-bit PCM, addressed by millisecond windows.
#include <tremor/ivorbisfile.h>

#include <cstdint>
#include <memory>
#include <span>

#include "platform/audio.h"

namespace framework {

class OggDecoder {
 public:
  OggDecoder();
  ~OggDecoder();
  OggDecoder(const OggDecoder&) = delete;
  OggDecoder& operator=(const OggDecoder&) = delete;

  // Opens the stream in bytes, which must outlive the decoder's use of them.
  bool Open(std::span<const std::uint8_t> bytes);
  void Close();
  bool IsOpen() const { return open_; }

  // 16-bit PCM of the stream's channels and rate; all zero while not open.
  const platform::WaveFormat& GetFormat() const { return format_; }
  std::uint32_t GetDurationMs();

  // Decodes up to maximum bytes at byte offset within the window (startMs, endMs; endMs 0
  // = to the end of the stream) into destination. Returns the bytes decoded, 0 at the end
  // of the window or on a decoder error.
  std::uint32_t ReadPcm(std::uint32_t startMs, std::uint32_t endMs, std::uint32_t offset,
                        std::uint8_t* destination, std::uint32_t maximum);

 private:
  platform::WaveFormat format_{};
  bool open_ = false;
  std::unique_ptr<OggVorbis_File> file_;
};

}  // namespace framework
