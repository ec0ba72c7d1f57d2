#pragma once
// Lets the options screen, which lives below this library, open the picture browse and
// download screens.
namespace game {
class App;
}

namespace social {

void RegisterPictureScreens(game::App& app);

}  // namespace social
