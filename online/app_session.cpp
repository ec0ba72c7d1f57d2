/*
 * Finds or makes the one GameNetClient in the application's session slot, and ends it. A session
 * already there is returned as it is, so the listener argument then has no effect.
 */
#include "online/app_session.h"

#include <memory>

#include "game/app.h"
#include "online/game_net_client.h"
#include "platform/net.h"

namespace online {

GameNetClient* EnsureAppSession(game::App& app, game::NetListener* listener) {
  if (auto* session = dynamic_cast<GameNetClient*>(app.GetNetSession().Get())) return session;
  auto session = std::make_unique<GameNetClient>(std::make_unique<platform::NetClient>(), listener);
  GameNetClient* made = session.get();
  app.GetNetSession().Set(std::move(session));
  return made;
}

void EndAppSession(game::App& app) { app.GetNetSession().End(0); }

}  // namespace online
