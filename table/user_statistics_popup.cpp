/*
 * Builds the statistics popup wholly in its constructor: first the background, title, panel,
 * picture frame and close button, then, if the seat has a player, the picture and the text lines.
 * The player comes from the table model, the picture from the avatar store for the user's own seat
 * or from a skin bank for the others, and the figures from the settings by the player's statistics
 * index. Without a model or a player the constructor stops after the fixed parts.
 */
#include "table/user_statistics_popup.h"

#include "engine/engine_codes.h"
#include "engine/game_table.h"
#include "engine/player.h"
#include "framework/ui/label.h"
#include "game/avatar_store.h"
#include "game/settings.h"
#include "game/settings_layout.h"
#include "graphics/skin_bank.h"
#include "platform/format.h"
#include "table/info_line.h"
#include "table/popup_widgets.h"
#include "table/table_context.h"

namespace table {
namespace {

constexpr std::int32_t kBackgroundId = 1;
constexpr std::int32_t kTitleId = 2;
// The text lines take the ids from kNameLine on, 5 to 14, so the ids of the other widgets must
// stay outside that range.
constexpr std::int32_t kPanelId = 16;
constexpr std::int32_t kFrameId = 17;
constexpr std::int32_t kPictureId = 4;
constexpr std::int32_t kPictureHeight = 48;
constexpr std::int32_t kLineX = 83;
// Line k starts at 106 + 9 * k, so the tenth and last starts at 187 and ends at 196.
constexpr std::int32_t kFirstLineY = 106;
constexpr std::int32_t kLinePitch = 9;
constexpr std::int32_t kLineWidth = 200;

// The computer players' pictures by their kind of play.
const char* BotPictureName(int botType) {
  switch (botType) {
    case engine::BOT_PASSIVE:
      return "BotPassiveL";
    case engine::BOT_NORMAL:
      return "BotNormalL";
    case engine::BOT_AGGRESSIVE:
      return "BotAggressiveL";
    default:
      return nullptr;
  }
}

Bitmap* PlayerPicture(const engine::GameTable& model, int seat, const engine::Player& player,
                      TableContext& context) {
  // Only the user's picture follows the avatar chosen in the settings; the other seats go by the
  // kind of computer player. Null from either way means that the popup shows its frame without a
  // picture.
  if (seat == model.GetMySeat()) {
    const game::AvatarStore* avatars = context.GetAvatarStore();
    const game::Settings* settings = context.GetTableSettings();
    if (avatars == nullptr || settings == nullptr) return nullptr;
    return avatars->GetLarge(settings->GetAvatarIndex());
  }
  const char* name = BotPictureName(player.GetBotType());
  SkinBank* bank = context.GetAvatarSkins();
  return name != nullptr && bank != nullptr ? bank->GetSkinBitmap(name) : nullptr;
}

// Line k (0 = the name) of the record, for the player's name.
std::u16string LineText(int k, const game::StatsRecord& record, const std::u16string& name) {
  // Entry i formats means[i] of the record, so the order here must follow the order of the means.
  static constexpr const char16_t* kMeanFormats[game::kMeanCount] = {
      u"Flops Seen:                         %.2f%%", u"Folded on Pre-Flop:   %.2f%%",
      u"Folded on Flop:               %.2f%%",       u"Folded on Turn:               %.2f%%",
      u"Folded on River:             %.2f%%",        u"Not Folded:                         %.2f%%"};
  switch (k) {
    case 0:
      return platform::Format(u"Username;                             %s", name);
    case 1:
      // Seconds split into hours, minutes and seconds: 3725 gives 1, 125 / 60 = 2 and 5, shown as
      // 01:02:05.
      return platform::Format(u"Time Stamp:                          %.2d:%.2d:%.2d",
                              record.seconds / 3600, (record.seconds % 3600) / 60,
                              record.seconds % 60);
    case 2:
      return platform::Format(u"Hands Played:                   %d", record.handsPlayed);
    case 3:
      return platform::Format(u"Hands Won:                            %d", record.handsWon);
    default:
      if (k - 4 < game::kMeanCount)
        return platform::Format(kMeanFormats[k - 4], record.means[k - 4]);
      return {};
  }
}

void AddTitle(game::ScreenBase& popup) {
  auto* title = new framework::Label(kTitleId, 22, 4, 180, 30, &popup);
  title->SetBitmapFont(PopupFont("Title"));
  title->SetText(u"Statistics");
  popup.AddWidget(5, title);
}

}  // namespace

UserStatisticsPopup::UserStatisticsPopup(int seat, framework::Form* parent, TableContext& context)
    : InfoPopup(0, 0, 320, 240, parent) {
  SkinBank* skins = PopupUiSkins();
  AddSkinPicture(*this, kBackgroundId, PopupBackgroundSkins(), "wndBackgroundAll", 0, 0, 1);
  AddSkinPicture(*this, kBackgroundId, skins, "wndBackgroundTitle", 0, 0, 2);
  AddTitle(*this);
  AddPopupPanel(*this, kPanelId, 57, 42, 206, 160, 2);
  int frameX = 0;
  int frameY = 0;
  // The picture is placed relative to the frame, so the position is kept for later; without a skin
  // bank it stays at 0, 0.
  if (skins != nullptr) skins->GetSkinPosition("wndCashierPicture", frameX, frameY);
  const framework::SkinPicture frame =
      AddSkinPicture(*this, kFrameId, skins, "wndCashierPicture", frameX, frameY, 3);
  int closeX = 0;
  int closeY = 0;
  if (skins != nullptr) skins->GetSkinPosition("wndAllButton1_1", closeX, closeY);
  AddCloseButton(closeX, closeY, 2);

  const engine::GameTable* model = context.GetTableModel();
  const engine::Player* player = model != nullptr ? model->GetPlayer(seat) : nullptr;
  // Leaves picture_ null, which is what GetPlayerPicture promises for an empty seat.
  if (player == nullptr) return;
  if (Bitmap* picture = PlayerPicture(*model, seat, *player, context)) {
    // One point in from the frame's corner, and two narrower than it, so that the border stays
    // visible left and right.
    picture_ = AddPlayerPicture(*this, kPictureId, picture, frameX + 1, frameY + 1, frame.width - 2,
                                kPictureHeight, 5);
  }
  // Zeroed first, so that without settings the lines show zeros and not stray memory.
  game::StatsRecord record{};
  if (const game::Settings* settings = context.GetTableSettings()) {
    settings->GetStatsRecord(&record, player->GetStatsIndex());
  }
  std::vector<InfoLine*> lines;
  for (int k = 0; k < kLineCount; ++k) {
    // The first line sits on a layer of its own above the others.
    lines.push_back(AddInfoLine(*this, kNameLine + k, kLineX, kFirstLineY + kLinePitch * k,
                                kLineWidth, kLinePitch, LineText(k, record, player->GetName()),
                                k == 0 ? 6 : 4));
  }
  // Needs the complete set of lines, so it runs after the loop.
  LineUpInfoValues(lines);
}

}  // namespace table
