/*
 * Fills a pop-up with the picture, name and chips of the player at one seat, all within the
 * constructor. The player is read once, so later changes at the table do not reach an open pop-up.
 */
#include "table/player_info_popup.h"

#include "engine/game_table.h"
#include "engine/player.h"
#include "game/avatar_store.h"
#include "platform/format.h"
#include "table/amount_text.h"
#include "table/info_line.h"
#include "table/popup_widgets.h"
#include "table/table_context.h"
#include "table/table_view_screen.h"

namespace table {
namespace {

constexpr std::int32_t kPanelId = 1;
constexpr std::int32_t kFrameId = 2;
constexpr std::int32_t kFrameX = 66;
constexpr std::int32_t kFrameY = 5;
constexpr std::int32_t kPictureHeight = 48;
constexpr int kLineLayer = 4;

Bitmap* PlayerPicture(const engine::Player& player, int seat, TableContext& context,
                      const TableViewScreen& table) {
  // A negative index selects the picture received for the seat; from 0 up it is a number in the
  // avatar store.
  if (player.GetPictureIndex() < 0) return table.GetReceivedSeatPicture(seat);
  const game::AvatarStore* avatars = context.GetAvatarStore();
  return avatars != nullptr ? avatars->GetLarge(player.GetPictureIndex()) : nullptr;
}

}  // namespace

PlayerInfoPopup::PlayerInfoPopup(int seat, framework::Form* parent, TableContext& context,
                                 const TableViewScreen& table)
    : InfoPopup(63, 60, 200, 116, parent) {
  AddPopupPanel(*this, kPanelId, 0, 0, 200, 116, 1);
  const framework::SkinPicture frame =
      AddSkinPicture(*this, kFrameId, PopupUiSkins(), "wndCashierPicture", kFrameX, kFrameY, 2);
  AddCloseButton(65, 91, 2);

  const engine::GameTable* model = context.GetTableModel();
  engine::Player* player = model != nullptr ? model->GetPlayer(seat) : nullptr;
  // The panel, frame and CLOSE button are already in place, so the pop-up of an empty seat can
  // still be closed. picture_ stays null.
  if (player == nullptr) return;
  // The picture sits one pixel inside the frame, at (67, 6), and is 2 narrower than it.
  picture_ = AddPlayerPicture(*this, kPictureId, PlayerPicture(*player, seat, context, table),
                              kFrameX + 1, kFrameY + 1, frame.width - 2, kPictureHeight, 3);
  // The number of blanks in the formats does not set the column, as long as there are two or more.
  // The split is made at the first run, so double blanks inside a name stay in the value.
  LineUpInfoValues({
      AddInfoLine(*this, kNameLine, 5, 64, 190, 12,
                  platform::Format(u"Username:                          %s", player->GetName()),
                  kLineLayer),
      AddInfoLine(
          *this, kMoneyLine, 5, 78, 190, 12,
          platform::Format(u"Money on table:            %s", SeatAmountText(player->GetChips())),
          kLineLayer),
  });
}

}  // namespace table
