/*
 * Turns one stream of 16-bit frames into recordings for several inputs, each at its own rate and
 * sample size. Buffers are prepared, added to an input's queue and, once it is started, filled
 * front first: Capture averages frames and passes each mean to Store. A full buffer leaves through
 * Complete, which posts it to the input's notice queue. One mutex covers the list of inputs and
 * their state, and the private helpers expect it to be held.
 */
#include "platform/linux/wave_capture.h"

#include <algorithm>

#include "platform/linux/wave_header_flags.h"
#include "platform/thread_queue.h"

namespace platform {
namespace {

void Notify(const WaveIn& in, std::uint32_t message, WaveHeader* header) {
  in.notices->Post(message, reinterpret_cast<std::uintptr_t>(&in),
                   reinterpret_cast<std::intptr_t>(header));
}

}  // namespace

WaveCapture::WaveCapture(std::uint32_t captureRate) : captureRate_(captureRate) {}

// Compares addresses without reading through the pointer, so the handle of a closed input gets an
// error code and is not dereferenced.
bool WaveCapture::Knows(const WaveIn* in) const {
  return in &&
         std::any_of(inputs_.begin(), inputs_.end(), [in](const auto& i) { return i.get() == in; });
}

std::uint32_t WaveCapture::Open(WaveIn** in, const WaveFormat& format,
                                ThreadMessageQueue* notices) {
  if (!in || !notices) return MMSYSERR_INVALPARAM;
  *in = nullptr;
  // One channel of 8- or 16-bit PCM, at most at the capture rate.
  const std::uint16_t bytes = format.bitsPerSample / 8;
  // blockAlign and avgBytesPerSec must agree with the other fields: 16-bit at 8000 needs 2 and
  // 16000. The rate limit also means that a captured frame completes at most one sample, which
  // Capture relies on.
  if (format.formatTag != kWaveFormatPcm || format.channels != 1 ||
      (format.bitsPerSample != 8 && format.bitsPerSample != 16) || format.samplesPerSec == 0 ||
      format.samplesPerSec > captureRate_ || format.blockAlign != bytes ||
      format.avgBytesPerSec != format.samplesPerSec * bytes)
    return WAVERR_BADFORMAT;
  auto input = std::make_unique<WaveIn>();
  input->format = format;
  // Just the pointer is kept, so the queue has to outlive the input.
  input->notices = notices;
  WaveIn* opened = input.get();
  {
    std::lock_guard guard(lock_);
    inputs_.push_back(std::move(input));
    Notify(*opened, MM_WIM_OPEN, nullptr);
  }
  *in = opened;
  return MMSYSERR_NOERROR;
}

std::uint32_t WaveCapture::Prepare(WaveIn* in, WaveHeader* header) {
  std::lock_guard guard(lock_);
  return Knows(in) ? MarkPrepared(header) : MMSYSERR_INVALHANDLE;
}

std::uint32_t WaveCapture::Unprepare(WaveIn* in, WaveHeader* header) {
  std::lock_guard guard(lock_);
  return Knows(in) ? MarkUnprepared(header) : MMSYSERR_INVALHANDLE;
}

std::uint32_t WaveCapture::Add(WaveIn* in, WaveHeader* header) {
  std::lock_guard guard(lock_);
  if (!Knows(in)) return MMSYSERR_INVALHANDLE;
  const std::uint32_t result = MarkQueued(header);
  if (result != MMSYSERR_NOERROR) return result;
  header->bytesRecorded = 0;
  in->queue.push_back(header);
  return MMSYSERR_NOERROR;
}

std::uint32_t WaveCapture::Start(WaveIn* in) {
  std::lock_guard guard(lock_);
  if (!Knows(in)) return MMSYSERR_INVALHANDLE;
  in->started = true;
  return MMSYSERR_NOERROR;
}

std::uint32_t WaveCapture::Stop(WaveIn* in) {
  std::lock_guard guard(lock_);
  if (!Knows(in)) return MMSYSERR_INVALHANDLE;
  // Hands back the front buffer alone, even if it is partly filled or empty; the others stay
  // queued for the next Start.
  if (in->started && !in->queue.empty()) Complete(*in);
  in->started = false;
  return MMSYSERR_NOERROR;
}

std::uint32_t WaveCapture::Reset(WaveIn* in) {
  std::lock_guard guard(lock_);
  if (!Knows(in)) return MMSYSERR_INVALHANDLE;
  while (!in->queue.empty()) Complete(*in);
  in->started = false;
  in->position = 0;
  in->sum = 0;
  in->frames = 0;
  in->phase = 0;
  return MMSYSERR_NOERROR;
}

std::uint32_t WaveCapture::Close(WaveIn* in) {
  std::lock_guard guard(lock_);
  if (!Knows(in)) return MMSYSERR_INVALHANDLE;
  if (!in->queue.empty()) return WAVERR_STILLPLAYING;
  // Posted before the erase, which destroys the input that Notify reads.
  Notify(*in, MM_WIM_CLOSE, nullptr);
  inputs_.erase(
      std::find_if(inputs_.begin(), inputs_.end(), [in](const auto& i) { return i.get() == in; }));
  return MMSYSERR_NOERROR;
}

std::uint32_t WaveCapture::GetPosition(WaveIn* in, std::uint32_t* bytes) {
  std::lock_guard guard(lock_);
  if (!Knows(in)) return MMSYSERR_INVALHANDLE;
  if (!bytes) return MMSYSERR_INVALPARAM;
  *bytes = in->position;
  return MMSYSERR_NOERROR;
}

int WaveCapture::StartedCount() {
  std::lock_guard guard(lock_);
  return static_cast<int>(
      std::count_if(inputs_.begin(), inputs_.end(), [](const auto& i) { return i->started; }));
}

void WaveCapture::Complete(WaveIn& in) {
  WaveHeader* header = in.queue.front();
  in.queue.pop_front();
  MarkDone(header);
  Notify(in, MM_WIM_DATA, header);
}

// One sample of the input's rate, the mean of the captured frames it stands for.
void WaveCapture::Store(WaveIn& in, std::int32_t sample) {
  const std::uint32_t size = in.format.blockAlign;
  // A buffer without room for a sample goes back as it is.
  while (!in.queue.empty() &&
         in.queue.front()->bufferLength - in.queue.front()->bytesRecorded < size)
    Complete(in);
  if (in.queue.empty()) return;
  WaveHeader* header = in.queue.front();
  std::uint8_t* at = header->data + header->bytesRecorded;
  if (in.format.bitsPerSample == 8) {
    // 8-bit PCM is unsigned: -32768 becomes 0, 0 becomes 128 and 32767 becomes 255.
    at[0] = static_cast<std::uint8_t>((sample + 32768) >> 8);
  } else {
    at[0] = static_cast<std::uint8_t>(sample);
    at[1] = static_cast<std::uint8_t>(sample >> 8);
  }
  header->bytesRecorded += size;
  in.position += size;
  // The buffer goes back as soon as no further sample fits: one of 5 bytes with 16-bit samples
  // leaves at 4.
  if (header->bufferLength - header->bytesRecorded < size) Complete(in);
}

void WaveCapture::Capture(std::span<const std::int16_t> frames) {
  std::lock_guard guard(lock_);
  for (auto& input : inputs_) {
    WaveIn& in = *input;
    if (!in.started) continue;
    for (std::int16_t frame : frames) {
      in.sum += frame;
      ++in.frames;
      // At a capture rate of 48000 and an input rate of 16000, phase reaches 48000 on every third
      // frame, so a sample is the mean of three. The remainder kept below lets group sizes vary
      // when the rates don't divide evenly.
      in.phase += in.format.samplesPerSec;
      if (in.phase < captureRate_) continue;
      in.phase -= captureRate_;
      // Floor of the mean, whatever the sign.
      const std::int64_t shifted = in.sum + 32768 * in.frames;
      // For frames -1 and -2 the sum -3 is shifted to 65533, halved to 32766 and moved back to -2;
      // plain division would give -1.
      Store(in, static_cast<std::int32_t>(shifted / in.frames - 32768));
      in.sum = 0;
      in.frames = 0;
    }
  }
}

}  // namespace platform
