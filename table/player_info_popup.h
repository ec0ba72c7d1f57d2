#pragma once
// A seat's player: picture, name and money on the table. It changes nothing.
#include <cstdint>

#include "table/info_popup.h"

namespace framework {
class Picture;
}

namespace table {

class TableContext;
class TableViewScreen;

class PlayerInfoPopup : public InfoPopup {
 public:
  static constexpr std::int32_t kPictureId = 1;
  static constexpr std::int32_t kNameLine = 5;
  static constexpr std::int32_t kMoneyLine = 6;

  // The table gives the pictures received for its seats. An empty seat shows no picture and no
  // lines.
  PlayerInfoPopup(int seat, framework::Form* parent, TableContext& context,
                  const TableViewScreen& table);

  // Null for an empty seat.
  const framework::Picture* GetPlayerPicture() const { return picture_; }

 private:
  framework::Picture* picture_ = nullptr;
};

}  // namespace table
