/*
 * Passes one job at a time from the calling threads to a worker, which copies sound bytes into a
 * ring of blocks and waits when the ring is full. callLock_ covers opening, closing and handing
 * over, and is taken before lock_, which covers the state shared with the worker and the
 * completion callback. Waiting threads sleep on changed_ and test their condition again after each
 * notify. Outside calls to open, stop or close raise an interrupt count, and a waiting caller
 * gives up once it differs from the count it noted.
 */
#include "framework/audio/wave_player.h"

#include <algorithm>
#include <cstring>
#include <system_error>

namespace framework {

// At least one header is kept, since the ring index is taken modulo their number. The blocks share
// one allocation: 4 blocks of 8192 bytes take 32768. It relies on both counts being declared
// before buffers_.
WavePlayer::WavePlayer(std::uint32_t bufferSize, std::uint32_t bufferCount)
    : bufferSize_(bufferSize),
      headerCount_(std::max<std::uint32_t>(bufferCount, 1)),
      buffers_(static_cast<std::size_t>(bufferSize_) * headerCount_),
      headers_(headerCount_),
      freeCount_(headerCount_) {
  ResetRing();
}

WavePlayer::~WavePlayer() {
  // The worker looks at quit_ only between jobs, so the current job has to end first. The join
  // then keeps the thread from outliving the members it uses.
  Close(true);
  {
    std::lock_guard guard(lock_);
    quit_ = true;
  }
  changed_.notify_all();
  if (worker_.joinable()) worker_.join();
}

// --- Callers' side ---

bool WavePlayer::Open(const platform::WaveFormat& format) {
  // Raised before callLock_ is taken: a caller waiting for a sound to drain holds that lock, and
  // the new count makes it let go.
  InterruptWaits();
  std::lock_guard call(callLock_);
  return OpenLocked(format);
}

void WavePlayer::Close(bool immediately) {
  const std::uint64_t interrupts = InterruptWaits();
  std::lock_guard call(callLock_);
  CloseLocked(immediately, interrupts);
}

void WavePlayer::Stop() {
  {
    std::lock_guard guard(lock_);
    ++interrupts_;
    // Requested here as well as in StopLocked, so that the worker starts to stop while another
    // caller still holds callLock_.
    RequestStop();
  }
  changed_.notify_all();
  std::lock_guard call(callLock_);
  StopLocked();
}

// Notes the interrupt count, then tries to hand the job over until it is taken or refused;
// kWaitAgain sends a queued play back to wait behind a sound that got in first. The source is kept
// as a bare pointer, so it must live until the job has finished, which without PLAY_SYNC can be
// after this returns.
bool WavePlayer::PlaySound(SoundSource* source, std::uint32_t flags, std::uint32_t startMs,
                           std::uint32_t endMs) {
  if (!source) return false;
  std::uint64_t interrupts;
  {
    std::lock_guard guard(lock_);
    // PLAY_SKIP_IF_BUSY without PLAY_QUEUE refuses nothing. A draining sound does not count as
    // busy, since its blocks are all queued.
    const bool refuseWhileBusy =
        (flags & PLAY_ONLY_IF_IDLE) || ((flags & PLAY_SKIP_IF_BUSY) && (flags & PLAY_QUEUE));
    if (refuseWhileBusy && state_ == WAVE_PLAYING) return false;
    interrupts = interrupts_;
  }
  std::uint64_t id = 0;
  for (;;) {
    if ((flags & PLAY_QUEUE) && !QueueBehindCurrent(interrupts)) return false;
    const HandOver handed =
        HandOverJob({source, nullptr, flags, startMs, endMs, 0}, interrupts, id);
    if (handed == HandOver::kRefused) return false;
    if (handed == HandOver::kDone) break;
  }
  changed_.notify_all();
  return WaitForJob(id, flags);
}

WavePlayer::HandOver WavePlayer::HandOverJob(Job job, std::uint64_t interrupts, std::uint64_t& id) {
  std::lock_guard call(callLock_);
  // Nothing plays without an output: no sound to stop, no worker to wake.
  if (!out_ && platform::WaveOutDeviceCount() == 0) return HandOver::kRefused;
  if (!StartWorker()) return HandOver::kRefused;
  // This cuts off the current sound without raising the interrupt count, so callers waiting to
  // queue go on waiting.
  if (!(job.flags & PLAY_QUEUE)) StopLocked();
  const platform::WaveFormat format = job.source->GetFormat();
  // A queued play lets the old output drain before it is replaced; for any other play the stop
  // above has already ended the sound, so there is no wait.
  if (out_ && format_ != format) CloseLocked(false, interrupts);
  if (!out_ && !OpenLocked(format)) return HandOver::kRefused;

  std::lock_guard guard(lock_);
  // Checked under the same lock that publishes the job, so a Stop that came during the drain or
  // the opening cannot slip in between.
  if (interrupts_ != interrupts) return HandOver::kRefused;
  // Another caller's sound came first: queue behind that one.
  if ((job.flags & PLAY_QUEUE) && (jobPending_ || state_ == WAVE_PLAYING))
    return HandOver::kWaitAgain;
  job.out = out_;
  job.id = id = ++lastJobId_;
  job_ = job;
  // A request left from an earlier stop would end the new job before its first read.
  stopRequested_ = false;
  state_ = WAVE_PLAYING;
  jobPending_ = true;
  return HandOver::kDone;
}

// Waits until the current sound has been read out, so that the new window follows the
// blocks still playing without a gap.
bool WavePlayer::QueueBehindCurrent(std::uint64_t interrupts) {
  std::unique_lock guard(lock_);
  const bool looping =
      (state_ == WAVE_PLAYING || state_ == WAVE_DRAINING) && (job_.flags & PLAY_LOOP);
  // A looping sound is not read out by itself, so a queued play would wait until someone stopped
  // it.
  if (looping) return false;
  changed_.wait(
      guard, [&] { return (state_ != WAVE_PLAYING && !jobPending_) || interrupts_ != interrupts; });
  return interrupts_ == interrupts;
}

// Ids count upwards, so >= also releases a caller that wakes only after a later job has started or
// finished. With neither flag it returns at once.
bool WavePlayer::WaitForJob(std::uint64_t id, std::uint32_t flags) {
  std::unique_lock guard(lock_);
  if (flags & PLAY_WAIT_STARTED)
    changed_.wait(guard, [&] { return startedJob_ >= id || finishedJob_ >= id; });
  if (flags & PLAY_SYNC) changed_.wait(guard, [&] { return finishedJob_ >= id; });
  return true;
}

std::int32_t WavePlayer::GetState() {
  std::lock_guard guard(lock_);
  return state_;
}

std::uint32_t WavePlayer::GetVolume() {
  std::lock_guard call(callLock_);
  std::uint32_t volume = 0;
  if (out_) platform::GetWaveVolume(out_, &volume);
  return volume;
}

void WavePlayer::SetVolume(std::uint32_t volume) {
  std::lock_guard call(callLock_);
  if (out_) platform::SetWaveVolume(out_, volume);
}

// The returned count already includes the caller's own interrupt, so a Close does not cut its own
// wait short.
std::uint64_t WavePlayer::InterruptWaits() {
  std::uint64_t interrupts;
  {
    std::lock_guard guard(lock_);
    interrupts = ++interrupts_;
  }
  changed_.notify_all();
  return interrupts;
}

void WavePlayer::RequestStop() {
  stopRequested_ = true;
  // The worker will not see a job withdrawn here, so its id is recorded as finished for a caller
  // in WaitForJob.
  if (jobPending_) {
    jobPending_ = false;
    finishedJob_ = job_.id;
  }
}

// --- With callLock_ held ---

bool WavePlayer::StartWorker() {
  if (worker_.joinable()) return true;
  try {
    worker_ = std::thread(&WavePlayer::WaveWorker, this);
  } catch (const std::system_error&) {
    // A thread that cannot be created becomes a refused play instead of an exception in the
    // caller.
    return false;
  }
  return true;
}

void WavePlayer::ResetRing() {
  std::lock_guard guard(lock_);
  for (std::uint32_t i = 0; i < headerCount_; ++i) {
    headers_[i] = {};
    // Each header keeps a fixed slice: with 8192-byte blocks, header 2 starts at byte 16384.
    headers_[i].data = buffers_.data() + static_cast<std::size_t>(i) * bufferSize_;
  }
  freeCount_ = headerCount_;
  nextIndex_ = 0;
}

bool WavePlayer::OpenLocked(const platform::WaveFormat& format) {
  // The ring is reset only after the old output is closed, so no device still holds a header being
  // cleared. An immediate close ignores the count, hence the 0.
  if (out_) CloseLocked(true, 0);
  ResetRing();
  platform::WaveOut* out = nullptr;
  const unsigned devices = platform::WaveOutDeviceCount();
  for (unsigned device = 0; device < devices && !out; ++device) {
    if (platform::OpenWaveOut(&out, device, format, &WaveOutCallback, this) !=
        platform::MMSYSERR_NOERROR)
      out = nullptr;
  }
  if (!out) return false;
  std::lock_guard guard(lock_);
  out_ = out;
  format_ = format;
  state_ = WAVE_OPEN;
  return true;
}

// interrupts: the count this caller saw; a later Stop or Close ends the wait for the
// current sound to play out.
void WavePlayer::CloseLocked(bool immediately, std::uint64_t interrupts) {
  if (!out_) return;
  if (!immediately) {
    std::unique_lock guard(lock_);
    changed_.wait(guard, [&] {
      return (state_ != WAVE_PLAYING && state_ != WAVE_DRAINING) || interrupts_ != interrupts;
    });
  }
  // Runs after a drain too, so the worker has let go of the output before it is closed.
  StopLocked();
  platform::CloseWaveOut(out_);
  std::lock_guard guard(lock_);
  out_ = nullptr;
  format_ = {};
  freeCount_ = headerCount_;
  nextIndex_ = 0;
  state_ = WAVE_CLOSED;
}

void WavePlayer::StopLocked() {
  {
    std::unique_lock guard(lock_);
    RequestStop();
    changed_.notify_all();
    // callLock_ keeps new jobs out and a pending one has just been withdrawn, so after this wait
    // the worker writes no more blocks.
    changed_.wait(guard, [&] { return !jobRunning_; });
  }
  // lock_ must be free here, because the completion callback takes it for each block that comes
  // back.
  if (out_) {
    // Every queued block comes back before the reset returns.
    platform::ResetWaveOut(out_);
    for (platform::WaveHeader& header : headers_) platform::UnprepareWaveHeader(out_, &header);
  }
  std::lock_guard guard(lock_);
  nextIndex_ = 0;
  freeCount_ = headerCount_;
  if (out_) state_ = WAVE_DONE;
  changed_.notify_all();
}

// --- Completion callback, on the output's thread ---

void WavePlayer::WaveOutCallback(platform::WaveOut*, std::uint32_t message, void* instance,
                                 platform::WaveHeader*) {
  if (message == platform::WOM_DONE) static_cast<WavePlayer*>(instance)->OnBlockDone();
}

void WavePlayer::OnBlockDone() {
  {
    std::lock_guard guard(lock_);
    ++freeCount_;
    // With 4 headers, the step from 3 to 4 free ends the draining. In WAVE_PLAYING a fully free
    // ring only means that the worker has yet to queue more.
    if (freeCount_ == headerCount_ && state_ == WAVE_DRAINING) state_ = WAVE_DONE;
  }
  changed_.notify_all();
}

// --- Worker ---

void WavePlayer::WaveWorker() {
  std::unique_lock guard(lock_);
  for (;;) {
    changed_.wait(guard, [&] { return jobPending_ || quit_; });
    if (quit_) break;
    // Copied because a caller may write the next job into job_ once lock_ is released. Pending
    // turns into running under one hold of the lock, so StopLocked cannot find the job in neither
    // state.
    const Job job = job_;
    jobPending_ = false;
    jobRunning_ = true;
    startedJob_ = job.id;
    changed_.notify_all();

    guard.unlock();
    PlayJob(job);
    guard.lock();

    jobRunning_ = false;
    finishedJob_ = job.id;
    changed_.notify_all();
  }
}

void WavePlayer::PlayJob(const Job& job) {
  {
    std::lock_guard guard(lock_);
    state_ = WAVE_PLAYING;
  }
  std::vector<std::uint8_t> buffer(bufferSize_);
  SoundReadRequest request;
  request.buffer = buffer.data();
  request.startMs = job.startMs;
  request.endMs = job.endMs;
  for (;;) {
    std::uint32_t windowBytes = 0;
    while (!StopRequested()) {
      request.size = bufferSize_;
      const std::uint32_t n = job.source->Read(request);
      // A read of 0 bytes marks the end of the window. Waiting for a header before the write gives
      // the piece just read, at most one block, a place in the ring.
      if (n == 0 || !WaitForFreeHeader()) break;
      WriteWaveBlocks(job.out, buffer.data(), n);
      request.position += n;
      windowBytes += n;
    }
    // An empty window would loop without end.
    if (!(job.flags & PLAY_LOOP) || windowBytes == 0 || StopRequested()) break;
    request.position = 0;
  }

  std::unique_lock guard(lock_);
  // All blocks may be back already, and then no further callback would come to end the draining,
  // so the state goes straight to done.
  const bool drained = stopRequested_ || freeCount_ == headerCount_;
  state_ = drained ? WAVE_DONE : WAVE_DRAINING;
  changed_.notify_all();
  if ((job.flags & PLAY_SYNC) && !drained) {
    // Keeps the job running until the last block is back, so that a PLAY_SYNC caller is released
    // after the sound, not after the last write.
    changed_.wait(guard, [&] { return stopRequested_ || freeCount_ == headerCount_; });
    state_ = WAVE_DONE;
    changed_.notify_all();
  }
}

bool WavePlayer::StopRequested() {
  std::lock_guard guard(lock_);
  return stopRequested_;
}

// False when a stop came first.
bool WavePlayer::WaitForFreeHeader() {
  std::unique_lock guard(lock_);
  changed_.wait(guard, [&] { return freeCount_ > 0 || stopRequested_; });
  return !stopRequested_;
}

// Cuts the data into pieces of at most one block: 10000 bytes with 4096-byte blocks make 4096,
// 4096 and 1808. Returns early with the bytes queued so far when the ring is full.
std::uint32_t WavePlayer::WriteWaveBlocks(platform::WaveOut* out, const std::uint8_t* data,
                                          std::uint32_t n) {
  std::uint32_t queued = 0;
  while (queued < n) {
    std::uint32_t index;
    {
      std::lock_guard guard(lock_);
      index = nextIndex_;
    }
    platform::WaveHeader& header = headers_[index];
    // Fails, harmlessly, while the block is still queued.
    platform::UnprepareWaveHeader(out, &header);
    {
      std::lock_guard guard(lock_);
      if (freeCount_ == 0) return queued;
    }
    const std::uint32_t length = std::min(n - queued, bufferSize_);
    std::memcpy(header.data, data + queued, length);
    header.bufferLength = length;
    {
      std::lock_guard guard(lock_);
      // Counted before the write, because the completion callback may run before the write returns
      // and would then raise freeCount_ above headerCount_.
      --freeCount_;
      nextIndex_ = (nextIndex_ + 1) % headerCount_;
    }
    platform::PrepareWaveHeader(out, &header);
    platform::WriteWaveBlock(out, &header);
    queued += length;
  }
  return queued;
}

}  // namespace framework
