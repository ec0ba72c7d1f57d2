#pragma once
// Music made of millisecond segments of one sound, played on a thread of its own: the
// first segment once as an intro, then the others in random order without gaps, until
// stopped (optionally with a fade-out).
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "framework/audio/sound_source.h"
#include "framework/audio/sound_types.h"
#include "framework/audio/wave_player.h"

namespace framework {

// The segment after current among count: with one, 0 again; with two, 1; with more, any
// but the first and current, drawn from the program's random numbers.
std::size_t NextMusicSegment(std::size_t current, std::size_t count);

class BackgroundMusic {
 public:
  BackgroundMusic();
  virtual ~BackgroundMusic();
  BackgroundMusic(const BackgroundMusic&) = delete;
  BackgroundMusic& operator=(const BackgroundMusic&) = delete;

  // Loads the sound as a SOUND_TYPE_WAV or SOUND_TYPE_OGG source; false for another type,
  // a failed load, or while the music plays.
  virtual bool LoadFile(std::u16string_view path, int type);
  virtual bool LoadResource(int id, std::string_view typeName, int type);

  // The list is taken when the music starts.
  bool InsertSegmentFront(std::uint32_t startMs, std::uint32_t endMs);
  bool AppendSegment(std::uint32_t startMs, std::uint32_t endMs);

  // Starts the music thread when program sounds are enabled; true when it runs.
  bool StartMusic();
  // Returns once the music thread has ended; with fade the volume first falls in
  // sixteenths every 100 ms. The first argument has no effect.
  bool StopMusic(int unused, bool fade);
  // The same fade and stop, run on a thread of their own: the caller goes on at once and the
  // music is stopped when the fade has run. Destroying the music cuts a fade short.
  void BeginFadeOut();
  bool IsStopped();

 private:
  using Segment = std::pair<std::uint32_t, std::uint32_t>;

  template <typename LoadSound>
  bool Load(int type, LoadSound load);
  void MusicThread(std::vector<Segment> segments, SoundSource* sound);
  // Waits for ms (without end when none) or until stopped; false once stopped.
  bool WaitWhilePlaying(std::optional<std::uint32_t> ms);
  // Lowers the volume step by step; false when a cancel came first.
  bool FadeOut(std::uint32_t volume, bool cancellable);
  // Ends the music thread and closes the player, at the given volume.
  void EndMusic(std::optional<std::uint32_t> volume);
  void CancelFade();

  std::unique_ptr<SoundSource> sound_;
  WavePlayer player_;
  std::vector<Segment> segments_;
  std::thread thread_;
  std::thread fader_;
  std::mutex lock_;  // guards stopped_ and fadeCancelled_ for the threads' waits
  std::condition_variable stopChanged_;
  bool stopped_ = true;
  bool fadeCancelled_ = false;
};

}  // namespace framework
