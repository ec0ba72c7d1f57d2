#pragma once
// A seat's statistics record, full screen: time at the table, hands played and won, and the means
// of how far the player went in a hand. It changes nothing.
#include <cstdint>

#include "table/info_popup.h"

namespace framework {
class Picture;
}

namespace table {

class TableContext;

class UserStatisticsPopup : public InfoPopup {
 public:
  static constexpr std::int32_t kNameLine = 5;
  static constexpr int kLineCount = 10;

  // An empty seat shows the panel and CLOSE only.
  UserStatisticsPopup(int seat, framework::Form* parent, TableContext& context);

  // Null for an empty seat or a computer player of no known kind.
  const framework::Picture* GetPlayerPicture() const { return picture_; }

 private:
  framework::Picture* picture_ = nullptr;
};

}  // namespace table
