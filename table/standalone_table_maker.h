#pragma once
// Lets the application's main menu make standalone table screens, which live above it.
namespace game {
class App;
}

namespace table {

void RegisterStandaloneTable(game::App& app);

}  // namespace table
