#pragma once
// The recording side behind the wave input: inputs with their queues of buffers, filled from
// one stream of captured 16-bit mono frames at the capture rate, each converted to its own
// format. Whoever drives the capture (the sound device's thread, or a test) calls Capture.
// Notices go to each input's thread queue under the lock, so none of an input's arrives after
// the call that stopped, reset or closed it has returned.
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "platform/audio.h"

namespace platform {

struct WaveIn {
  WaveFormat format;
  ThreadMessageQueue* notices = nullptr;
  std::deque<WaveHeader*> queue;
  bool started = false;
  std::uint32_t position = 0;  // bytes stored since opened or reset
  // The conversion: captured frames summed until one sample of the input's rate is due.
  std::int64_t sum = 0;
  std::int64_t frames = 0;
  std::uint32_t phase = 0;
};

class WaveCapture {
 public:
  explicit WaveCapture(std::uint32_t captureRate);
  WaveCapture(const WaveCapture&) = delete;
  WaveCapture& operator=(const WaveCapture&) = delete;

  std::uint32_t Open(WaveIn** in, const WaveFormat& format, ThreadMessageQueue* notices);
  std::uint32_t Prepare(WaveIn* in, WaveHeader* header);
  std::uint32_t Unprepare(WaveIn* in, WaveHeader* header);
  std::uint32_t Add(WaveIn* in, WaveHeader* header);
  std::uint32_t Start(WaveIn* in);
  std::uint32_t Stop(WaveIn* in);
  std::uint32_t Reset(WaveIn* in);
  std::uint32_t Close(WaveIn* in);
  std::uint32_t GetPosition(WaveIn* in, std::uint32_t* bytes);

  // How many inputs are recording; the device is needed only while some are.
  int StartedCount();

  // Hands captured frames to every input that records.
  void Capture(std::span<const std::int16_t> frames);

 private:
  bool Knows(const WaveIn* in) const;
  void Complete(WaveIn& in);
  void Store(WaveIn& in, std::int32_t sample);

  std::mutex lock_;
  std::vector<std::unique_ptr<WaveIn>> inputs_;
  const std::uint32_t captureRate_;
};

}  // namespace platform
