/*
 * Lets the decoder library read bytes in memory as if they were a file. The callbacks get the
 * OggMemorySource back as their opaque pointer and share its position: reads advance it, seeks
 * move it and tell reports it. The bytes stay the caller's when the source is deleted.
 */
#include "framework/audio/ogg_memory_source.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace framework {

OggMemorySource* OggMemorySource::Create(const std::uint8_t* data, std::size_t size) {
  if (!data) return nullptr;
  auto* source = new OggMemorySource;
  source->data = data;
  source->size = size;
  source->valid = true;
  return source;
}

std::size_t OggMemorySource::ReadFunc(void* destination, std::size_t itemSize, std::size_t count,
                                      void* source) {
  auto* s = static_cast<OggMemorySource*>(source);
  if (!s || !s->valid || !destination) return 0;
  // SeekFunc keeps position within size, so the subtraction cannot wrap. With 10 bytes left, a
  // request for 4096 gives 10 and the next gives 0.
  const std::size_t n = std::min(s->size - s->position, itemSize * count);
  if (n == 0) return 0;
  std::memcpy(destination, s->data + s->position, n);
  s->position += n;
  return n;
}

int OggMemorySource::SeekFunc(void* source, ogg_int64_t offset, int whence) {
  auto* s = static_cast<OggMemorySource*>(source);
  if (!s) return -1;
  // Sounds are far below 2 GB: the low 32 bits of the offset are enough.
  const auto delta = static_cast<std::int64_t>(static_cast<std::int32_t>(offset));
  std::int64_t position;
  switch (whence) {
    case SEEK_SET:
      position = delta;
      break;
    case SEEK_CUR:
      position = static_cast<std::int64_t>(s->position) + delta;
      break;
    case SEEK_END:
      position = static_cast<std::int64_t>(s->size);
      break;
    default:
      return -1;
  }
  // A target outside the data is clamped, not refused: from position 5, a move of -8 lands on 0.
  s->position = static_cast<std::size_t>(
      std::clamp<std::int64_t>(position, 0, static_cast<std::int64_t>(s->size)));
  return 0;
}

int OggMemorySource::CloseFunc(void* source) {
  delete static_cast<OggMemorySource*>(source);
  return 0;
}

long OggMemorySource::TellFunc(void* source) {
  const auto* s = static_cast<const OggMemorySource*>(source);
  return s ? static_cast<long>(s->position) : -1;
}

ov_callbacks OggMemorySource::Callbacks() { return {&ReadFunc, &SeekFunc, &CloseFunc, &TellFunc}; }

}  // namespace framework
