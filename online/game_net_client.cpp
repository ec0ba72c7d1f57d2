/*
 * Composes the game's outgoing messages as lists of text fields and passes them to the send
 * functions of NetSession, or for the promotion text straight to the network client. The first
 * text field is a number that tells apart requests of the same message type. Pictures and voice
 * are packed as attachments and go out through SendBinary on their own channel. AppNetClient finds
 * the session in the running application.
 */
#include "online/game_net_client.h"

#include <string>
#include <vector>

#include "game/app.h"
#include "game/avatar_store.h"
#include "game/settings.h"
#include "graphics/bitmap.h"
#include "online/attachments.h"
#include "online/protocol.h"

namespace online {

namespace {

// AppendText copies each text, so the views may refer to std::to_string temporaries, which live
// until the calling expression ends.
ChunkList TextFields(std::initializer_list<std::string_view> texts) {
  ChunkList body;
  for (std::string_view text : texts) body.AppendText(text);
  return body;
}

// The rows of a 24-bit picture, top first, B G R; empty for any other bitmap.
std::vector<std::uint8_t> PictureRows(const Bitmap& picture) {
  std::vector<std::uint8_t> rows;
  // Three bytes per pixel are what the attachment format holds, so other depths are refused here
  // and SendAvatar then sends nothing.
  if (picture.GetBytesPerPixel() != 3 || picture.GetPixels() == nullptr) return rows;
  const int width = picture.GetLogicalWidth();
  const int height = picture.GetLogicalHeight();
  rows.reserve(static_cast<std::size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The rows are packed without padding: pixel (x, y) starts at byte (y * width + x) * 3, so
      // in a picture 68 wide the second row starts at 204.
      const Colour colour = picture.GetPixel(x, y);
      rows.push_back(static_cast<std::uint8_t>(BlueOf(colour)));
      rows.push_back(static_cast<std::uint8_t>(GreenOf(colour)));
      rows.push_back(static_cast<std::uint8_t>(RedOf(colour)));
    }
  }
  return rows;
}

// Null when there is no application or when it is not the game; callers must test for it.
game::App* RunningGame() { return dynamic_cast<game::App*>(framework::GetApplication()); }

// The picture-list request names every picture from the first name to the last.
constexpr std::string_view kFirstPictureName = "aaaaaaaaaaaaaaaaaaaa";
constexpr std::string_view kLastPictureName = "zzzzzzzzzzzzzzzzzzzzz";

}  // namespace

GameNetClient::GameNetClient(std::unique_ptr<platform::NetClient> client, game::NetListener* listener)
    : NetSession(std::move(client), listener) {}

bool GameNetClient::SendChatLine(std::int32_t seat, std::string_view nick, std::string_view text) {
  // Addressee 0 stands for everybody at the table.
  return SendSocial(0, TextFields({"1", std::to_string(seat), nick, text}), CHANNEL_GAME);
}

bool GameNetClient::RequestUpdateChunk(std::string_view fileId, std::int32_t chunk) {
  return SendUpdateChunkRequest(TextFields({"1", fileId, std::to_string(chunk)}));
}

bool GameNetClient::RequestPictureList() {
  return SendPictureListRequest(TextFields({"1", kFirstPictureName, kLastPictureName}));
}

bool GameNetClient::RequestPicture(std::string_view name) {
  return SendPictureRequest(TextFields({"3", name}));
}

bool GameNetClient::LeaveTable() { return SendLeave(TextFields({"1"})); }

bool GameNetClient::SendPictureIndex(std::int32_t addressee, std::int32_t index) {
  return SendSocial(addressee, TextFields({"2", std::to_string(index)}), CHANNEL_GAME);
}

bool GameNetClient::SendAvatar(std::int32_t addressee) {
  game::App* app = RunningGame();
  if (app == nullptr) return false;
  return SendAvatar(addressee, app->GetSettings(), app->GetAvatarStore());
}

bool GameNetClient::SendAvatar(std::int32_t addressee, const game::Settings& settings,
                               const game::AvatarStore* avatars) {
  // A picture that is not shared still produces a message, with index 0.
  if (!settings.IsPictureShared()) return SendPictureIndex(addressee, 0);
  const int index = settings.GetAvatarIndex();
  // Built-in pictures travel as an index. From BUILTIN_AVATAR_COUNT up the index means one of the
  // user's own, whose pixels must be sent.
  if (index < game::BUILTIN_AVATAR_COUNT) return SendPictureIndex(addressee, index);
  const Bitmap* picture = avatars != nullptr ? avatars->GetLarge(index) : nullptr;
  if (picture == nullptr) return false;
  const std::vector<std::uint8_t> rows = PictureRows(*picture);
  if (rows.empty()) return false;
  // Width and height are the same logical size that PictureRows walked, so the byte count equals
  // width x height x 3, which ReadPictureAttachment requires.
  const std::vector<std::uint8_t> attachment =
      BuildPictureAttachment(static_cast<std::uint32_t>(picture->GetLogicalWidth()),
                             static_cast<std::uint32_t>(picture->GetLogicalHeight()), rows);
  return SendBinary(addressee, attachment.data(), static_cast<std::uint32_t>(attachment.size()),
                    CHANNEL_BINARY);
}

bool GameNetClient::RequestSeatPicture(std::int32_t addressee) {
  return SendSocial(addressee, TextFields({"4"}), CHANNEL_GAME);
}

bool GameNetClient::RequestPromo(std::int32_t value) {
  // The packet is built by hand and sent through the client, without one of the session's send
  // functions.
  Packet packet(PACKET_PROMOTION, CHANNEL_GAME);
  packet.SetBody(TextFields({"1", std::to_string(value)}));
  return Client().Send(packet.ToWire());
}

bool GameNetClient::SendVoiceMessage(std::int32_t addressee, const std::uint8_t* samples,
                                     std::uint32_t length) {
  if (samples == nullptr || length == 0) return false;
  const std::vector<std::uint8_t> attachment = BuildVoiceAttachment({samples, length});
  return SendBinary(addressee, attachment.data(), static_cast<std::uint32_t>(attachment.size()),
                    CHANNEL_BINARY);
}

GameNetClient* AppNetClient() {
  game::App* app = RunningGame();
  // The cast gives null for an empty slot as well as for a session of another class.
  return app != nullptr ? dynamic_cast<GameNetClient*>(app->GetNetSession().Get()) : nullptr;
}

}  // namespace online
