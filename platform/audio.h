#pragma once
// Wave output: each open output is a voice mixed with the others onto the one sound device.
// Blocks written to a voice play in write order without gaps; when a block has been played
// the voice's callback gets WOM_DONE on the mixer's thread. Without a sound device every
// open fails and the program stays silent.
//
// Wave input: each open input records from the one capture device, converted to its own
// format; its notices are posted to a thread queue of the caller's, never called inline.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace platform {

class ThreadMessageQueue;

// The PCM format of a voice; its 18 bytes are compared as a whole.
#pragma pack(push, 2)
struct WaveFormat {
  std::uint16_t formatTag = 0;  // kWaveFormatPcm
  std::uint16_t channels = 0;
  std::uint32_t samplesPerSec = 0;
  std::uint32_t avgBytesPerSec = 0;
  std::uint16_t blockAlign = 0;
  std::uint16_t bitsPerSample = 0;
  std::uint16_t extraSize = 0;

  bool operator==(const WaveFormat&) const = default;
};
#pragma pack(pop)
static_assert(sizeof(WaveFormat) == 18);

inline constexpr std::uint16_t kWaveFormatPcm = 1;

// 16-bit PCM of the given channels and rate.
WaveFormat MakePcmFormat(std::uint16_t channels, std::uint32_t samplesPerSec);

// One block of PCM. While it is queued (WHDR_INQUEUE) the layer owns it: read its flags
// only after its WOM_DONE.
struct WaveHeader {
  std::uint8_t* data = nullptr;
  std::uint32_t bufferLength = 0;
  std::uint32_t bytesRecorded = 0;
  std::uintptr_t user = 0;
  std::uint32_t flags = 0;
  std::uint32_t loops = 0;
};

inline constexpr std::uint32_t WHDR_DONE = 0x01;
inline constexpr std::uint32_t WHDR_PREPARED = 0x02;
inline constexpr std::uint32_t WHDR_INQUEUE = 0x10;

// Callback messages, and the same numbers posted to a thread queue.
inline constexpr std::uint32_t WOM_OPEN = 0x3BB;
inline constexpr std::uint32_t WOM_CLOSE = 0x3BC;
inline constexpr std::uint32_t WOM_DONE = 0x3BD;
inline constexpr std::uint32_t MM_WOM_OPEN = WOM_OPEN;
inline constexpr std::uint32_t MM_WOM_CLOSE = WOM_CLOSE;
inline constexpr std::uint32_t MM_WOM_DONE = WOM_DONE;
inline constexpr std::uint32_t MM_WIM_OPEN = 0x3BE;
inline constexpr std::uint32_t MM_WIM_CLOSE = 0x3BF;
inline constexpr std::uint32_t MM_WIM_DATA = 0x3C0;

// The device number that means "whichever device takes the format".
inline constexpr unsigned WAVE_MAPPER = 0xFFFFFFFF;

// Results.
inline constexpr std::uint32_t MMSYSERR_NOERROR = 0;
inline constexpr std::uint32_t MMSYSERR_BADDEVICEID = 2;
inline constexpr std::uint32_t MMSYSERR_INVALHANDLE = 5;
inline constexpr std::uint32_t MMSYSERR_NODRIVER = 6;
inline constexpr std::uint32_t MMSYSERR_INVALPARAM = 11;
inline constexpr std::uint32_t WAVERR_BADFORMAT = 32;
inline constexpr std::uint32_t WAVERR_STILLPLAYING = 33;
inline constexpr std::uint32_t WAVERR_UNPREPARED = 34;

// An open voice.
struct WaveOut;

// Called with WOM_OPEN, WOM_DONE (header set) and WOM_CLOSE. WOM_DONE comes on the mixer's
// thread, or on the thread that resets the voice; the callback must not call back into
// this layer.
using WaveOutProc = void (*)(WaveOut* out, std::uint32_t message, void* instance,
                             WaveHeader* header);

// 1 when a sound device is there, else 0 (also while the virtual clock runs, so that no
// sound holds a test up in real time).
unsigned WaveOutDeviceCount();

// Opens a voice on device 0 (or WAVE_MAPPER) for 8- or 16-bit PCM of 1 or 2 channels; proc
// may be null.
std::uint32_t OpenWaveOut(WaveOut** out, unsigned device, const WaveFormat& format,
                          WaveOutProc proc, void* instance);
// The same with its notices posted to a thread queue: MM_WOM_OPEN, MM_WOM_DONE (wParam the
// voice, lParam the header) and MM_WOM_CLOSE.
std::uint32_t OpenWaveOut(WaveOut** out, unsigned device, const WaveFormat& format,
                          ThreadMessageQueue* notices);

std::uint32_t PrepareWaveHeader(WaveOut* out, WaveHeader* header);

