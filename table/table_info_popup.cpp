/*
 * Builds a popup with a panel, a close button and a column of text lines about the table. The
 * constructor reads the model once, so the figures stay as they were when the popup opened.
 */
#include "table/table_info_popup.h"

#include "engine/engine_codes.h"
#include "engine/game_table.h"
#include "engine/hand_state.h"
#include "platform/format.h"
#include "table/amount_text.h"
#include "table/info_line.h"
#include "table/popup_widgets.h"
#include "table/table_context.h"

namespace table {
namespace {

constexpr std::int32_t kPanelId = 1;
constexpr std::int32_t kLineX = 48;
constexpr std::int32_t kLineWidth = 142;
constexpr std::int32_t kLineHeight = 12;
constexpr int kLineLayer = 4;
// A standalone table always seats the user and seven computer players.
constexpr int kStandalonePlayers = 8;

}  // namespace

TableInfoPopup::TableInfoPopup(framework::Form* parent, TableContext& context)
    : InfoPopup(63, 60, 200, 116, parent) {
  AddPopupPanel(*this, kPanelId, 0, 0, 200, 116, 1);
  AddCloseButton(65, 91, 2);

  const engine::GameTable* model = context.GetTableModel();
  // Without a model the popup still opens with its panel and close button, but has no lines.
  if (model == nullptr) return;
  const engine::HandState& hand = model->GetHandState();
  const bool online = model->IsOnline();
  // Collects the lines in the order they are added, so LineUpInfoValues can work on all of them
  // together at the end.
  std::vector<InfoLine*> lines;
  auto addLine = [this, &lines](std::int32_t id, std::int32_t y, const std::u16string& text) {
    lines.push_back(AddInfoLine(*this, id, kLineX, y, kLineWidth, kLineHeight, text, kLineLayer));
  };
  if (online) {
    addLine(kTableIdLine, 17, platform::Format(u"Table ID:               %d", hand.GetTableId()));
  }
  addLine(kStakeLine, online ? 32 : 27, StakeText(hand.GetGameType(), online));
  addLine(kPlayersLine, 47,
          platform::Format(u"Players:               %d",
                           online ? model->GetPlayerCount() : kStandalonePlayers));
  if (online) {
    addLine(kWatchersLine, 62, platform::Format(u"Watchers:            %d", model->GetWatchers()));
  }
  addLine(kAveragePotLine, online ? 77 : 67,
          platform::Format(u"Average Pot:     %s", PlainAmountText(hand.GetAveragePot())));
  LineUpInfoValues(lines);
}

std::u16string TableInfoPopup::StakeText(int gameType, bool online) {
  switch (gameType) {
    case engine::GAME_NO_LIMIT:
      return u"Stake:                     25/NL";
    case engine::GAME_POT_LIMIT:
      return u"Stake:                     25/PL";
    case engine::GAME_FIXED_LIMIT:
      return u"Stake:                     5/10";
    default:
      // An unknown type gives an empty string when not online, so the line is still added but
      // without text.
      return online ? u"Stake:                     5/10" : u"";
  }
}

}  // namespace table
