#include "platform/audio.h"

#include <SDL.h>

#include <algorithm>
#include <mutex>

#include "platform/clock.h"
#include "platform/linux/system_sounds.h"
#include "platform/linux/wave_mixer.h"

namespace platform {
namespace {

enum class OutputMode { kNotTried, kDevice, kNone, kManual };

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

void SDLCALL FillDevice(void* mixer, Uint8* stream, int length) {
  static_cast<WaveMixer*>(mixer)->Mix(
      {reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(length) / 2});
}

bool OpenDevice(AudioOutput& output) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = static_cast<int>(kMixRate);
  want.format = AUDIO_S16SYS;
  want.channels = kMixChannels;
  want.samples = 1024;
  want.callback = FillDevice;
  want.userdata = &output.mixer;
  // SDL converts to whatever the hardware takes.
  output.device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (output.device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_PauseAudioDevice(output.device, 0);
  return true;
}

int SDLCALL OpenDeviceThread(void* output) {
  return OpenDevice(*static_cast<AudioOutput*>(output)) ? 1 : 0;
}

// SDL keeps an error text per thread and frees it only for threads of its own: the attempt
// runs on one, whichever thread asks first.
bool TryDevice(AudioOutput& output) {
  SDL_Thread* thread = SDL_CreateThread(&OpenDeviceThread, "audio-open", &output);
  if (!thread) return OpenDevice(output);
  int opened = 0;
  SDL_WaitThread(thread, &opened);
  return opened == 1;
}

void CloseDevice(AudioOutput& output) {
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
  if (output.mode != OutputMode::kManual && IsVirtualClock()) return false;
  if (output.mode == OutputMode::kNotTried)
    output.mode = TryDevice(output) ? OutputMode::kDevice : OutputMode::kNone;
  return output.mode != OutputMode::kNone;
}

void CloseSystemVoice(AudioOutput& output) {
  if (!output.systemVoice) return;
  output.mixer.Reset(output.systemVoice);
  output.mixer.Close(output.systemVoice);
  output.systemVoice = nullptr;
  output.systemBlock = {};
}

bool SwitchOutput(OutputMode mode) {
  AudioOutput& output = Output();
  std::lock_guard guard(output.lock);
  CloseSystemVoice(output);
  if (output.mixer.HasVoices()) return false;
  CloseDevice(output);
  output.mode = mode;
  return true;
}

}  // namespace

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
  if (out) *out = nullptr;
  if (!HasOutput()) return MMSYSERR_NODRIVER;
  if (device != 0) return MMSYSERR_BADDEVICEID;
  return Output().mixer.Open(out, format, proc, instance);
}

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
  if (!(flags & SND_NOSTOP)) mixer.Reset(output.systemVoice);
  return mixer.Write(output.systemVoice, &output.systemBlock) == MMSYSERR_NOERROR;
}

bool UseManualAudioOutput() { return SwitchOutput(OutputMode::kManual); }

bool UseDeviceAudioOutput() { return SwitchOutput(OutputMode::kNotTried); }

void PumpAudio(std::span<std::int16_t> out) {
  AudioOutput& output = Output();
  bool manual;
  {
    std::lock_guard guard(output.lock);
    manual = output.mode == OutputMode::kManual;
  }
  if (manual) {
    output.mixer.Mix(out);
  } else {
    std::fill(out.begin(), out.end(), 0);
  }
}

}  // namespace platform
