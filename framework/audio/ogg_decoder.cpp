/*
 * Decodes an Ogg Vorbis stream held in memory into PCM, with reads addressed by a time window and
 * a byte offset. Open hands a heap-allocated source to the decoder library, which deletes it
 * through the close callback when ov_clear runs. ReadPcm turns window and offset into a frame
 * number and seeks only when the stream is not already there.
 */
#include "framework/audio/ogg_decoder.h"

#include "framework/audio/ogg_memory_source.h"

namespace framework {

OggDecoder::OggDecoder() : file_(std::make_unique<OggVorbis_File>()) {}

OggDecoder::~OggDecoder() { Close(); }

bool OggDecoder::Open(std::span<const std::uint8_t> bytes) {
  Close();
  OggMemorySource* source = OggMemorySource::Create(bytes.data(), bytes.size());
  if (!source) return false;
  if (ov_open_callbacks(source, file_.get(), nullptr, 0, OggMemorySource::Callbacks()) != 0) {
    // A failed open does not close the source.
    delete source;
    return false;
  }
  const vorbis_info* info = ov_info(file_.get(), -1);
  if (!info || info->channels <= 0 || info->channels > 0xFFFF || info->rate <= 0) {
    ov_clear(file_.get());
    return false;
  }
  format_ = platform::MakePcmFormat(static_cast<std::uint16_t>(info->channels),
                                    static_cast<std::uint32_t>(info->rate));
  open_ = true;
  return true;
}

void OggDecoder::Close() {
  if (open_) ov_clear(file_.get());
  open_ = false;
  format_ = {};
}

std::uint32_t OggDecoder::GetDurationMs() {
  if (!open_) return 0;
  const ogg_int64_t ms = ov_time_total(file_.get(), -1);
  return ms > 0 ? static_cast<std::uint32_t>(ms) : 0;
}

std::uint32_t OggDecoder::ReadPcm(std::uint32_t startMs, std::uint32_t endMs, std::uint32_t offset,
                                  std::uint8_t* destination, std::uint32_t maximum) {
  if (!open_ || !destination) return 0;
  const std::uint64_t frameBytes = format_.blockAlign;
  const std::uint64_t rate = format_.samplesPerSec;
  // 64-bit frame numbers, so windows may start anywhere in the stream.
  const std::uint64_t target = offset / frameBytes + startMs * rate / 1000;
  if (endMs != 0) {
    // With 4-byte frames at 44100 Hz, startMs 1000 and offset 400 give target 44200. An endMs of
    // 1010 gives last 44541, so at most 341 frames, or 1364 bytes, are read.
    const std::uint64_t last = rate * endMs / 1000;
    if (target >= last) return 0;
    if (last < target + maximum / frameBytes)
      maximum = static_cast<std::uint32_t>(frameBytes * (last - target));
  }
  if (static_cast<std::uint64_t>(ov_pcm_tell(file_.get())) != target &&
      ov_pcm_seek(file_.get(), static_cast<ogg_int64_t>(target)) != 0)
    return 0;
  int bitstream = 0;
  // One call may decode fewer bytes than maximum, so a caller that wants a full buffer has to
  // repeat it.
  const long n = ov_read(file_.get(), reinterpret_cast<char*>(destination),
                         static_cast<int>(maximum), &bitstream);
  return n > 0 ? static_cast<std::uint32_t>(n) : 0;
}

}  // namespace framework
