/*
 * Builds the common parts of the buy-in and cashier screens and reads the user's figures for them.
 * The read functions all go through UserPlayer, so a missing table model or player is handled in
 * one place and turns into an empty name or 0. The Add functions put widgets with fixed ids on the
 * screen they are given, or with the caller's id for buttons and money lines; SetMoneyLine later
 * finds a line again by that id.
 */
#include "table/bank_screen_widgets.h"

#include <string>

#include "engine/game_table.h"
#include "engine/player.h"
#include "framework/ui/button.h"
#include "framework/ui/label.h"
#include "game/avatar_store.h"
#include "game/screen_base.h"
#include "game/settings.h"
#include "table/caption_button.h"
#include "table/popup_widgets.h"
#include "table/skin_lookup.h"
#include "table/table_context.h"

namespace table {
namespace {

constexpr std::int32_t kPictureHeight = 48;
constexpr std::int32_t kLineWidth = 190;
constexpr std::int32_t kLineHeight = 12;
constexpr int kLineLayer = 4;

Bitmap* UserLargePicture(TableContext& context) {
  const game::AvatarStore* avatars = context.GetAvatarStore();
  const game::Settings* settings = context.GetTableSettings();
  // Either store may be missing; the null picture is then passed on to AddPlayerPicture.
  if (avatars == nullptr || settings == nullptr) return nullptr;
  return avatars->GetLarge(settings->GetAvatarIndex());
}

}  // namespace

engine::Player* UserPlayer(TableContext& context) {
  const engine::GameTable* model = context.GetTableModel();
  // Looked up again on every call, so callers need not keep a player pointer that may go stale.
  return model != nullptr ? model->GetMyPlayer() : nullptr;
}

std::u16string UserName(TableContext& context) {
  const engine::Player* player = UserPlayer(context);
  return player != nullptr ? player->GetName() : std::u16string();
}

double UserBank(TableContext& context) {
  const engine::Player* player = UserPlayer(context);
  return player != nullptr ? player->GetAvailable() : 0.0;
}

double UserChipsInPlay(TableContext& context) {
  engine::Player* player = UserPlayer(context);
  return player != nullptr ? player->GetChips() : 0.0;
}

void AddBankBackground(game::ScreenBase& screen, const char16_t* title) {
  AddSkinPicture(screen, bank_ids::kBackground, PopupBackgroundSkins(), "wndBackgroundAll", 0, 0,
                 1);
  AddSkinPicture(screen, bank_ids::kTitleBar, PopupUiSkins(), "wndBackgroundTitle", 0, 0, 2);
  auto* label = new framework::Label(bank_ids::kTitle, 22, 4, 180, 30, &screen);
  label->SetBitmapFont(PopupFont("Title"));
  label->SetText(title);
  screen.AddWidget(5, label);
  AddPopupPanel(screen, bank_ids::kPanel, 49, 38, 222, 160, 2);
}

void AddUserPictureFrame(game::ScreenBase& screen, TableContext& context, std::int32_t shiftY) {
  SkinBank* skins = PopupUiSkins();
  const SkinPlace place = PlaceOf(skins, "wndCashierPicture");
  // The shift is applied once here and used for both the frame and the picture, so the two move
  // together.
  const int y = place.y + shiftY;
  AddSkinPicture(screen, bank_ids::kPictureFrame, skins, "wndCashierPicture", place.x, y, 3);
  // One pixel of frame stays free on the left and right: a frame 50 wide gets a picture 48 wide.
  // The height is fixed and does not follow the skin.
  AddPlayerPicture(screen, bank_ids::kUserPicture, UserLargePicture(context), place.x + 1, y + 1,
                   place.width - 2, kPictureHeight, 4);
}

framework::Button* AddBankButton(game::ScreenBase& screen, std::int32_t id, const char* skinName,
                                 const char16_t* caption, std::int32_t leftMargin) {
  // The pressed picture is found by name alone, so a skin entry used here needs a partner with the
  // same name plus "Pushed". The string must live until the call below returns, as only its
  // pointer is passed.
  const std::string pushed = std::string(skinName) + "Pushed";
  framework::Button* button =
      MakeCaptionButtonAtSkin(id, &screen, PopupUiSkins(), {skinName, pushed.c_str()}, caption);
  button->SetHorizontalMargins(leftMargin, 0);
  screen.AddWidget(2, button);
  return button;
}

void AddMoneyLine(game::ScreenBase& screen, std::int32_t id, std::int32_t x, std::int32_t y,
                  const std::u16string& text) {
  AddInfoLine(screen, id, x, y, kLineWidth, kLineHeight, text, kLineLayer);
}

void SetMoneyLine(game::ScreenBase& screen, std::int32_t id, const std::u16string& text) {
  // The cast gives null for a null result or a widget that is not a label, and the call then
  // changes nothing.
  if (auto* label = dynamic_cast<framework::Label*>(screen.FindWidget(id))) label->SetText(text);
}

}  // namespace table
