/*
 * Gives the app a maker for help screens; it captures the app by reference, so the app must
 * outlive it.
 */
#include "help/help_screen_maker.h"

#include <memory>

#include "game/app.h"
#include "help/help_screen.h"

namespace help {

void RegisterHelpScreen(game::App& app) {
  app.SetHelpScreenMaker([&app](framework::Form& parent) -> std::unique_ptr<framework::Form> {
    return std::make_unique<HelpScreen>(&parent, app);
  });
}

}  // namespace help
