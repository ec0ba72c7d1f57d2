/*
 * Compresses mono float samples with libvorbis and packs the result into Ogg pages in memory. The
 * calls must come in the order Start, Write for each run of samples, then Finish once. Write and
 * Finish both pass finished blocks through Drain, and the pages gather in one vector that Finish
 * moves out.
 */
#include "tools/resgen/sound/vorbis_encoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace resgen::sound {
namespace {

// The encoder's state, cleared in reverse order of setting up whatever happens.
class Encoder {
 public:
  Encoder() {
    vorbis_info_init(&info_);
    vorbis_comment_init(&comment_);
  }
  ~Encoder() {
    // The stream, block and analysis state exist only once Start has got that far, while info and
    // comment are set up by the constructor and so are cleared on every path.
    if (started_) {
      ogg_stream_clear(&stream_);
      vorbis_block_clear(&block_);
      vorbis_dsp_clear(&dsp_);
    }
    vorbis_comment_clear(&comment_);
    vorbis_info_clear(&info_);
  }
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  bool Start(float quality, int serial) {
    if (vorbis_encode_init_vbr(&info_, 1, kSampleRate, quality) != 0) return false;
    if (vorbis_analysis_init(&dsp_, &info_) != 0) return false;
    vorbis_block_init(&dsp_, &block_);
    ogg_stream_init(&stream_, serial);
    started_ = true;
    ogg_packet identification, comments, codebooks;
    // A Vorbis decoder needs these three packets first and in this order, the codebooks being what
    // it decodes the sound with.
    if (vorbis_analysis_headerout(&dsp_, &comment_, &identification, &comments, &codebooks) != 0) {
      return false;
    }
    ogg_stream_packetin(&stream_, &identification);
    ogg_stream_packetin(&stream_, &comments);
    ogg_stream_packetin(&stream_, &codebooks);
    // The headers stand on pages of their own, before any sound.
    ogg_page page;
    while (ogg_stream_flush(&stream_, &page) != 0) Append(page);
    return true;
  }

  void Write(const float* samples, int count) {
    float** buffer = vorbis_analysis_buffer(&dsp_, count);
    // One channel was asked for, so only buffer[0] exists.
    for (int i = 0; i < count; ++i) buffer[0][i] = std::clamp(samples[i], -1.0f, 1.0f);
    vorbis_analysis_wrote(&dsp_, count);
    Drain();
  }

  std::vector<std::uint8_t> Finish() {
    // A count of zero marks the end of the input. Without it the encoder would go on waiting for
    // more samples and hold back the last ones.
    vorbis_analysis_wrote(&dsp_, 0);
    Drain();
    ogg_page page;
    while (ogg_stream_flush(&stream_, &page) != 0) Append(page);
    return std::move(bytes_);
  }

 private:
  void Drain() {
    ogg_packet packet;
    ogg_page page;
    // One write may complete no block or several, so blocks are taken until none is ready.
    while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
      vorbis_analysis(&block_, nullptr);
      vorbis_bitrate_addblock(&block_);
      while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
        // A page comes out only when enough packets have gathered; the remainder stays in the
        // stream until Finish flushes it.
        ogg_stream_packetin(&stream_, &packet);
        while (ogg_stream_pageout(&stream_, &page) != 0) Append(page);
      }
    }
  }

  void Append(const ogg_page& page) {
    // The page points into memory owned by the stream, so its bytes are copied before the next
    // call on the stream.
    bytes_.insert(bytes_.end(), page.header, page.header + page.header_len);
    bytes_.insert(bytes_.end(), page.body, page.body + page.body_len);
  }

  vorbis_info info_;
  vorbis_comment comment_;
  vorbis_dsp_state dsp_{};
  vorbis_block block_{};
  ogg_stream_state stream_{};
  bool started_ = false;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace

std::vector<std::uint8_t> EncodeOggVorbis(const Samples& samples, float quality, int serial) {
  Encoder encoder;
  if (!encoder.Start(quality, serial)) return {};
  constexpr std::size_t kChunk = 4096;
  // 10,000 samples go in as 4096, 4096 and 1808.
  for (std::size_t at = 0; at < samples.size(); at += kChunk) {
    encoder.Write(samples.data() + at, static_cast<int>(std::min(kChunk, samples.size() - at)));
  }
  return encoder.Finish();
}

}  // namespace resgen::sound
