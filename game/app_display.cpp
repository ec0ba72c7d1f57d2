#include "game/app_display.h"

namespace game {

AppDisplay::~AppDisplay() = default;

}  // namespace game
