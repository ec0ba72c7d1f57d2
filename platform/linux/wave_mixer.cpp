/*
 * Mixes the queued PCM blocks of several voices into one 16-bit stereo stream, resampling them and
 * applying the voice's and the master volume. Write queues a block; Mix adds the voices that are
 * not paused into a 32-bit accumulator, clamps the sums and collects the blocks that are used up.
 * Their callbacks run after the lock is released, so a callback may call Write again. A voice
 * counts its completions still on their way, and Reset and Close wait on that count before they
 * finish.
 */
#include "platform/linux/wave_mixer.h"

#include "platform/linux/wave_header_flags.h"

#include <algorithm>
#include <limits>

namespace platform {
namespace {

constexpr std::uint32_t kMaxRate = 384000;
// The step of a voice at the output rate: one source frame per output frame.
constexpr std::uint64_t kSameRate = 1ull << 32;

bool IsPlayable(const WaveFormat& f) {
  if (f.formatTag != kWaveFormatPcm) return false;
  if (f.channels < 1 || f.channels > 2) return false;
  if (f.bitsPerSample != 8 && f.bitsPerSample != 16) return false;
  // The cap keeps the byte rate and the shifted step in Open far from overflow.
  if (f.samplesPerSec == 0 || f.samplesPerSec > kMaxRate) return false;
  return f.blockAlign == f.channels * f.bitsPerSample / 8 &&
         f.avgBytesPerSec == f.samplesPerSec * f.blockAlign;
}

// 0..0xFFFF as 0..65536, so that full volume multiplies exactly by one.
std::uint32_t Gain(std::uint32_t channel) { return channel + (channel >> 15); }

// Takes one channel from the low 16 bits of both volumes. Two full volumes give 65536 * 65536 >>
// 16 = 65536, and that product is 2^32, hence the 64-bit type. 0x8000 against a full master gives
// 32769, about half.
std::int64_t CombinedGain(std::uint32_t voice, std::uint32_t master) {
  return static_cast<std::int64_t>(Gain(voice & 0xFFFF)) * Gain(master & 0xFFFF) >> 16;
}

std::int32_t SampleAt(const std::uint8_t* p, std::uint16_t bits) {
  // 8-bit PCM is unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
  if (bits == 8) return (static_cast<std::int32_t>(*p) - 128) * 256;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | p[1] << 8));
}

