#pragma once
// The application's network session as the login screen and the lobby make and end it: the
// game's client made on the first login, and ended (closed at once, deleted once no event of
// it is being delivered). AppNetClient (game_net_client.h) finds it.
#include <cstdint>

namespace game {
class App;
class NetListener;
}  // namespace game

namespace online {

class GameNetClient;

// The status the club sends (and the login screen and lobby take as a lost connection) that
// the online table ignores.
inline constexpr std::int32_t kNetStatusLostOutsideTable = 12;

// The session, made with a new network client and the listener when there is none.
GameNetClient* EnsureAppSession(game::App& app, game::NetListener* listener);
// Nothing without a session.
void EndAppSession(game::App& app);

}  // namespace online
