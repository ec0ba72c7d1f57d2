#pragma once
// The table's information: its id and watchers online, the stake, the players and the average pot.
// It changes nothing.
#include <cstdint>
#include <string>

#include "table/info_popup.h"

namespace table {

class TableContext;

class TableInfoPopup : public InfoPopup {
 public:
  static constexpr std::int32_t kTableIdLine = 4;
  static constexpr std::int32_t kStakeLine = 5;
  static constexpr std::int32_t kPlayersLine = 6;
  static constexpr std::int32_t kWatchersLine = 7;
  static constexpr std::int32_t kAveragePotLine = 8;

  TableInfoPopup(framework::Form* parent, TableContext& context);

  // The stake line's text for a game type, as the standalone table shows it (empty for an unknown
  // type); online play falls back to the fixed-limit text.
  static std::u16string StakeText(int gameType, bool online);
};

}  // namespace table
