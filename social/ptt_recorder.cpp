/*
 * Records into and plays from one shared buffer through two wave devices. StartPttThread comes
 * first, then the input, then the output, because each step uses what the one before has set up.
 * After that the public methods change the state under lock_, while the methods ending in Locked
 * expect the caller to hold it. The devices post their notices to notices_, where the worker picks
 * them up and ends a recording or playback that has run out.
 */
#include "social/ptt_recorder.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/device.h"
#include "platform/window_messages.h"

namespace social {
namespace {

constexpr std::u16string_view kCannotOpenInput = u"Cannot open input device.";
constexpr std::u16string_view kNoMemoryForInput = u"Not Enough memory for input.";
constexpr std::u16string_view kCannotOpenOutput = u"Cannot open output device.";
constexpr std::u16string_view kCannotStartRecording = u"Cannot start recording.";
constexpr std::u16string_view kCannotStopRecording = u"Cannot stop recording.";

// One byte is one sample: the full 33,075 bytes give 30, and 11,024 give 9. The 10ull makes the
// product 64 bits wide, so it cannot overflow.
int Tenths(std::uint32_t bytes) { return static_cast<int>(bytes * 10ull / kVoiceSamplesPerSecond); }

bool Ok(std::uint32_t result) { return result == platform::MMSYSERR_NOERROR; }

}  // namespace

PttRecorder::PttRecorder() = default;

PttRecorder::~PttRecorder() {
  {
    // The lock must be released again before the join: a worker waiting for it in PttThreadProc
    // could otherwise never finish.
    std::lock_guard guard(lock_);
    quit_ = true;
    CloseDevices();
  }
  if (worker_.joinable()) {
    // Wakes a worker that is waiting in Get; quit_ keeps it from handling any notice queued before
    // this one.
    notices_.Post(platform::WM_QUIT, 0, 0);
    worker_.join();
  }
  FreeBuffer();
}

void PttRecorder::ShowError(std::u16string_view text) {
  platform::ShowMessageBox(text, u"Error", platform::MB_OK | platform::MB_ICONERROR);
}

int PttRecorder::StartPttThread() {
  // Both devices are opened with this format, so it has to be filled first. One channel of 8 bits
  // makes a block of one byte, hence the byte rate equals the sample rate.
  format_.formatTag = platform::kWaveFormatPcm;
  format_.channels = 1;
  format_.samplesPerSec = kVoiceSamplesPerSecond;
  format_.avgBytesPerSec = kVoiceSamplesPerSecond;
  format_.blockAlign = 1;
  format_.bitsPerSample = 8;
  format_.extraSize = 0;
  // The queue exists before the thread, so no notice can be posted too early.
  if (!worker_.joinable()) worker_ = std::thread(&PttRecorder::PttThreadProc, this);
  return 1;
}

int PttRecorder::OpenInputDevice(platform::WaveIn* handle) {
  std::lock_guard guard(lock_);
  if (waveIn_ != nullptr) return 0;
  if (handle != nullptr) {
    waveIn_ = handle;
    return 1;
  }
  if (!Ok(platform::OpenWaveIn(&waveIn_, platform::WAVE_MAPPER, format_, &notices_))) {
    waveIn_ = nullptr;
    ShowError(kCannotOpenInput);
    return 0;
  }
  inputHeader_ = new (std::nothrow) platform::WaveHeader{};
  buffer_ = new (std::nothrow) std::uint8_t[kVoiceBufferBytes]();
  if (inputHeader_ == nullptr || buffer_ == nullptr) {
    FreeBuffer();
    platform::CloseWaveIn(waveIn_);
    waveIn_ = nullptr;
    ShowError(kNoMemoryForInput);
    return 0;
  }
  inputHeader_->data = buffer_;
  inputHeader_->bufferLength = kVoiceBufferBytes;
  return 1;
}

int PttRecorder::OpenOutputDevice(platform::WaveOut* handle) {
  std::lock_guard guard(lock_);
  if (waveOut_ != nullptr) return 0;
  if (handle != nullptr) {
    waveOut_ = handle;
    return 1;
  }
  if (Ok(platform::OpenWaveOut(&waveOut_, platform::WAVE_MAPPER, format_, &notices_))) {
    outputHeader_ = new (std::nothrow) platform::WaveHeader{};
    if (outputHeader_ != nullptr) {
      // Playback reads the same memory the input records into, which is why the input must be
      // opened first.
      outputHeader_->data = buffer_;
      platform::PauseWaveOut(waveOut_);
      return 1;
    }
    platform::CloseWaveOut(waveOut_);
  }
  waveOut_ = nullptr;
  // waveIn_ stays open, but without inputHeader_ StartRecording refuses to run.
  FreeBuffer();
  ShowError(kCannotOpenOutput);
  return 0;
}

bool PttRecorder::StartRecording() {
  std::lock_guard guard(lock_);
  if (waveIn_ == nullptr || inputHeader_ == nullptr || state_ != PTT_IDLE) return false;
  // Takes back a buffer the input may still hold before its memory and header are cleared.
  platform::ResetWaveIn(waveIn_);
  if (waveOut_ != nullptr) {
    // StopRecordingLocked puts this volume back, as does the failed start below.
    platform::GetWaveVolume(waveOut_, &savedVolume_);
    platform::SetWaveVolume(waveOut_, 0);
  }
  std::memset(buffer_, 0, kVoiceBufferBytes);
  *inputHeader_ = {};
  inputHeader_->data = buffer_;
  inputHeader_->bufferLength = kVoiceBufferBytes;
  platform::PrepareWaveInHeader(waveIn_, inputHeader_);
  // Counted only when the input accepts it, since a refused buffer brings no notice.
  if (Ok(platform::AddWaveInBuffer(waveIn_, inputHeader_))) ++inputNoticesDue_;
  if (!Ok(platform::StartWaveIn(waveIn_))) {
    // Nothing records: back to idle, so that the user can try again.
    platform::ResetWaveIn(waveIn_);
    // The reset has to come first, as a header still queued cannot be unprepared. The notice of
    // that buffer stays due and is merely counted down when it arrives.
    platform::UnprepareWaveInHeader(waveIn_, inputHeader_);
    if (waveOut_ != nullptr) platform::SetWaveVolume(waveOut_, savedVolume_);
    ShowError(kCannotStartRecording);
    return false;
  }
  // The lock is still held, so the worker cannot handle a full buffer before the state says
  // recording.
  state_ = PTT_RECORDING;
  return true;
}

bool PttRecorder::StopRecording() {
  std::lock_guard guard(lock_);
  return StopRecordingLocked(true);
}

// Expects lock_ to be held. The worker passes false so that it never opens a message box. After a
// refused stop the state remains recording, so the stop can be tried again.
bool PttRecorder::StopRecordingLocked(bool showErrors) {
  if (state_ != PTT_RECORDING || waveIn_ == nullptr) return true;
  if (!Ok(platform::StopWaveIn(waveIn_))) {
    if (showErrors) ShowError(kCannotStopRecording);
    return false;
  }
  if (waveOut_ != nullptr) platform::SetWaveVolume(waveOut_, savedVolume_);
  platform::UnprepareWaveInHeader(waveIn_, inputHeader_);
  state_ = PTT_IDLE;
  return true;
}

bool PttRecorder::StartPlayback() {
  std::lock_guard guard(lock_);
  if (inputHeader_ == nullptr || outputHeader_ == nullptr || waveOut_ == nullptr ||
      state_ == PTT_RECORDING)
    return false;
  state_ = PTT_PLAYING;
  // The output must give back the block of an earlier playback before its header is unprepared and
  // cleared.
  ResetDevicesLocked();
  platform::UnprepareWaveHeader(waveOut_, outputHeader_);
  *outputHeader_ = {};
  outputHeader_->data = buffer_;
  // Only the recorded part is played: 11,025 bytes last one second, whatever the buffer holds
  // behind them.
  outputHeader_->bufferLength = inputHeader_->bytesRecorded;
  platform::PrepareWaveHeader(waveOut_, outputHeader_);
  if (Ok(platform::WriteWaveBlock(waveOut_, outputHeader_))) ++outputNoticesDue_;
  return true;
}

int PttRecorder::StopPlayback() {
  std::lock_guard guard(lock_);
  return StopPlaybackLocked();
}

int PttRecorder::StopPlaybackLocked() {
  // Stopping playback must not turn a running recording idle.
  if (state_ == PTT_RECORDING) return 1;
  state_ = PTT_IDLE;
  // A reset rather than a pause: it hands the block back, so the header is free again.
  if (waveOut_ != nullptr) {
    platform::ResetWaveOut(waveOut_);
    if (outputHeader_ != nullptr) platform::UnprepareWaveHeader(waveOut_, outputHeader_);
  }
  if (inputHeader_ != nullptr) inputHeader_->flags = 0;
  return 1;
}

int PttRecorder::LoadVoiceData(const std::uint8_t* bytes, std::size_t length) {
  std::lock_guard guard(lock_);
  if (buffer_ == nullptr || inputHeader_ == nullptr || state_ == PTT_RECORDING) return 0;
  // Stopped first: the output must not read the buffer while it is filled.
  StopPlaybackLocked();
  // A message of 40,000 bytes is cut to 33,075. An empty one skips the copy, so its pointer may be
  // null, and leaves a length of 0.
  const std::size_t count = std::min<std::size_t>(length, kVoiceBufferBytes);
  if (count > 0) std::memcpy(buffer_, bytes, count);
  inputHeader_->bytesRecorded = static_cast<std::uint32_t>(count);
  if (outputHeader_ != nullptr) {
    outputHeader_->bytesRecorded = 0;
    outputHeader_->user = 0;
    outputHeader_->flags = 0;
    outputHeader_->loops = 0;
  }
  return 1;
}

std::uint32_t PttRecorder::GetRecordedBytes() {
  std::lock_guard guard(lock_);
  if (inputHeader_ == nullptr) return 0;
  // While recording, the device owns the header: its position says as much.
  if (state_ == PTT_RECORDING) {
    std::uint32_t bytes = 0;
    platform::GetWaveInPosition(waveIn_, &bytes);
    return std::min(bytes, kVoiceBufferBytes);
  }
  return inputHeader_->bytesRecorded;
}

std::int32_t PttRecorder::GetState() {
  std::lock_guard guard(lock_);
  return state_;
}

int PttRecorder::GetPlayTenths() {
  std::uint32_t bytes = 0;
  std::lock_guard guard(lock_);
  if (waveOut_ != nullptr) platform::GetWavePosition(waveOut_, &bytes);
  return Tenths(bytes);
}

int PttRecorder::GetRecordTenths() {
  std::uint32_t bytes = 0;
  std::lock_guard guard(lock_);
  if (waveIn_ != nullptr) platform::GetWaveInPosition(waveIn_, &bytes);
  return Tenths(bytes);
}

// Takes no lock itself: GetRecordedBytes does, and one thread must not lock a std::mutex twice.
int PttRecorder::GetRecordedTenths() { return Tenths(GetRecordedBytes()); }

void PttRecorder::ResetDevices() {
  std::lock_guard guard(lock_);
  ResetDevicesLocked();
}

void PttRecorder::ResetDevicesLocked() {
  if (waveIn_ != nullptr) platform::ResetWaveIn(waveIn_);
  if (waveOut_ != nullptr) platform::ResetWaveOut(waveOut_);
}

// No device may hold a header or the buffer at this point. The pointers are cleared, so a second
// call does nothing.
void PttRecorder::FreeBuffer() {
  delete[] buffer_;
  buffer_ = nullptr;
  delete inputHeader_;
  inputHeader_ = nullptr;
  delete outputHeader_;
  outputHeader_ = nullptr;
}

// Reset first, so that no device holds a header when it closes and the buffer can go.
void PttRecorder::CloseDevices() {
  if (waveIn_ != nullptr) {
    platform::ResetWaveIn(waveIn_);
    if (inputHeader_ != nullptr) platform::UnprepareWaveInHeader(waveIn_, inputHeader_);
    platform::CloseWaveIn(waveIn_);
    waveIn_ = nullptr;
  }
  if (waveOut_ != nullptr) {
    platform::ResetWaveOut(waveOut_);
    if (outputHeader_ != nullptr) platform::UnprepareWaveHeader(waveOut_, outputHeader_);
    platform::CloseWaveOut(waveOut_);
    waveOut_ = nullptr;
  }
  state_ = PTT_IDLE;
}

// The notices only change the state that the screen polls every 100 ms, so the worker runs
// at the normal priority.
void PttRecorder::PttThreadProc() {
  platform::ThreadMessage notice;
  // Waits without the lock, so the GUI thread can use the recorder between notices.
  while (notices_.Get(&notice) != 0) {
    std::lock_guard guard(lock_);
    if (quit_) break;
    OnDeviceNotice(notice);
  }
}

// A full buffer ends the recording, the played block the playback, when the notice is the
// last one due; the others belong to buffers handed back earlier.
void PttRecorder::OnDeviceNotice(const platform::ThreadMessage& notice) {
  if (notice.message == platform::MM_WIM_DATA) {
    // After record, stop and a quick second record, two notices can be due: the first takes the
    // count from 2 to 1 and is left over, the second brings it to 0 and ends the new recording.
    if (--inputNoticesDue_ == 0 && state_ == PTT_RECORDING) StopRecordingLocked(false);
  } else if (notice.message == platform::MM_WOM_DONE) {
    if (--outputNoticesDue_ == 0 && state_ == PTT_PLAYING) StopPlaybackLocked();
  }
}

}  // namespace social
