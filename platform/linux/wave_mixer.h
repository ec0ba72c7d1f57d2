#pragma once
// The mix behind the wave output: voices with their queues of blocks, mixed into 16-bit
// stereo at one output rate. Whoever drives the output (the sound device's thread, or a
// test) calls Mix; completions are delivered after the mixer's lock is released.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "platform/audio.h"

namespace platform {

struct WaveOut {
  WaveFormat format;
  WaveOutProc proc = nullptr;
  void* instance = nullptr;
  std::deque<WaveHeader*> queue;
  std::uint32_t offset = 0;  // bytes of the front block already played
  std::uint64_t phase = 0;   // position between two source frames, 32-bit fraction
  std::uint64_t step = 0;    // source frames per output frame, 32-bit fraction
  std::uint32_t volume = 0xFFFFFFFF;
  std::uint32_t position = 0;
  bool paused = false;
  int deliveries = 0;  // completions taken off the queue whose callbacks have not run yet
};

class WaveMixer {
 public:
  explicit WaveMixer(std::uint32_t outputRate);
  WaveMixer(const WaveMixer&) = delete;
  WaveMixer& operator=(const WaveMixer&) = delete;

  std::uint32_t Open(WaveOut** out, const WaveFormat& format, WaveOutProc proc, void* instance);
  std::uint32_t Prepare(WaveOut* out, WaveHeader* header);
  std::uint32_t Unprepare(WaveOut* out, WaveHeader* header);
  std::uint32_t Write(WaveOut* out, WaveHeader* header);
  std::uint32_t Reset(WaveOut* out);
  std::uint32_t Close(WaveOut* out);
  std::uint32_t Pause(WaveOut* out);
  std::uint32_t GetVolume(WaveOut* out, std::uint32_t* volume);
  std::uint32_t SetVolume(WaveOut* out, std::uint32_t volume);
  std::uint32_t GetPosition(WaveOut* out, std::uint32_t* bytes);

  bool HasVoices();

  // Fills out (interleaved stereo) with the next frames of every voice.
  void Mix(std::span<std::int16_t> out);

 private:
  struct Completion {
    WaveOut* voice;
    WaveOutProc proc;
    void* instance;
    WaveHeader* header;
  };
  struct Frame {
    std::int32_t left = 0;
    std::int32_t right = 0;
  };

  bool Knows(const WaveOut* out) const;
  void Complete(WaveOut& voice, WaveHeader* header, std::vector<Completion>& done);
  void DropPlayedBlocks(WaveOut& voice, std::vector<Completion>& done);
  static bool PeekFrame(const WaveOut& voice, int ahead, Frame& frame);
  void Advance(WaveOut& voice, std::uint64_t frames, std::vector<Completion>& done);
  void MixVoice(WaveOut& voice, std::size_t frames, std::vector<Completion>& done);
  void MixSameRate(WaveOut& voice, std::size_t frames, std::vector<Completion>& done);
  void Deliver(const std::vector<Completion>& done);

  std::mutex lock_;
  std::condition_variable delivered_;
  std::vector<std::unique_ptr<WaveOut>> voices_;
  std::uint32_t master_ = 0xFFFFFFFF;
  std::uint32_t outputRate_;
  std::vector<std::int32_t> sum_;  // mix accumulator, used under the lock
};

}  // namespace platform
