#pragma once
// The application's network session: NetSession plus the game's own outgoing messages
// (chat lines, pictures, voice, update chunks, leaving, the promotion text).
#include <cstdint>
#include <string_view>

#include "online/net_session.h"

namespace game {
class AvatarStore;
class Settings;
}  // namespace game

namespace online {

class GameNetClient : public NetSession {
 public:
  GameNetClient(std::unique_ptr<platform::NetClient> client, game::NetListener* listener);

  // Type 6 to everybody: "1", the sender's seat, nick, text (narrow texts).
  virtual bool SendChatLine(std::int32_t seat, std::string_view nick, std::string_view text);
  // Type 9: "1", the update file id, the chunk number (from 1).
  virtual bool RequestUpdateChunk(std::string_view fileId, std::int32_t chunk);
  // Type 8: "1" and the name range of every picture.
  virtual bool RequestPictureList();
  // Type 8: "3" and the picture's name.
  virtual bool RequestPicture(std::string_view name);
  // Type 5: "1".
  virtual bool LeaveTable();
  // Type 6 to the addressee: "2" and a built-in picture index.
  virtual bool SendPictureIndex(std::int32_t addressee, std::int32_t index);

  // The user's picture to the addressee as the settings choose it: index 0 when pictures are
  // not shared, a built-in index as such, one of the user's own as a picture attachment (or
  // nothing when the store has none). The first form reads the running game's settings.
  bool SendAvatar(std::int32_t addressee);
  bool SendAvatar(std::int32_t addressee, const game::Settings& settings, const game::AvatarStore* avatars);
  // Type 6 to the addressee: "4", asking for its picture.
  bool RequestSeatPicture(std::int32_t addressee);
  // Type 20: "1" and the value.
  bool RequestPromo(std::int32_t value);
  // A voice attachment on channel 1; false, and nothing sent, without samples.
  bool SendVoiceMessage(std::int32_t addressee, const std::uint8_t* samples, std::uint32_t length);
};

// The running game's session (held by its application) as the game's client; null outside
// online play or when the program is not the game.
GameNetClient* AppNetClient();

}  // namespace online
