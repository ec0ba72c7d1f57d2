// Writes the Ogg Vorbis streams the audio tests decode. A program of its own, because the
// encoder library and the decoder library share symbol names.
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

// The page only points at memory the stream owns, which the next call on the stream may reuse, so
// header and body are copied out at once.
void AppendPage(const ogg_page& page, std::vector<unsigned char>& out) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

std::vector<unsigned char> Encode(const std::vector<std::vector<float>>& channels, long rate) {
  vorbis_info info;
  vorbis_info_init(&info);
  vorbis_encode_init_vbr(&info, static_cast<long>(channels.size()), rate, 0.4f);
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);

  std::vector<unsigned char> out;
  ogg_packet header, commentHeader, codeHeader;
  // A Vorbis stream opens with these three packets in this order. The flush below ends their last
  // page early, because the first audio packet has to begin on a page of its own.
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentHeader);
  ogg_stream_packetin(&stream, &codeHeader);
  ogg_page page;
  while (ogg_stream_flush(&stream, &page)) AppendPage(page, out);

  const std::size_t frames = channels[0].size();
  constexpr std::size_t kChunk = 4096;
  for (std::size_t at = 0;; at += kChunk) {
    // Six seconds at 44100 Hz are 264,600 frames: 64 full chunks, one of 2456, then a pass with n
    // at 0.
    const std::size_t n = at < frames ? std::min(kChunk, frames - at) : 0;
    if (n > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
      for (std::size_t c = 0; c < channels.size(); ++c)
        std::copy_n(channels[c].begin() + static_cast<std::ptrdiff_t>(at), n, buffer[c]);
    }
    // A count of zero tells the encoder that the input has ended. That makes it release its last
    // blocks and mark the final packet, so the loop may break only after the drain below has run
    // once more.
    vorbis_analysis_wrote(&dsp, static_cast<int>(n));
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page)) AppendPage(page, out);
      }
    }
    if (n == 0) break;
  }
  while (ogg_stream_flush(&stream, &page)) AppendPage(page, out);

  // The block and the analysis state refer to info, so info goes last.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

// A chord whose pitch moves, so that every window sounds different.
std::vector<float> Tones(long rate, double seconds, double baseHz) {
  const auto frames = static_cast<std::size_t>(rate * seconds);
  std::vector<float> samples(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / static_cast<double>(rate);
    // The factor runs between 0.75 and 1.25. The two partials below add up to at most 0.5, so no
    // sample clips.
    const double hz = baseHz * (1.0 + 0.25 * std::sin(t));
    samples[i] = static_cast<float>(0.3 * std::sin(2 * std::numbers::pi * hz * t) +
                                    0.2 * std::sin(2 * std::numbers::pi * 1.5 * hz * t));
  }
  return samples;
}

// If the file cannot be opened the stream is already in a failed state, the write does nothing and
// the result is false.
bool Write(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  // The tests look these names up and count on the lengths, such as 6000 ms for the mono stream. A
  // failed first write skips the second stream.
  const bool ok =
      Write(folder + "/tones-mono-44100.ogg", Encode({Tones(44100, 6.0, 440.0)}, 44100)) &&
      Write(folder + "/tones-stereo-22050.ogg",
            Encode({Tones(22050, 1.0, 330.0), Tones(22050, 1.0, 550.0)}, 22050));
  return ok ? 0 : 1;
}
