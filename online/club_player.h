#pragma once
// A player the club seats at the online table, as the table keeps one that is not the user.
#include <memory>
#include <string_view>

#include "engine/player.h"

namespace online {

std::unique_ptr<engine::Player> MakeClubPlayer(int seat, std::u16string_view name, double chips,
                                               int status);

}  // namespace online
