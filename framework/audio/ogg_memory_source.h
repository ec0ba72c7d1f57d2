#pragma once
// Compressed bytes in memory as the decoder's input stream.
#include <tremor/ivorbisfile.h>

#include <cstddef>
#include <cstdint>

namespace framework {

struct OggMemorySource {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  std::size_t position = 0;
  bool valid = false;

  // A new source at position 0 over bytes that stay with the caller; null for null data.
  static OggMemorySource* Create(const std::uint8_t* data, std::size_t size);

  // The decoder's callbacks; source is an OggMemorySource. Close deletes it.
  static std::size_t ReadFunc(void* destination, std::size_t itemSize, std::size_t count,
                              void* source);
  static int SeekFunc(void* source, ogg_int64_t offset, int whence);
  static int CloseFunc(void* source);
  static long TellFunc(void* source);

  static ov_callbacks Callbacks();
};

}  // namespace framework
