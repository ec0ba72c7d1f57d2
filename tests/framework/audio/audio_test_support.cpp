/*
 * Builds the sounds and surroundings for the audio tests. Ramp, Bytes and WavImage turn numbered
 * samples into a WAV image, which DeviceFolder can store where the game's device paths lead.
 * ManualOutput then lets a test pull the mixed sound out by hand and compare it sample by sample.
 * The classes change settings of the whole process in their constructors and undo them in their
 * destructors, so an object has to outlive the code that relies on it.
 */
#include "tests/framework/audio/audio_test_support.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "framework/audio/ogg_decoder.h"
#include "platform/registry.h"

namespace audio_test {
namespace {

// Low byte first, as RIFF files need it: 0x1234 is stored as 34 12. Higher bits of v are dropped.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// Copies exactly four characters without a terminator, so the tag must have at least four.
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
  out.insert(out.end(), tag, tag + 4);
}

}  // namespace

std::vector<std::int16_t> Ramp(std::size_t frames, std::int16_t first) {
  std::vector<std::int16_t> samples(frames);
  // With first at 1, frame 0 gives 1, frame 29999 gives 30000 and frame 30000 gives 1 again. No
  // sample is 0 as long as first is at least 1.
  for (std::size_t i = 0; i < frames; ++i)
    samples[i] = static_cast<std::int16_t>((first - 1 + static_cast<int>(i % 30000)) % 30000 + 1);
  return samples;
}

std::vector<std::uint8_t> Bytes(const std::vector<std::int16_t>& samples) {
  std::vector<std::uint8_t> out;
  for (std::int16_t s : samples) Put16(out, static_cast<std::uint16_t>(s));
  return out;
}

std::vector<std::uint8_t> WavImage(const platform::WaveFormat& format,
                                   const std::vector<std::uint8_t>& pcm) {
  std::vector<std::uint8_t> out;
  PutTag(out, "RIFF");
  // Counts everything after this field: 4 bytes for WAVE, 24 for the fmt chunk and 8 for the data
  // header. 100 bytes of samples give 136 here and 144 for the whole image.
  Put32(out, static_cast<std::uint32_t>(36 + pcm.size()));
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, format.formatTag);
  Put16(out, format.channels);
  Put32(out, format.samplesPerSec);
  Put32(out, format.avgBytesPerSec);
  Put16(out, format.blockAlign);
  Put16(out, format.bitsPerSample);
  PutTag(out, "data");
  Put32(out, static_cast<std::uint32_t>(pcm.size()));
  out.insert(out.end(), pcm.begin(), pcm.end());
  return out;
}

std::vector<std::uint8_t> Fixture(const std::string& name) {
  // A file that cannot be opened gives an empty vector, not an error.
  std::ifstream file(std::string(AUDIO_FIXTURES) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> DecodeWhole(const std::vector<std::uint8_t>& stream) {
  framework::OggDecoder decoder;
  std::vector<std::uint8_t> all;
  if (!decoder.Open(stream)) return all;
  std::vector<std::uint8_t> buffer(4096);
  for (;;) {
    // The number of bytes decoded so far is passed as the position, so each read goes on exactly
    // where the last one ended.
    const std::uint32_t n =
        decoder.ReadPcm(0, 0, static_cast<std::uint32_t>(all.size()), buffer.data(), 4096);
    if (n == 0) return all;
    all.insert(all.end(), buffer.begin(), buffer.begin() + n);
  }
}

ManualOutput::ManualOutput() {
  platform::UseManualAudioOutput();
  // Full volume on both channels; anything less would scale the samples and break exact
  // comparisons.
  platform::SetWaveVolume(nullptr, 0xFFFFFFFF);
}

ManualOutput::~ManualOutput() { platform::UseDeviceAudioOutput(); }

std::vector<std::int16_t> ManualOutput::Pump(std::size_t frames) {
  std::vector<std::int16_t> stereo(frames * 2);
  platform::PumpAudio(stereo);
  std::vector<std::int16_t> left(frames);
  for (std::size_t i = 0; i < frames; ++i) left[i] = stereo[2 * i];
  return left;
}

std::vector<std::int16_t> ManualOutput::PumpSound(std::size_t n, std::size_t step) {
  std::vector<std::int16_t> sound;
  // The limit on rounds ends the wait when no sound ever comes, and the result is then shorter
  // than n. The last round may bring more than n samples, which the resize cuts off.
  for (int i = 0; i < 100000 && sound.size() < n; ++i) {
    for (std::int16_t s : Pump(step))
      if (s != 0) sound.push_back(s);
    std::this_thread::yield();
  }
  sound.resize(std::min(sound.size(), n));
  return sound;
}

DeviceFolder::DeviceFolder() { ::setenv("POKER_DEVICE_ROOT", folder_.path().c_str(), 1); }

DeviceFolder::~DeviceFolder() { ::unsetenv("POKER_DEVICE_ROOT"); }

std::u16string DeviceFolder::Write(const std::string& name,
                                   const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(folder_.path() / name, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  // Widens character by character, which is right for ASCII names only: "music.wav" becomes
  // "\music.wav".
  return u"\\" + std::u16string(name.begin(), name.end());
}

TempRegistry::TempRegistry() {
  ::setenv("POKER_REGISTRY", (folder_.path() / "registry").c_str(), 1);
  platform::ReloadRegistry();
}

TempRegistry::~TempRegistry() {
  ::unsetenv("POKER_REGISTRY");
  // Reloaded after the variable is gone and while the folder still exists, so that later tests do
  // not keep this registry.
  platform::ReloadRegistry();
}

}  // namespace audio_test