// Fails with WAVERR_STILLPLAYING while the header is queued; harmless on an unprepared one.
std::uint32_t UnprepareWaveHeader(WaveOut* out, WaveHeader* header);

// Queues a prepared header behind the voice's other blocks.
std::uint32_t WriteWaveBlock(WaveOut* out, WaveHeader* header);

// Stops the voice at once: every queued header gets its WOM_DONE before this returns, and
// no WOM_DONE of the voice comes after it. The byte position starts again at 0.
std::uint32_t ResetWaveOut(WaveOut* out);

// Closes a voice with nothing queued (else WAVERR_STILLPLAYING).
std::uint32_t CloseWaveOut(WaveOut* out);

// A paused voice holds its blocks and position until a reset, which also ends the pause.
std::uint32_t PauseWaveOut(WaveOut* out);

// Volume of a voice, or with a null voice the master volume of every voice: left in the
// low 16 bits, right in the high 16 bits, 0xFFFF each at full.
std::uint32_t GetWaveVolume(WaveOut* out, std::uint32_t* volume);
std::uint32_t SetWaveVolume(WaveOut* out, std::uint32_t volume);

// Bytes of the voice's PCM played since it was opened or reset.
std::uint32_t GetWavePosition(WaveOut* out, std::uint32_t* bytes);

// Wave input.
struct WaveIn;

// 1 when a capture device is there, else 0 (also while the virtual clock runs).
unsigned WaveInDeviceCount();

// Opens an input on device 0 (or WAVE_MAPPER) for one channel of 8-bit (unsigned) or 16-bit
// PCM at up to 44,100 Hz. Notices are posted to the queue: MM_WIM_OPEN, MM_WIM_DATA (wParam
// the input, lParam the header, its bytesRecorded filled in) and MM_WIM_CLOSE.
std::uint32_t OpenWaveIn(WaveIn** in, unsigned device, const WaveFormat& format,
                         ThreadMessageQueue* notices);
std::uint32_t PrepareWaveInHeader(WaveIn* in, WaveHeader* header);
// Fails with WAVERR_STILLPLAYING while the header is queued.
std::uint32_t UnprepareWaveInHeader(WaveIn* in, WaveHeader* header);
// Queues a prepared header to be filled; a full one comes back with MM_WIM_DATA.
std::uint32_t AddWaveInBuffer(WaveIn* in, WaveHeader* header);
// Starts recording into the queued buffers; fails when the capture device cannot be opened.
std::uint32_t StartWaveIn(WaveIn* in);
// Stops recording: the buffer being filled comes back with what it holds, the ones behind it
// stay queued. When it returns, the capture no longer touches any buffer of the input.
std::uint32_t StopWaveIn(WaveIn* in);
// Stops recording and hands back every queued buffer; the position starts again at 0.
std::uint32_t ResetWaveIn(WaveIn* in);
// Closes an input with nothing queued (else WAVERR_STILLPLAYING).
std::uint32_t CloseWaveIn(WaveIn* in);
// Bytes recorded since the input was opened or reset.
std::uint32_t GetWaveInPosition(WaveIn* in, std::uint32_t* bytes);

// The capture: 44,100 Hz, 16-bit, mono; each input converts it to its own rate and depth.
inline constexpr std::uint32_t kCaptureRate = 44100;

// Flags of PlaySystemSound.
inline constexpr std::uint32_t SND_ASYNC = 0x01;
inline constexpr std::uint32_t SND_NOSTOP = 0x10;

// Starts a system sound without waiting for it ("Empty" is the short tick of the volume
// keys). With SND_NOSTOP a system sound that is still playing is not cut: the call then
// returns false. False also for an unknown name or without a sound device.
bool PlaySystemSound(std::u16string_view name, std::uint32_t flags);

// The mix: 44,100 Hz, 16-bit, stereo.
inline constexpr std::uint32_t kMixRate = 44100;
inline constexpr int kMixChannels = 2;

// For tests: replace the sound device by a mix that advances only through PumpAudio, on
// the calling thread. Switching fails (false) while voices are open.
bool UseManualAudioOutput();
bool UseDeviceAudioOutput();

// Mixes stereo frames (out.size() / 2 of them) as the device would and delivers the
// completions before returning. Only with the manual output.
void PumpAudio(std::span<std::int16_t> out);

// For tests: replace the capture device by frames the test hands over through FeedAudioInput,
// on the calling thread. Switching fails (false) while inputs record.
bool UseManualAudioInput();
bool UseDeviceAudioInput();

// Records captured frames (mono, at kCaptureRate) into every input that records, as the
// device would. Only with the manual input.
void FeedAudioInput(std::span<const std::int16_t> frames);

}  // namespace platform
