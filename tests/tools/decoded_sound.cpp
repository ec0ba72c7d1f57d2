/*
 * Decodes a whole Ogg Vorbis stream from memory into 16-bit samples. Tremor pulls the bytes
 * through callbacks that share one Reader, whose position never passes the end of the data.
 */
#include "tests/tools/decoded_sound.h"

#include <tremor/ivorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

struct Reader {
  std::span<const std::uint8_t> bytes;
  std::size_t position = 0;
};

// Returns bytes, not items, which is the same for an item size of 1. At the end it returns 0.
std::size_t Read(void* destination, std::size_t size, std::size_t count, void* source) {
  auto* reader = static_cast<Reader*>(source);
  const std::size_t n = std::min(size * count, reader->bytes.size() - reader->position);
  std::memcpy(destination, reader->bytes.data() + reader->position, n);
  reader->position += n;
  return n;
}

// A refused seek leaves the position unchanged. With 100 bytes, SEEK_END and -10 give 90; 100 is
// allowed, 101 is not.
int Seek(void* source, ogg_int64_t offset, int whence) {
  auto* reader = static_cast<Reader*>(source);
  const auto size = static_cast<ogg_int64_t>(reader->bytes.size());
  ogg_int64_t position = offset;
  if (whence == SEEK_CUR) position += static_cast<ogg_int64_t>(reader->position);
  if (whence == SEEK_END) position += size;
  if (position < 0 || position > size) return -1;
  reader->position = static_cast<std::size_t>(position);
  return 0;
}

long Tell(void* source) { return static_cast<long>(static_cast<Reader*>(source)->position); }

}  // namespace

DecodedSound DecodeOggVorbis(std::span<const std::uint8_t> bytes) {
  DecodedSound sound;
  Reader reader{bytes};
  OggVorbis_File file;
  if (ov_open_callbacks(&reader, &file, nullptr, 0, {Read, Seek, nullptr, Tell}) != 0) return sound;
  if (const vorbis_info* info = ov_info(&file, -1)) {
    sound.channels = info->channels;
    sound.rate = info->rate;
  }
  char buffer[8192];
  int bitstream = 0;
  long n = 0;
  while ((n = ov_read(&file, buffer, sizeof buffer, &bitstream)) > 0) {
    const std::size_t at = sound.samples.size();
    // ov_read counts bytes, two per sample: 4096 bytes add 2048 samples.
    sound.samples.resize(at + static_cast<std::size_t>(n) / 2);
    std::memcpy(sound.samples.data() + at, buffer, static_cast<std::size_t>(n) / 2 * 2);
  }
  ov_clear(&file);
  // A decoding error drops all samples but keeps channels and rate, unlike a failed open.
  if (n < 0) sound.samples.clear();
  return sound;
}

// The fraction is cut: 0.1 ms at 22050 gives 2.205, so sample 2.
std::int64_t SampleAtMs(long rate, double ms) {
  return static_cast<std::int64_t>(ms * static_cast<double>(rate) / 1000.0);
}
