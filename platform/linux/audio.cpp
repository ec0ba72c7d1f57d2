/*
 * Connects the wave-style sound calls to one process-wide mixer and one capture object, and these
 * to SDL devices. For playback, SDL's callback pulls samples out of the mixer, or PumpAudio does
 * in manual mode; for recording, SDL's callback or FeedAudioInput pushes samples into the capture.
 * The output device is opened at first use and stays open until the output is switched, while the
 * capture device is open only during recording. Each side has a lock for its mode and device, and
 * samples pass without holding it.
 */
#include "platform/audio.h"

#include <SDL.h>

#include <algorithm>
#include <mutex>

#include <functional>

#include "platform/clock.h"
#include "platform/linux/system_sounds.h"
#include "platform/linux/wave_capture.h"
#include "platform/linux/wave_mixer.h"
#include "platform/thread_queue.h"

namespace platform {
namespace {

// kNotTried becomes kDevice or kNone at the first use. kNone then stays, so a failed open is not
// repeated until SwitchOutput sets another mode. In kManual no device exists and PumpAudio asks
// for the samples.
enum class OutputMode { kNotTried, kDevice, kNone, kManual };

// The mixer's address is handed to SDL as callback data, so this object must not move while a
// device is open. systemVoice is null until the first system sound, and systemBlock is the one
// block written to it.
struct AudioOutput {
  std::mutex lock;  // guards the fields below, not the mixer
  OutputMode mode = OutputMode::kNotTried;
  SDL_AudioDeviceID device = 0;
  WaveOut* systemVoice = nullptr;
  WaveHeader systemBlock;
  WaveMixer mixer{kMixRate};
};

// Never destroyed: static objects of the game still stop their sounds after main returns.
AudioOutput& Output() {
  static AudioOutput* output = new AudioOutput;
  return *output;
}

// Runs on SDL's audio thread. length counts bytes while Mix takes 16-bit samples, so 8192 bytes
// become a span of 4096.
void SDLCALL FillDevice(void* mixer, Uint8* stream, int length) {
  static_cast<WaveMixer*>(mixer)->Mix(
      {reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(length) / 2});
}

bool OpenDevice(AudioOutput& output) {
  // SDL counts these initialisations. Each successful one needs one SDL_QuitSubSystem, made here
  // when the open fails and otherwise in CloseDevice.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = static_cast<int>(kMixRate);
  want.format = AUDIO_S16SYS;
  want.channels = kMixChannels;
  // 46 ms a buffer: short enough for a card's sound to meet its picture, and the device's
  // thread wakes half as often as at 23 ms, which is most of what an idle game costs.
  want.samples = 2048;
  want.callback = FillDevice;
  want.userdata = &output.mixer;
  // SDL converts to whatever the hardware takes.
  output.device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (output.device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // SDL opens a device paused; the callback is not called regularly until this line.
  SDL_PauseAudioDevice(output.device, 0);
  return true;
}

int SDLCALL RunStep(void* step) { return (*static_cast<std::function<bool()>*>(step))() ? 1 : 0; }

// SDL keeps an error text per thread and frees it only for threads of its own: device opens
// run on one, whichever thread asks.
bool OnSdlThread(const char* name, std::function<bool()> step) {
  // The thread gets the address of the local step, so this function must not return before
  // SDL_WaitThread has seen the thread end.
  SDL_Thread* thread = SDL_CreateThread(&RunStep, name, &step);
  // With no thread to be had, the step still runs, on the caller's own.
  if (!thread) return step();
  int result = 0;
  SDL_WaitThread(thread, &result);
  return result == 1;
}

bool TryDevice(AudioOutput& output) {
  return OnSdlThread("audio-open", [&output] { return OpenDevice(output); });
}

void CloseDevice(AudioOutput& output) {
  // Only in kDevice is there an open device and a subsystem count to give back.
  if (output.mode != OutputMode::kDevice) return;
  SDL_CloseAudioDevice(output.device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  output.device = 0;
}

// The device is tried once, at first use. Under the virtual clock a device playing in real
// time would hold up a run that is meant to take no time: it stays silent then.
bool HasOutput() {
  AudioOutput& output = Output();
  std::lock_guard guard(output.lock);
  // Manual output makes no use of real time, so it works under the virtual clock too. Returning
  // before the mode is touched leaves kNotTried in place, and the device can still be tried once
  // the real clock is back.
  if (output.mode != OutputMode::kManual && IsVirtualClock()) return false;
  if (output.mode == OutputMode::kNotTried)
    output.mode = TryDevice(output) ? OutputMode::kDevice : OutputMode::kNone;
  return output.mode != OutputMode::kNone;
}

// The caller holds output.lock. Clearing the pointer makes the next PlaySystemSound open a voice
// and prepare the block again.
void CloseSystemVoice(AudioOutput& output) {
  if (!output.systemVoice) return;
  output.mixer.Reset(output.systemVoice);
  output.mixer.Close(output.systemVoice);
  output.systemVoice = nullptr;
  output.systemBlock = {};
}

// Refuses while the program has voices open, since they would lose their output. The system voice
// is this file's own and is closed first so that it does not count; it is gone even when the
// switch is then refused.
bool SwitchOutput(OutputMode mode) {
  AudioOutput& output = Output();
  std::lock_guard guard(output.lock);
  CloseSystemVoice(output);
  if (output.mixer.HasVoices()) return false;
  CloseDevice(output);
  output.mode = mode;
  return true;
}

// The callback for voices opened with a queue: the queue travels as the instance pointer, and the
// message carries the voice and the block as its two parameters.
void PostToQueue(WaveOut* out, std::uint32_t message, void* queue, WaveHeader* header) {
  static_cast<ThreadMessageQueue*>(queue)->Post(message, reinterpret_cast<std::uintptr_t>(out),
                                                reinterpret_cast<std::intptr_t>(header));
}

// There is a single device, reached as number 0 or through the mapper.
bool IsDefaultDevice(unsigned device) { return device == 0 || device == WAVE_MAPPER; }

// The capture side: one capture device, open only while some input records.
enum class InputMode { kDevice, kManual };

// device is 0 while nothing is open, which StartWaveIn and CloseCaptureDevice rely on. As with the
// output, SDL holds the address of capture.
struct AudioInput {
  std::mutex lock;  // serialises the device's opening and closing, and the mode
  InputMode mode = InputMode::kDevice;
  SDL_AudioDeviceID device = 0;
  WaveCapture capture{kCaptureRate};
};

// Never destroyed, like the output.
AudioInput& Input() {
  static AudioInput* input = new AudioInput;
  return *input;
}

// Runs on SDL's capture thread; length is in bytes, so 2048 bytes give 1024 mono samples.
void SDLCALL FillCapture(void* capture, Uint8* stream, int length) {
  static_cast<WaveCapture*>(capture)->Capture(
      {reinterpret_cast<const std::int16_t*>(stream), static_cast<std::size_t>(length) / 2});
}

bool OpenCaptureDevice(AudioInput& input) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = static_cast<int>(kCaptureRate);
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = FillCapture;
  want.userdata = &input.capture;
  // SDL converts from whatever the microphone gives.
  input.device = SDL_OpenAudioDevice(nullptr, 1, &want, nullptr, 0);
  if (input.device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_PauseAudioDevice(input.device, 0);
  return true;
}

// Once SDL's close returns, its capture thread has ended.
void CloseCaptureDevice(AudioInput& input) {
  if (input.device == 0) return;
  SDL_CloseAudioDevice(input.device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  input.device = 0;
}

// Called with input.lock held, so no other thread can start an input between the count and the
// close.
void CloseCaptureWhenIdle(AudioInput& input) {
  if (input.capture.StartedCount() == 0) CloseCaptureDevice(input);
}

// A count of -1 means the driver cannot tell; the open then decides.
bool HasCaptureDevice() {
  // The argument 1 asks for recording devices. The subsystem is started only for the question and
  // given back at once.
  return OnSdlThread("audio-count", [] {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    const int count = SDL_GetNumAudioDevices(1);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return count != 0;
  });
}

// Stops, resets or closes an input, then lets the device go when nothing records.
std::uint32_t EndRecording(WaveIn* in, std::uint32_t (WaveCapture::*step)(WaveIn*)) {
  AudioInput& input = Input();
  std::lock_guard guard(input.lock);
  // The step and the idle check share one hold of the lock; otherwise StartWaveIn could find the
  // device open just before it is closed here.
  const std::uint32_t result = (input.capture.*step)(in);
  CloseCaptureWhenIdle(input);
  return result;
}

// The mode cannot change under a running recording; the caller gets false and must stop it first.
bool SwitchInput(InputMode mode) {
  AudioInput& input = Input();
  std::lock_guard guard(input.lock);
  if (input.capture.StartedCount() > 0) return false;
  CloseCaptureDevice(input);
  input.mode = mode;
  return true;
}

}  // namespace

// Samples are 16 bits, two bytes per channel: one channel at 44100 gives a blockAlign of 2 and
// 88200 bytes a second.
WaveFormat MakePcmFormat(std::uint16_t channels, std::uint32_t samplesPerSec) {
  WaveFormat f;
  f.formatTag = kWaveFormatPcm;
  f.channels = channels;
  f.samplesPerSec = samplesPerSec;
  f.blockAlign = static_cast<std::uint16_t>(channels * 2);
  f.avgBytesPerSec = samplesPerSec * f.blockAlign;
  f.bitsPerSample = 16;
  f.extraSize = 0;
  return f;
}

unsigned WaveOutDeviceCount() { return HasOutput() ? 1 : 0; }

std::uint32_t OpenWaveOut(WaveOut** out, unsigned device, const WaveFormat& format,
                          WaveOutProc proc, void* instance) {
  // Cleared before the checks, so an early error return leaves the caller a null handle.
  if (out) *out = nullptr;
  if (!HasOutput()) return MMSYSERR_NODRIVER;
  if (!IsDefaultDevice(device)) return MMSYSERR_BADDEVICEID;
  return Output().mixer.Open(out, format, proc, instance);
}

std::uint32_t OpenWaveOut(WaveOut** out, unsigned device, const WaveFormat& format,
                          ThreadMessageQueue* notices) {
  // Checked here because PostToQueue uses the queue without a test. The queue must outlive the
  // voice, which keeps a bare pointer to it.
  if (!notices) return MMSYSERR_INVALPARAM;
  return OpenWaveOut(out, device, format, &PostToQueue, notices);
}

// This and the voice calls after it go straight to the mixer without output.lock, which does not
// cover the mixer.
std::uint32_t PrepareWaveHeader(WaveOut* out, WaveHeader* header) {
  return Output().mixer.Prepare(out, header);
}

std::uint32_t UnprepareWaveHeader(WaveOut* out, WaveHeader* header) {
  return Output().mixer.Unprepare(out, header);
}

std::uint32_t WriteWaveBlock(WaveOut* out, WaveHeader* header) {
  return Output().mixer.Write(out, header);
}

std::uint32_t ResetWaveOut(WaveOut* out) { return Output().mixer.Reset(out); }

std::uint32_t CloseWaveOut(WaveOut* out) { return Output().mixer.Close(out); }

std::uint32_t PauseWaveOut(WaveOut* out) { return Output().mixer.Pause(out); }

std::uint32_t GetWaveVolume(WaveOut* out, std::uint32_t* volume) {
  return Output().mixer.GetVolume(out, volume);
}

std::uint32_t SetWaveVolume(WaveOut* out, std::uint32_t volume) {
  return Output().mixer.SetVolume(out, volume);
}

std::uint32_t GetWavePosition(WaveOut* out, std::uint32_t* bytes) {
  return Output().mixer.GetPosition(out, bytes);
}

bool PlaySystemSound(std::u16string_view name, std::uint32_t flags) {
  const std::span<std::uint8_t> pcm = SystemSoundPcm(name);
  // HasOutput takes output.lock itself and the mutex is not recursive, so it must be called before
  // the guard below.
  if (pcm.empty() || !HasOutput()) return false;
  AudioOutput& output = Output();
  std::lock_guard guard(output.lock);
  WaveMixer& mixer = output.mixer;
  if (!output.systemVoice) {
    if (mixer.Open(&output.systemVoice, MakePcmFormat(1, 44100), nullptr, nullptr) !=
        MMSYSERR_NOERROR)
      return false;
    output.systemBlock.data = pcm.data();
    output.systemBlock.bufferLength = static_cast<std::uint32_t>(pcm.size());
    mixer.Prepare(output.systemVoice, &output.systemBlock);
  }
  // Without SND_NOSTOP the voice is reset first, so the new sound replaces one still playing. With
  // it nothing is cut off, and the result of Write decides what is returned.
  if (!(flags & SND_NOSTOP)) mixer.Reset(output.systemVoice);
  return mixer.Write(output.systemVoice, &output.systemBlock) == MMSYSERR_NOERROR;
}

bool UseManualAudioOutput() { return SwitchOutput(OutputMode::kManual); }

// Sets kNotTried rather than kDevice: the device is opened by the next call that needs it.
bool UseDeviceAudioOutput() { return SwitchOutput(OutputMode::kNotTried); }

void PumpAudio(std::span<std::int16_t> out) {
  AudioOutput& output = Output();
  bool manual;
  {
    std::lock_guard guard(output.lock);
    // Only the mode is read under the lock. Mixing happens after its release, as it does on SDL's
    // thread.
    manual = output.mode == OutputMode::kManual;
  }
  if (manual) {
    output.mixer.Mix(out);
  } else {
    // Outside manual mode the device is the one that draws from the mixer, so the caller gets
    // silence and takes no samples away from it.
    std::fill(out.begin(), out.end(), 0);
  }
}

unsigned WaveInDeviceCount() {
  AudioInput& input = Input();
  std::lock_guard guard(input.lock);
  // Manual input counts as a device whatever the clock or the hardware.
  if (input.mode == InputMode::kManual) return 1;
  // Under the virtual clock a recording in real time would hold up the run.
  if (IsVirtualClock()) return 0;
  return HasCaptureDevice() ? 1 : 0;
}

std::uint32_t OpenWaveIn(WaveIn** in, unsigned device, const WaveFormat& format,
                         ThreadMessageQueue* notices) {
  if (in) *in = nullptr;
  // Opening an input only checks that a device could be used; the device itself is opened by
  // StartWaveIn.
  if (WaveInDeviceCount() == 0) return MMSYSERR_NODRIVER;
  if (!IsDefaultDevice(device)) return MMSYSERR_BADDEVICEID;
  return Input().capture.Open(in, format, notices);
}

std::uint32_t PrepareWaveInHeader(WaveIn* in, WaveHeader* header) {
  return Input().capture.Prepare(in, header);
}

std::uint32_t UnprepareWaveInHeader(WaveIn* in, WaveHeader* header) {
  return Input().capture.Unprepare(in, header);
}

std::uint32_t AddWaveInBuffer(WaveIn* in, WaveHeader* header) {
  return Input().capture.Add(in, header);
}

std::uint32_t StartWaveIn(WaveIn* in) {
  AudioInput& input = Input();
  std::lock_guard guard(input.lock);
  // A device already opened for another input is shared, and manual mode needs none.
  if (input.mode == InputMode::kDevice && input.device == 0 &&
      !OnSdlThread("audio-capture", [&input] { return OpenCaptureDevice(input); }))
    return MMSYSERR_NODRIVER;
  const std::uint32_t result = input.capture.Start(in);
  // If Start failed and nothing else records, the device opened above is closed again.
  CloseCaptureWhenIdle(input);
  return result;
}

std::uint32_t StopWaveIn(WaveIn* in) { return EndRecording(in, &WaveCapture::Stop); }

std::uint32_t ResetWaveIn(WaveIn* in) { return EndRecording(in, &WaveCapture::Reset); }

std::uint32_t CloseWaveIn(WaveIn* in) { return EndRecording(in, &WaveCapture::Close); }

std::uint32_t GetWaveInPosition(WaveIn* in, std::uint32_t* bytes) {
  return Input().capture.GetPosition(in, bytes);
}

bool UseManualAudioInput() { return SwitchInput(InputMode::kManual); }

bool UseDeviceAudioInput() { return SwitchInput(InputMode::kDevice); }

void FeedAudioInput(std::span<const std::int16_t> frames) {
  AudioInput& input = Input();
  {
    std::lock_guard guard(input.lock);
    // Outside manual mode the frames are dropped, so they cannot mix with those from the device.
    if (input.mode != InputMode::kManual) return;
  }
  input.capture.Capture(frames);
}

}  // namespace platform
