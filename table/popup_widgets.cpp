/*
 * Creates the widgets that information pop-ups are put together from, and finds their skins and
 * fonts through the game shell. The shell is asked anew at each call and may be absent; the
 * lookups then give null or an empty picture, and the widgets are still created. Each Add function
 * hands its new widget to the pop-up at the layer given.
 */
#include "table/popup_widgets.h"

#include "framework/ui/label.h"
#include "framework/ui/picture.h"
#include "game/game_shell.h"
#include "game/glow_picture.h"
#include "game/screen_base.h"
#include "graphics/skin_bank.h"
#include "table/info_line.h"

namespace table {
namespace {

// Left-aligned, from the top.
constexpr unsigned kLineFormat = 0;

}  // namespace

const BitmapFont* PopupFont(const char* name) {
  game::GameShell* shell = game::GetGameShell();
  return shell != nullptr ? shell->FindFont(name) : nullptr;
}

framework::SkinPicture PopupSkin(SkinBank* bank, const char* name) {
  // An empty entry instead of a failure lets callers use the size and bitmap without a check of
  // their own.
  return bank != nullptr ? framework::LoadSkinPicture(*bank, name) : framework::SkinPicture{};
}

SkinBank* PopupUiSkins() {
  game::GameShell* shell = game::GetGameShell();
  return shell != nullptr ? shell->GetUiSkins() : nullptr;
}

SkinBank* PopupBackgroundSkins() {
  game::GameShell* shell = game::GetGameShell();
  return shell != nullptr ? shell->GetBackgroundSkins() : nullptr;
}

void AddPopupPanel(game::ScreenBase& popup, std::int32_t id, std::int32_t x, std::int32_t y,
                   std::int32_t width, std::int32_t height, int layer) {
  const framework::SkinPicture background = PopupSkin(PopupBackgroundSkins(), "wndBackgroundAll");
  popup.AddWidget(layer, new game::GlowPicture(id, x, y, width, height, background.bitmap, &popup));
}

framework::SkinPicture AddSkinPicture(game::ScreenBase& popup, std::int32_t id, SkinBank* bank,
                                      const char* name, std::int32_t x, std::int32_t y, int layer) {
  const framework::SkinPicture picture = PopupSkin(bank, name);
  popup.AddWidget(layer, new framework::Picture(id, x, y, picture.width, picture.height,
                                                picture.bitmap, &popup));
  // The caller can fit other widgets to this size, as PlayerInfoPopup does when it sets its
  // picture inside the frame.
  return picture;
}

framework::Picture* AddPlayerPicture(game::ScreenBase& popup, std::int32_t id, Bitmap* bitmap,
                                     std::int32_t x, std::int32_t y, std::int32_t width,
                                     std::int32_t height, int layer) {
  auto* picture = new framework::Picture(id, x, y, width, height, bitmap, &popup);
  popup.AddWidget(layer, picture);
  return picture;
}

InfoLine* AddInfoLine(game::ScreenBase& popup, std::int32_t id, std::int32_t x, std::int32_t y,
                      std::int32_t width, std::int32_t height, const std::u16string& text,
                      int layer) {
  auto* line = new InfoLine(id, x, y, width, height, &popup);
  // Font and text are both set before the line is returned, because LineUpInfoValues measures the
  // caption with them.
  line->SetBitmapFont(PopupFont("SmallAvatarDark"));
  line->SetFormat(kLineFormat);
  line->SetText(text);
  popup.AddWidget(layer, line);
  return line;
}

}  // namespace table
