/*
 * Parses a RIFF WAVE image held in memory and copies out millisecond windows of its samples. A
 * load first fills the image and then takes the format and a view of the samples from it; that
 * view points into the image's bytes and is valid only while they stay in place. Public calls hold
 * the object's mutex, and before a first successful load the zeroed format makes duration and
 * reads come out as 0.
 */
#include "framework/audio/wav_sound.h"

#include <algorithm>
#include <cstring>

namespace framework {
namespace {

constexpr std::size_t kFmtSizeOffset = 16;
constexpr std::size_t kFmtOffset = 20;
constexpr std::uint32_t kFmtFieldsSize = 16;

std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
  // Low byte first: 0x44 0xAC gives 0xAC44, which is 44100. The caller must have checked that both
  // bytes exist.
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(U16(b, at)) | static_cast<std::uint32_t>(U16(b, at + 2)) << 16;
}

bool HasTag(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
  return std::memcmp(b.data() + at, tag, 4) == 0;
}

std::uint64_t RoundDown(std::uint64_t value, std::uint32_t multiple) {
  return value - value % multiple;
}

std::uint64_t RoundUp(std::uint64_t value, std::uint32_t multiple) {
  return RoundDown(value + multiple - 1, multiple);
}

}  // namespace

bool WavSound::LoadFile(std::u16string_view path) {
  MutexLock hold(*this);
  return image_.LoadFile(path) && TakeImage();
}

bool WavSound::LoadResource(int id, std::string_view type) {
  MutexLock hold(*this);
  return image_.LoadResource(id, type) && TakeImage();
}

bool WavSound::TakeImage() {
  // Cleared before the checks, so an image rejected below leaves no format or samples of the
  // former one.
  format_ = {};
  pcm_ = {};
  const std::span<const std::uint8_t> b = image_.Bytes();
  if (b.size() < kFmtOffset || !HasTag(b, 0, "RIFF") || !HasTag(b, 8, "WAVE") ||
      !HasTag(b, 12, "fmt "))
    return false;
  // Kept in 64 bits so that a huge size in the image cannot wrap the offsets built from it. A fmt
  // size of 16 puts the data header at 36 and the samples at 44.
  const std::uint64_t fmtSize = U32(b, kFmtSizeOffset);
  const std::uint64_t dataHeader = kFmtOffset + fmtSize;
  if (fmtSize < kFmtFieldsSize || dataHeader + 8 > b.size() || !HasTag(b, dataHeader, "data"))
    return false;
  const std::uint64_t dataSize = U32(b, dataHeader + 4);
  // The check above ensures that the data header fits, so this subtraction cannot go below zero.
  if (dataSize > b.size() - (dataHeader + 8)) return false;

  platform::WaveFormat f;
  f.formatTag = U16(b, kFmtOffset);
  f.channels = U16(b, kFmtOffset + 2);
  f.samplesPerSec = U32(b, kFmtOffset + 4);
  f.avgBytesPerSec = U32(b, kFmtOffset + 8);
  f.blockAlign = U16(b, kFmtOffset + 12);
  f.bitsPerSample = U16(b, kFmtOffset + 14);
  f.extraSize = 0;
  // Windows are timed by these two: without them nothing can be addressed.
  if (f.blockAlign == 0 || f.avgBytesPerSec == 0) return false;
  format_ = f;
  pcm_ = b.subspan(dataHeader + 8, dataSize);
  return true;
}

platform::WaveFormat WavSound::GetFormat() {
  MutexLock hold(*this);
  return format_;
}

std::uint32_t WavSound::GetDuration() {
  MutexLock hold(*this);
  if (format_.avgBytesPerSec == 0) return 0;
  return static_cast<std::uint32_t>(pcm_.size() * 1000ull / format_.avgBytesPerSec);
}

std::uint32_t WavSound::Read(SoundReadRequest& request) {
  MutexLock hold(*this);
  const std::uint32_t frameBytes = format_.blockAlign;
  const std::uint64_t rate = format_.avgBytesPerSec;
  std::uint32_t n = 0;
  if (frameBytes != 0 && request.buffer) {
    const std::uint64_t size = pcm_.size();
    // The start is rounded up and the end down, so that a timed window holds whole frames. At
    // 88200 bytes per second with 4-byte frames, 10 ms is byte 882: a start there becomes 884, an
    // end 880.
    const std::uint64_t start = RoundUp(rate * request.startMs / 1000, frameBytes);
    const std::uint64_t end =
        request.endMs == 0
            ? size
            : std::min<std::uint64_t>(size, RoundDown(rate * request.endMs / 1000, frameBytes));
    const std::uint64_t from = start + request.position;
    if (from < end) {
      // The last read of a window may be shorter than asked, and a position at or past the end
      // gives 0. The position is left for the caller to advance.
      n = static_cast<std::uint32_t>(std::min<std::uint64_t>(request.size, end - from));
      std::memcpy(request.buffer, pcm_.data() + from, n);
    }
  }
  request.size = n;
  return n;
}

}  // namespace framework
