/*
 * Builds the common top of a screen from two skin pictures at the origin, each as large as its own
 * bitmap, and a text label set in from the corner by 22 and 4.
 */
#include "game/screen_title.h"

#include "framework/ui/form.h"
#include "framework/ui/label.h"
#include "framework/ui/picture.h"
#include "framework/ui/skin_picture.h"
#include "game/game_shell.h"

namespace game {

// Call it once per screen: nothing here looks for widgets of an earlier call, so a second one
// would add another set with its ids.
void AddScreenTitle(framework::Form& screen, GameShell& shell, const ScreenTitleIds& ids,
                    std::u16string_view title) {
  const framework::SkinPicture background =
      framework::LoadSkinPicture(*shell.GetBackgroundSkins(), "wndBackgroundAll");
  screen.AddWidget(1, new framework::Picture(ids.background, 0, 0, background.width,
                                             background.height, background.bitmap, &screen));
  const framework::SkinPicture titleBar =
      framework::LoadSkinPicture(*shell.GetUiSkins(), "wndBackgroundTitle");
  screen.AddWidget(2, new framework::Picture(ids.titleBar, 0, 0, titleBar.width, titleBar.height,
                                             titleBar.bitmap, &screen));
  auto* label = new framework::Label(ids.title, 22, 4, 180, 30, &screen);
  label->SetBitmapFont(shell.FindFont("Title"));
  label->SetText(title);
  screen.AddWidget(5, label);
}

}  // namespace game
