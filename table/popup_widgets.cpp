#include "table/popup_widgets.h"

#include "framework/ui/button.h"
#include "framework/ui/label.h"
#include "framework/ui/picture.h"
#include "game/game_shell.h"
#include "game/glow_picture.h"
#include "game/screen_base.h"
#include "game/sound_effect_ids.h"
#include "graphics/skin_bank.h"

namespace table {
namespace {

// Centred both ways, on one line.
constexpr unsigned kButtonCentred = 5;
// Left-aligned, from the top.
constexpr unsigned kLineFormat = 0;

const BitmapFont *FontNamed(const char *name) {
  game::GameShell *shell = game::GetGameShell();
  return shell != nullptr ? shell->FindFont(name) : nullptr;
}

framework::SkinPicture PictureOf(SkinBank *bank, const char *name) {
  return bank != nullptr ? framework::LoadSkinPicture(*bank, name)
                         : framework::SkinPicture{};
}

std::uint8_t OnClose(void *popup, framework::Application *, framework::Widget *,
                     std::uint16_t) {
  if (game::GameShell *shell = game::GetGameShell())
    shell->PlayEffect(game::SFX_CLICK);
  static_cast<game::ScreenBase *>(popup)->EndModal(kPopupCloseResult);
  return 1;
}

} // namespace

SkinBank *PopupUiSkins() {
  game::GameShell *shell = game::GetGameShell();
  return shell != nullptr ? shell->GetUiSkins() : nullptr;
}

SkinBank *PopupBackgroundSkins() {
  game::GameShell *shell = game::GetGameShell();
  return shell != nullptr ? shell->GetBackgroundSkins() : nullptr;
}

void AddPopupPanel(game::ScreenBase &popup, std::int32_t id, std::int32_t x,
                   std::int32_t y, std::int32_t width, std::int32_t height,
                   int layer) {
  const framework::SkinPicture background =
      PictureOf(PopupBackgroundSkins(), "wndBackgroundAll");
  popup.AddWidget(layer, new game::GlowPicture(id, x, y, width, height,
                                               background.bitmap, &popup));
}

framework::SkinPicture AddSkinPicture(game::ScreenBase &popup, std::int32_t id,
                                      SkinBank *bank, const char *name,
                                      std::int32_t x, std::int32_t y,
                                      int layer) {
  const framework::SkinPicture picture = PictureOf(bank, name);
  popup.AddWidget(layer, new framework::Picture(id, x, y, picture.width,
                                                picture.height, picture.bitmap,
                                                &popup));
  return picture;
}

framework::Picture *AddPlayerPicture(game::ScreenBase &popup, std::int32_t id,
                                     Bitmap *bitmap, std::int32_t x,
                                     std::int32_t y, std::int32_t width,
                                     std::int32_t height, int layer) {
  auto *picture =
      new framework::Picture(id, x, y, width, height, bitmap, &popup);
  popup.AddWidget(layer, picture);
  return picture;
}

void AddCloseButton(game::ScreenBase &popup, std::int32_t x, std::int32_t y,
                    int layer) {
  SkinBank *skins = PopupUiSkins();
  const framework::SkinPicture normal = PictureOf(skins, "wndAllButton1_1");
  const framework::SkinPicture pushed =
      PictureOf(skins, "wndAllButton1_1Pushed");
  auto *close = new framework::Button(kPopupCloseId, x, y, normal.width,
                                      normal.height, &popup);
  close->SetNormalImage(normal.bitmap);
  close->SetPressedImage(pushed.bitmap);
  close->SetColorKey(normal.colorKey);
  close->SetBitmapFont(FontNamed("Button"));
  close->SetPressedBitmapFont(FontNamed("ButtonPushed"));
  close->SetTextFormat(kButtonCentred);
  close->SetText(u"CLOSE");
  close->SetCallback(&popup, &OnClose);
  popup.AddWidget(layer, close);
}

void AddInfoLine(game::ScreenBase &popup, std::int32_t id, std::int32_t x,
                 std::int32_t y, std::int32_t width, std::int32_t height,
                 const std::u16string &text, int layer) {
  auto *label = new framework::Label(id, x, y, width, height, &popup);
  label->SetBitmapFont(FontNamed("SmallAvatar"));
  label->SetFormat(kLineFormat);
  label->SetText(text);
  popup.AddWidget(layer, label);
}

} // namespace table
