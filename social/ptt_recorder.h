#pragma once
// Push-to-talk voice: records up to three seconds from the wave input into one buffer and
// plays that buffer, or a received voice message, on the wave output. The sound is one
// channel of 8-bit unsigned PCM at 11,025 Hz, without a header.
//
// A worker thread of the recorder's own takes the devices' notices (a full buffer, the end
// of a playback) and returns the recorder to idle; the GUI thread polls the state. Every
// change of state happens under one lock. Each buffer handed to a device comes back with
// exactly one notice, in order, so the recorder counts the notices still due: only the last
// one due can end the recording or playback that runs, and a notice left over from an earlier
// one (a stop by the user also hands the buffer back) never stops a later one.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <thread>

#include "platform/audio.h"
#include "platform/thread_queue.h"

namespace social {

enum PttState : std::int32_t {
  PTT_RECORDING = 0,
  PTT_PLAYING = 1,
  PTT_IDLE = 2,
};

inline constexpr std::uint32_t kVoiceSamplesPerSecond = 11025;
// Three seconds: the longest voice message.
inline constexpr std::uint32_t kVoiceBufferBytes = 3 * kVoiceSamplesPerSecond;

class PttRecorder {
 public:
  PttRecorder();
  // Stops and closes the devices before their buffer goes.
  virtual ~PttRecorder();
  PttRecorder(const PttRecorder&) = delete;
  PttRecorder& operator=(const PttRecorder&) = delete;

  // The system message box with the text, caption "Error".
  virtual void ShowError(std::u16string_view text);

  // Fills the voice format and starts the worker thread unless it runs; 1.
  int StartPttThread();
  // With a handle, adopts it (the recorder closes it); with null, opens the input in the voice
  // format and makes the buffer. 1 on success; 0 when one is open already or the open fails.
  int OpenInputDevice(platform::WaveIn* handle);
  // The same for the output, which starts paused. A failure frees the buffer: without both
  // devices the recorder neither records nor plays.
  int OpenOutputDevice(platform::WaveOut* handle);

  // Recording mutes the recorder's own output until it stops.
  bool StartRecording();
  // False when the input refused to stop; harmless when nothing records.
  bool StopRecording();
  // Plays the recorded bytes from the start; false without the buffer.
  bool StartPlayback();
  int StopPlayback();
  // Puts a received message (at most the buffer's length of it) into the buffer, stopping
  // what plays; 0, with nothing changed, without a buffer or while recording. Reads exactly
  // length bytes of bytes.
  int LoadVoiceData(const std::uint8_t* bytes, std::size_t length);

  // The sample memory (null without a buffer) and the length of the recording or message in
  // it. Read the buffer only while idle.
  const std::uint8_t* GetBuffer() const { return buffer_; }
  std::uint32_t GetRecordedBytes();
  std::int32_t GetState();

  // Tenths of a second, rounded down: played or recorded so far, and the whole recording.
  int GetPlayTenths();
  int GetRecordTenths();
  int GetRecordedTenths();

  void ResetDevices();

 private:
  bool StopRecordingLocked(bool showErrors);
  int StopPlaybackLocked();
  void ResetDevicesLocked();
  void FreeBuffer();
  void CloseDevices();
  void PttThreadProc();
  void OnDeviceNotice(const platform::ThreadMessage& notice);

  platform::WaveIn* waveIn_ = nullptr;
  platform::WaveOut* waveOut_ = nullptr;
  std::uint32_t savedVolume_ = 0xFFFFFFFF;
  platform::WaveHeader* inputHeader_ = nullptr;
  platform::WaveHeader* outputHeader_ = nullptr;
  std::uint8_t* buffer_ = nullptr;
  platform::WaveFormat format_{};
  std::thread worker_;
  platform::ThreadMessageQueue notices_;
  bool quit_ = false;  // under lock_
  std::int32_t state_ = PTT_IDLE;
  // Notices due for buffers handed to the input and to the output.
  int inputNoticesDue_ = 0;
  int outputNoticesDue_ = 0;
  std::mutex lock_;
};

}  // namespace social
