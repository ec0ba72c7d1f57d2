#pragma once
// What most full screens open with: the background picture, the title bar and the screen's
// title in the title font, each in its own layer under the screen's widgets.
#include <cstdint>
#include <string_view>

namespace framework {
class Form;
}

namespace game {

class GameShell;

struct ScreenTitleIds {
  std::int32_t background;
  std::int32_t titleBar;
  std::int32_t title;
};

void AddScreenTitle(framework::Form& screen, GameShell& shell, const ScreenTitleIds& ids,
                    std::u16string_view title);

}  // namespace game
