#pragma once
// What the online table takes from this part of the game: the chat screen, the push-to-talk
// screen and the player of received voice messages; and the registration that lets the lobby
// make online table screens with them.
#include <cstdint>
#include <memory>

#include "online/table_social.h"

namespace game {
class App;
}

namespace table {
class TableContext;
}

namespace social {

class OnlineTableParts : public online::TableSocial {
 public:
  OnlineTableParts(game::App& app, table::TableContext& context) : app_(app), context_(context) {}

  std::int32_t RunChatScreen(online::OnlineTableScreen& table) override;
  std::int32_t RunPushToTalkScreen(online::OnlineTableScreen& table) override;
  std::unique_ptr<online::VoicePlayer> MakeVoicePlayer() override;

 private:
  game::App& app_;
  table::TableContext& context_;
};

// Each table the lobby enters gets an online table screen.
void RegisterOnlineTable(game::App& app);

}  // namespace social
