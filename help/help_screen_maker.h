#pragma once
// Lets the application's main menu make help screens, which live above it.
namespace game {
class App;
}

namespace help {

void RegisterHelpScreen(game::App& app);

}  // namespace help
