#include "framework/audio/background_music.h"

#include <system_error>

#include "framework/audio/program_sounds.h"
#include "framework/audio/volume_fade.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace framework {
namespace {

constexpr std::uint32_t kMusicBufferSize = 0x8000;
constexpr std::uint32_t kMusicBufferCount = 4;
// Only PLAY_QUEUE of these acts: each segment follows the last without a gap.
constexpr std::uint32_t kSegmentFlags = 0x14;
// How long the music waits before it tries a segment again that could not play.
constexpr std::uint32_t kRetryMs = 100;

}  // namespace

std::size_t NextMusicSegment(std::size_t current, std::size_t count) {
  if (count <= 1) return 0;
  if (count == 2) return 1;
  std::size_t next;
  do {
    next = static_cast<std::size_t>(platform::Rand()) % (count - 1) + 1;
  } while (next == current);
  return next;
}

BackgroundMusic::BackgroundMusic() : player_(kMusicBufferSize, kMusicBufferCount) {}

BackgroundMusic::~BackgroundMusic() {
  CancelFade();
  StopMusic(0, false);
  player_.Close(true);
}

template <typename LoadSound>
bool BackgroundMusic::Load(int type, LoadSound load) {
  if (!IsStopped()) return false;
  std::unique_ptr<SoundSource> sound = MakeSoundSource(type);
  if (!sound) return false;
  const bool loaded = load(*sound);
  sound_ = std::move(sound);
  return loaded;
}

bool BackgroundMusic::LoadFile(std::u16string_view path, int type) {
  return Load(type, [&](SoundSource& sound) { return sound.LoadFile(path); });
}

bool BackgroundMusic::LoadResource(int id, std::string_view typeName, int type) {
  return Load(type, [&](SoundSource& sound) { return sound.LoadResource(id, typeName); });
}

bool BackgroundMusic::InsertSegmentFront(std::uint32_t startMs, std::uint32_t endMs) {
  segments_.insert(segments_.begin(), {startMs, endMs});
  return true;
}

bool BackgroundMusic::AppendSegment(std::uint32_t startMs, std::uint32_t endMs) {
  segments_.push_back({startMs, endMs});
  return true;
}

bool BackgroundMusic::IsStopped() {
  std::lock_guard guard(lock_);
  return stopped_;
}

bool BackgroundMusic::StartMusic() {
  if (!IsStopped()) return true;
  // A fade that stopped the music may still be closing the player.
  if (fader_.joinable()) fader_.join();
  if (!ProgramSoundsEnabled()) return false;
  {
    std::lock_guard guard(lock_);
    stopped_ = false;
  }
  try {
    thread_ = std::thread(&BackgroundMusic::MusicThread, this, segments_, sound_.get());
  } catch (const std::system_error&) {
    std::lock_guard guard(lock_);
    stopped_ = true;
    return false;
  }
  return true;
}

bool BackgroundMusic::StopMusic(int /*unused*/, bool fade) {
  if (IsStopped()) return true;
  if (!fade) {
    EndMusic(std::nullopt);
    return true;
  }
  const std::uint32_t volume = player_.GetVolume();
  FadeOut(volume, false);
  EndMusic(volume);
  return true;
}

void BackgroundMusic::BeginFadeOut() {
  if (IsStopped() || fader_.joinable()) return;
  const std::uint32_t volume = player_.GetVolume();
  {
    std::lock_guard guard(lock_);
    fadeCancelled_ = false;
  }
  try {
    fader_ = std::thread([this, volume] {
      FadeOut(volume, true);
      EndMusic(volume);
    });
  } catch (const std::system_error&) {
    // No thread to fade on: the music stops here and now.
    EndMusic(std::nullopt);
  }
}

void BackgroundMusic::CancelFade() {
  if (!fader_.joinable()) return;
  {
    std::lock_guard guard(lock_);
    fadeCancelled_ = true;
  }
  stopChanged_.notify_all();
  fader_.join();
}

bool BackgroundMusic::FadeOut(std::uint32_t volume, bool cancellable) {
  for (std::uint32_t step : FadeOutVolumes(volume)) {
    if (cancellable) {
      std::unique_lock guard(lock_);
      if (stopChanged_.wait_for(guard, std::chrono::milliseconds(kFadeStepMs),
                                [&] { return fadeCancelled_; }))
        return false;
    } else {
      platform::Sleep(kFadeStepMs);
    }
    player_.SetVolume(step);
  }
  return true;
}

void BackgroundMusic::EndMusic(std::optional<std::uint32_t> volume) {
  {
    std::lock_guard guard(lock_);
    if (stopped_) return;
    stopped_ = true;
  }
  stopChanged_.notify_all();
  // Ends a segment that waits to be queued, so the thread sees the flag.
  player_.Stop();
  thread_.join();
  // A segment the thread queued just before it saw the flag.
  player_.Stop();
  if (volume) player_.SetVolume(*volume);
  player_.Close(true);
}

bool BackgroundMusic::WaitWhilePlaying(std::optional<std::uint32_t> ms) {
  std::unique_lock guard(lock_);
  if (ms)
    stopChanged_.wait_for(guard, std::chrono::milliseconds(*ms), [&] { return stopped_; });
  else
    stopChanged_.wait(guard, [&] { return stopped_; });
  return !stopped_;
}

void BackgroundMusic::MusicThread(std::vector<Segment> segments, SoundSource* sound) {
  if (segments.empty()) {
    WaitWhilePlaying(std::nullopt);
    return;
  }
  std::size_t index = 0;
  while (!IsStopped()) {
    const auto [startMs, endMs] = segments[index];
    // The call waits while the last segment is read, then queues this one behind it.
    if (!player_.PlaySound(sound, kSegmentFlags, startMs, endMs)) {
      // No device, or no sound: try again later rather than spin.
      WaitWhilePlaying(kRetryMs);
      continue;
    }
    index = NextMusicSegment(index, segments.size());
  }
}

}  // namespace framework
