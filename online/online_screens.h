#pragma once
// Lets the application's main menu open the login screen and the lobby make online table
// screens, which live above it.
namespace game {
class App;
}

namespace online {

void RegisterOnlineScreens(game::App& app);

}  // namespace online
