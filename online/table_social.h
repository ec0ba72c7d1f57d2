#pragma once
// What the online table takes from the chat and voice part of the game, which lives above it:
// the chat screen and the push-to-talk screen, run over the table, and the player of the voice
// messages that arrive at the table.
#include <cstdint>
#include <memory>
#include <span>

namespace online {

class OnlineTableScreen;

// Plays one received voice message at a time.
class VoicePlayer {
 public:
  virtual ~VoicePlayer() = default;
  // Whether a message is held that can be played (again).
  virtual bool HasSamples() = 0;
  virtual bool IsPlaying() = 0;
  // Takes the samples in place of what is held; false when they cannot be taken.
  virtual bool Load(std::span<const std::uint8_t> samples) = 0;
  virtual bool StartPlayback() = 0;
  // False when the playback would not stop.
  virtual bool StopPlayback() = 0;
};

class TableSocial {
 public:
  virtual ~TableSocial() = default;
  // Each runs its screen modally over the table and returns the screen's result.
  virtual std::int32_t RunChatScreen(OnlineTableScreen& table) = 0;
  virtual std::int32_t RunPushToTalkScreen(OnlineTableScreen& table) = 0;
  // Null when there is no sound output.
  virtual std::unique_ptr<VoicePlayer> MakeVoicePlayer() = 0;
};

}  // namespace online
