/*
 * Joins loaded bytes and decoder into a sound source. Format and duration are taken once at load
 * time, and the public methods hold the lock, so a load cannot swap the bytes during a read.
 */
#include "framework/audio/ogg_sound.h"

namespace framework {

bool OggSound::LoadFile(std::u16string_view path) {
  MutexLock hold(*this);
  // Closed before the bytes are replaced, because the decoder reads them in place.
  decoder_.Close();
  return OpenDecoder(stream_.LoadFile(path));
}

bool OggSound::LoadResource(int id, std::string_view type) {
  MutexLock hold(*this);
  decoder_.Close();
  return OpenDecoder(stream_.LoadResource(id, type));
}

bool OggSound::OpenDecoder(bool loaded) {
  if (loaded) decoder_.Open(stream_.Bytes());
  format_ = decoder_.GetFormat();
  durationMs_ = decoder_.GetDurationMs();
  return loaded;
}

platform::WaveFormat OggSound::GetFormat() {
  MutexLock hold(*this);
  return format_;
}

std::uint32_t OggSound::GetDuration() {
  MutexLock hold(*this);
  return durationMs_;
}

std::uint32_t OggSound::Read(SoundReadRequest& request) {
  MutexLock hold(*this);
  std::uint32_t total = 0;
  while (total < request.size) {
    const std::uint32_t n =
        decoder_.ReadPcm(request.startMs, request.endMs, request.position + total,
                         request.buffer + total, request.size - total);
    // Zero means the window's end or a decoder error; shorter reads just continue.
    if (n == 0) break;
    total += n;
  }
  return total;
}

}  // namespace framework
