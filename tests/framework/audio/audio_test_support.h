#pragma once
// What the audio tests share: the manual output pumped by the test, PCM that shows order
// and gaps, WAV images and files in a private device folder, and the encoded fixtures.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "tests/platform/temp_folder.h"

namespace audio_test {

// 16-bit mono samples 1, 2, 3, ... (wrapping below 30000): never silent, each one says
// where in the sound it was.
std::vector<std::int16_t> Ramp(std::size_t frames, std::int16_t first = 1);
std::vector<std::uint8_t> Bytes(const std::vector<std::int16_t>& samples);

// A RIFF WAVE image of the samples, fmt chunk directly followed by the data chunk.
std::vector<std::uint8_t> WavImage(const platform::WaveFormat& format,
                                   const std::vector<std::uint8_t>& pcm);

// The bytes of an encoded fixture ("tones-mono-44100.ogg", a 6 s mono stream;
// "tones-stereo-22050.ogg", 1 s of stereo).
std::vector<std::uint8_t> Fixture(const std::string& name);

// The whole stream decoded front to back, without any seek.
std::vector<std::uint8_t> DecodeWhole(const std::vector<std::uint8_t>& stream);

// Switches to the manual output at full master volume for the test's life.
class ManualOutput {
 public:
  ManualOutput();
  ~ManualOutput();

  // Mixes frames of output and returns their left channel.
  std::vector<std::int16_t> Pump(std::size_t frames);
  // Pumps `step` frames at a time, letting the audio threads run in between, until n samples
  // of sound (silence left out) have come out or it gives up; returns at most n of them.
  std::vector<std::int16_t> PumpSound(std::size_t n, std::size_t step);
};

// A device folder of the test's own; files written into it have device paths.
class DeviceFolder {
 public:
  DeviceFolder();
  ~DeviceFolder();
  // Writes bytes to "\name" and returns that device path.
  std::u16string Write(const std::string& name, const std::vector<std::uint8_t>& bytes);

 private:
  TempFolder folder_;
};

// A registry file of the test's own, seeded as a first run seeds it.
class TempRegistry {
 public:
  TempRegistry();
  ~TempRegistry();

 private:
  TempFolder folder_;
};

}  // namespace audio_test