std::int16_t Clamp16(std::int32_t v) {
  return static_cast<std::int16_t>(std::clamp<std::int32_t>(
      v, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

}  // namespace

// Open divides by this rate, so it must not be zero.
WaveMixer::WaveMixer(std::uint32_t outputRate) : outputRate_(outputRate) {}

bool WaveMixer::Knows(const WaveOut* out) const {
  return out && std::any_of(voices_.begin(), voices_.end(),
                            [out](const auto& v) { return v.get() == out; });
}

std::uint32_t WaveMixer::Open(WaveOut** out, const WaveFormat& format, WaveOutProc proc,
                              void* instance) {
  if (!out) return MMSYSERR_INVALPARAM;
  *out = nullptr;
  if (!IsPlayable(format)) return WAVERR_BADFORMAT;
  auto voice = std::make_unique<WaveOut>();
  voice->format = format;
  voice->proc = proc;
  voice->instance = instance;
  // A 22050 source at an output rate of 44100 gets 0x80000000, half a source frame per output
  // frame.
  voice->step = (static_cast<std::uint64_t>(format.samplesPerSec) << 32) / outputRate_;
  WaveOut* opened = voice.get();
  {
    std::lock_guard guard(lock_);
    voices_.push_back(std::move(voice));
  }
  *out = opened;
  // Called with the lock free and *out already set, so the callback can use the handle.
  if (proc) proc(opened, WOM_OPEN, instance, nullptr);
  return MMSYSERR_NOERROR;
}

std::uint32_t WaveMixer::Prepare(WaveOut* out, WaveHeader* header) {
  std::lock_guard guard(lock_);
  return Knows(out) ? MarkPrepared(header) : MMSYSERR_INVALHANDLE;
}

std::uint32_t WaveMixer::Unprepare(WaveOut* out, WaveHeader* header) {
  std::lock_guard guard(lock_);
  return Knows(out) ? MarkUnprepared(header) : MMSYSERR_INVALHANDLE;
}

std::uint32_t WaveMixer::Write(WaveOut* out, WaveHeader* header) {
  std::lock_guard guard(lock_);
  if (!Knows(out)) return MMSYSERR_INVALHANDLE;
  const std::uint32_t result = MarkQueued(header);
  if (result == MMSYSERR_NOERROR) out->queue.push_back(header);
  return result;
}

// Hands back the queued blocks unplayed and ends a pause; the volume stays. A WOM_DONE callback
// must not call this on its own voice: the count falls only after the callbacks return, so the
// wait would not end.
std::uint32_t WaveMixer::Reset(WaveOut* out) {
  std::vector<Completion> done;
  {
    std::unique_lock guard(lock_);
    if (!Knows(out)) return MMSYSERR_INVALHANDLE;
    for (WaveHeader* header : out->queue) Complete(*out, header, done);
    out->queue.clear();
    out->offset = 0;
    out->phase = 0;
    out->position = 0;
    out->paused = false;
    // Completions the mixer took earlier go first, so none of them arrives after ours.
    delivered_.wait(guard, [&] { return out->deliveries == static_cast<int>(done.size()); });
  }
  Deliver(done);
  return MMSYSERR_NOERROR;
}

std::uint32_t WaveMixer::Close(WaveOut* out) {
  std::unique_ptr<WaveOut> closed;
  {
    std::unique_lock guard(lock_);
    if (!Knows(out)) return MMSYSERR_INVALHANDLE;
    if (!out->queue.empty()) return WAVERR_STILLPLAYING;
    delivered_.wait(guard, [&] { return out->deliveries == 0; });
    auto it = std::find_if(voices_.begin(), voices_.end(),
                           [out](const auto& v) { return v.get() == out; });
    // Taken out of the list before the last callback: the other calls no longer know the handle,
    // while the object itself lives until this function returns.
    closed = std::move(*it);
    voices_.erase(it);
  }
  if (closed->proc) closed->proc(closed.get(), WOM_CLOSE, closed->instance, nullptr);
  return MMSYSERR_NOERROR;
}

std::uint32_t WaveMixer::Pause(WaveOut* out) {
  std::lock_guard guard(lock_);
  if (!Knows(out)) return MMSYSERR_INVALHANDLE;
  // Blocks can still be queued meanwhile, but Mix passes the voice over. Reset clears the flag.
  out->paused = true;
  return MMSYSERR_NOERROR;
}

std::uint32_t WaveMixer::GetVolume(WaveOut* out, std::uint32_t* volume) {
  std::lock_guard guard(lock_);
  if (!volume) return MMSYSERR_INVALPARAM;
  // A null handle means the master volume. In both volumes the low 16 bits are left and the high
  // 16 right.
  if (!out) {
    *volume = master_;
    return MMSYSERR_NOERROR;
  }
  if (!Knows(out)) return MMSYSERR_INVALHANDLE;
  *volume = out->volume;
  return MMSYSERR_NOERROR;
}

std::uint32_t WaveMixer::SetVolume(WaveOut* out, std::uint32_t volume) {
  std::lock_guard guard(lock_);
  if (!out) {
    master_ = volume;
    return MMSYSERR_NOERROR;
  }
  if (!Knows(out)) return MMSYSERR_INVALHANDLE;
  out->volume = volume;
  return MMSYSERR_NOERROR;
}

std::uint32_t WaveMixer::GetPosition(WaveOut* out, std::uint32_t* bytes) {
  std::lock_guard guard(lock_);
  if (!Knows(out)) return MMSYSERR_INVALHANDLE;
  if (!bytes) return MMSYSERR_INVALPARAM;
  *bytes = out->position;
  return MMSYSERR_NOERROR;
}

bool WaveMixer::HasVoices() {
  std::lock_guard guard(lock_);
  return !voices_.empty();
}

// Leaves the queue to the caller, since Reset calls this while walking it. proc and instance are
// copied so that Deliver can run the callbacks without the lock.
void WaveMixer::Complete(WaveOut& voice, WaveHeader* header, std::vector<Completion>& done) {
  MarkDone(header);
  ++voice.deliveries;
  done.push_back({&voice, voice.proc, voice.instance, header});
}

// Afterwards the queue is empty or its front block holds at least one whole frame, which MixVoice
// and Advance depend on. With 4-byte frames a 10-byte block ends at offset 8: the last 2 bytes
// count towards position and the block completes. A block of length 0 completes at once.
void WaveMixer::DropPlayedBlocks(WaveOut& voice, std::vector<Completion>& done) {
  const std::uint32_t frameBytes = voice.format.blockAlign;
  while (!voice.queue.empty()) {
    WaveHeader* front = voice.queue.front();
    const std::uint32_t left = front->bufferLength - voice.offset;
    if (left >= frameBytes) return;
    voice.position += left;  // a partial frame at the end is skipped
    voice.offset = 0;
    voice.queue.pop_front();
    Complete(voice, front, done);
  }
}

// Looks past block ends: with one frame left in the front block, ahead = 1 finds the first frame
// of the next. False means the queue ends before that frame.
bool WaveMixer::PeekFrame(const WaveOut& voice, int ahead, Frame& frame) {
  const std::uint32_t frameBytes = voice.format.blockAlign;
  std::uint32_t offset = voice.offset;
  for (const WaveHeader* header : voice.queue) {
    const std::uint32_t frames = (header->bufferLength - offset) / frameBytes;
    if (static_cast<std::uint32_t>(ahead) < frames) {
      const std::uint8_t* p = header->data + offset + ahead * frameBytes;
      const std::uint16_t bits = voice.format.bitsPerSample;
      frame.left = SampleAt(p, bits);
      frame.right = voice.format.channels == 2 ? SampleAt(p + bits / 8, bits) : frame.left;
      return true;
    }
    ahead -= static_cast<int>(frames);
    offset = 0;
  }
  return false;
}

// Steps over source frames, crossing blocks and completing those used up. Frames beyond the end of
// the queue are dropped, so a voice that runs dry owes nothing later.
void WaveMixer::Advance(WaveOut& voice, std::uint64_t frames, std::vector<Completion>& done) {
  const std::uint32_t frameBytes = voice.format.blockAlign;
  while (frames > 0 && !voice.queue.empty()) {
    const WaveHeader* front = voice.queue.front();
    const std::uint64_t inBlock = (front->bufferLength - voice.offset) / frameBytes;
    const std::uint32_t taken = static_cast<std::uint32_t>(std::min(frames, inBlock));
    voice.offset += taken * frameBytes;
    voice.position += taken * frameBytes;
    frames -= taken;
    DropPlayedBlocks(voice, done);
  }
}

// A voice at the output rate takes one source frame per output frame, so each block's frames
// mix in one run, with nothing to interpolate.
void WaveMixer::MixSameRate(WaveOut& voice, std::size_t frames, std::vector<Completion>& done) {
  const std::int64_t gainLeft = CombinedGain(voice.volume, master_);
  const std::int64_t gainRight = CombinedGain(voice.volume >> 16, master_ >> 16);
  const std::uint32_t frameBytes = voice.format.blockAlign;
  const std::uint16_t bits = voice.format.bitsPerSample;
  const bool stereo = voice.format.channels == 2;
  DropPlayedBlocks(voice, done);
  for (std::size_t i = 0; i < frames && !voice.queue.empty();) {
    const WaveHeader* front = voice.queue.front();
    const std::size_t run =
        std::min<std::size_t>(frames - i, (front->bufferLength - voice.offset) / frameBytes);
    const std::uint8_t* p = front->data + voice.offset;
    for (std::size_t k = i; k < i + run; ++k, p += frameBytes) {
      const std::int32_t left = SampleAt(p, bits);
      const std::int32_t right = stereo ? SampleAt(p + bits / 8, bits) : left;
      sum_[2 * k] += static_cast<std::int32_t>(left * gainLeft >> 16);
      sum_[2 * k + 1] += static_cast<std::int32_t>(right * gainRight >> 16);
    }
    i += run;
    // Comes after the samples are read, because it may complete the block and take it off the
    // queue.
    Advance(voice, run, done);
  }
}

void WaveMixer::MixVoice(WaveOut& voice, std::size_t frames, std::vector<Completion>& done) {
  if (voice.step == kSameRate && voice.phase == 0) return MixSameRate(voice, frames, done);
  const std::int64_t gainLeft = CombinedGain(voice.volume, master_);
  const std::int64_t gainRight = CombinedGain(voice.volume >> 16, master_ >> 16);
  DropPlayedBlocks(voice, done);
  for (std::size_t i = 0; i < frames && !voice.queue.empty(); ++i) {
    Frame frame;
    PeekFrame(voice, 0, frame);
    const auto fraction = static_cast<std::int64_t>(voice.phase);
    Frame next;
    // The last queued frame has no neighbour yet and is used as it is.
    if (fraction != 0 && PeekFrame(voice, 1, next)) {
      // Linear interpolation: from 0 to 100 with fraction 0x80000000 gives 50.
      frame.left += static_cast<std::int32_t>((next.left - frame.left) * fraction >> 32);
      frame.right += static_cast<std::int32_t>((next.right - frame.right) * fraction >> 32);
    }
    sum_[2 * i] += static_cast<std::int32_t>(frame.left * gainLeft >> 16);
    sum_[2 * i + 1] += static_cast<std::int32_t>(frame.right * gainRight >> 16);
    voice.phase += voice.step;
    // The whole part of phase is the number of source frames to step; the fraction stays for the
    // next output frame, even across blocks and calls of Mix.
    Advance(voice, voice.phase >> 32, done);
    voice.phase &= 0xFFFFFFFF;
  }
}

void WaveMixer::Mix(std::span<std::int16_t> out) {
  const std::size_t frames = out.size() / 2;
  std::vector<Completion> done;
  {
    std::lock_guard guard(lock_);
    sum_.assign(frames * 2, 0);
    for (auto& voice : voices_) {
      if (!voice->paused) MixVoice(*voice, frames, done);
    }
    // Clamping waits until the voices are summed, so opposite peaks cancel first: 30000 + 30000 -
    // 40000 stays 20000.
    std::transform(sum_.begin(), sum_.end(), out.begin(), Clamp16);
  }
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(frames * 2), out.end(), 0);
  Deliver(done);
}

// Call it with the lock free, as it takes the lock itself. The counts go down after the whole
// batch of callbacks, because Close may free a voice once its count is zero.
void WaveMixer::Deliver(const std::vector<Completion>& done) {
  if (done.empty()) return;
  for (const Completion& c : done) {
    if (c.proc) c.proc(c.voice, WOM_DONE, c.instance, c.header);
  }
  std::lock_guard guard(lock_);
  for (const Completion& c : done) --c.voice->deliveries;
  delivered_.notify_all();
}

}  // namespace platform
