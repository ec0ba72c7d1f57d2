#pragma once
// A whole Ogg Vorbis stream decoded with Tremor, as the program's sound reader decodes it.
#include <cstdint>
#include <span>
#include <vector>

struct DecodedSound {
  int channels = 0;
  long rate = 0;
  std::vector<std::int16_t> samples;  // interleaved
};

// Empty samples and no channels when the stream cannot be opened.
DecodedSound DecodeOggVorbis(std::span<const std::uint8_t> bytes);

// The sample at a time in milliseconds, as the program addresses windows.
std::int64_t SampleAtMs(long rate, double ms);
