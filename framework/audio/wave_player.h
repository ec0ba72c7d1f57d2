#pragma once
// Streams a millisecond window of a sound source to the wave output. A worker thread,
// started at the first play, reads the window block by block and queues the blocks on a
// ring of wave headers; the output's completion callback hands the headers back.
//
// The GUI thread and the music thread may call Stop, Close and PlaySound at the same time:
// a Stop ends a PlaySound that is still waiting to queue its window (it then returns false).
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "framework/audio/sound_source.h"
#include "platform/audio.h"

namespace framework {

// Play flags; other bits have no effect.
inline constexpr std::uint32_t PLAY_SYNC = 0x01;          // return when the sound has played
inline constexpr std::uint32_t PLAY_SKIP_IF_BUSY = 0x02;  // with PLAY_QUEUE: refuse while playing
inline constexpr std::uint32_t PLAY_LOOP = 0x08;          // repeat the window until stopped
inline constexpr std::uint32_t PLAY_QUEUE = 0x10;         // queue behind the current sound
inline constexpr std::uint32_t PLAY_ONLY_IF_IDLE = 0x20;  // refuse while playing
inline constexpr std::uint32_t PLAY_WAIT_STARTED = 0x40;  // return once the worker has the job

// States.
inline constexpr std::int32_t WAVE_CLOSED = 0;    // no wave output open
inline constexpr std::int32_t WAVE_OPEN = 1;      // open, nothing played yet
inline constexpr std::int32_t WAVE_PLAYING = 2;   // the worker is reading and queuing blocks
inline constexpr std::int32_t WAVE_DRAINING = 3;  // all blocks queued, some still playing
inline constexpr std::int32_t WAVE_DONE = 4;      // finished or stopped

class WavePlayer {
 public:
  WavePlayer(std::uint32_t bufferSize, std::uint32_t bufferCount);
  ~WavePlayer();
  WavePlayer(const WavePlayer&) = delete;
  WavePlayer& operator=(const WavePlayer&) = delete;

  // Opens the first device that accepts the format (closing an output already open).
  bool Open(const platform::WaveFormat& format);
  // Unless immediately, first lets the current sound play out.
  void Close(bool immediately);

  // Plays the window (startMs, endMs; endMs 0 = to the end) of source. False when refused
  // (see the flags), when no device takes the source's format, or when a Stop came while
  // a queued play waited.
  bool PlaySound(SoundSource* source, std::uint32_t flags, std::uint32_t startMs,
                 std::uint32_t endMs);

  // Returns once the worker has finished its job and every block is back.
  void Stop();

  std::int32_t GetState();

  // The output's volume (left in the low 16 bits); 0 and no effect while closed.
  std::uint32_t GetVolume();
  void SetVolume(std::uint32_t volume);

 private:
  struct Job {
    SoundSource* source = nullptr;
    platform::WaveOut* out = nullptr;
    std::uint32_t flags = 0;
    std::uint32_t startMs = 0;
    std::uint32_t endMs = 0;
    std::uint64_t id = 0;
  };

  static void WaveOutCallback(platform::WaveOut* out, std::uint32_t message, void* instance,
                              platform::WaveHeader* header);
  void OnBlockDone();

  enum class HandOver { kDone, kRefused, kWaitAgain };
  // Opens the output for the job's source and hands the job to the worker.
  HandOver HandOverJob(Job job, std::uint64_t interrupts, std::uint64_t& id);

  // These run with callLock_ held.
  bool StartWorker();
  bool OpenLocked(const platform::WaveFormat& format);
  void CloseLocked(bool immediately, std::uint64_t interrupts);
  void StopLocked();
  void ResetRing();

  // With lock_ held: tells the worker to stop and cancels a job it has not taken yet.
  void RequestStop();
  // Counts a Stop or Close from outside, which ends the waits of other callers.
  std::uint64_t InterruptWaits();
  bool QueueBehindCurrent(std::uint64_t interrupts);
  bool WaitForJob(std::uint64_t id, std::uint32_t flags);

  void WaveWorker();
  void PlayJob(const Job& job);
  bool WaitForFreeHeader();
  bool StopRequested();
  std::uint32_t WriteWaveBlocks(platform::WaveOut* out, const std::uint8_t* data, std::uint32_t n);

  const std::uint32_t bufferSize_;
  const std::uint32_t headerCount_;
  std::vector<std::uint8_t> buffers_;
  std::vector<platform::WaveHeader> headers_;

  // Serialises Open, Close, Stop and the hand-over of a job between callers.
  std::mutex callLock_;
  platform::WaveOut* out_ = nullptr;  // written under both locks
  platform::WaveFormat format_{};

  // Guards what the worker and the completion callback share with the callers.
  std::mutex lock_;
  std::condition_variable changed_;
  std::int32_t state_ = WAVE_CLOSED;
  Job job_;
  bool jobPending_ = false;
  bool jobRunning_ = false;
  std::uint64_t lastJobId_ = 0;
  std::uint64_t startedJob_ = 0;
  std::uint64_t finishedJob_ = 0;
  bool stopRequested_ = false;
  std::uint64_t interrupts_ = 0;
  std::uint32_t freeCount_;
  std::uint32_t nextIndex_ = 0;
  bool quit_ = false;

  std::thread worker_;
};

}  // namespace framework
