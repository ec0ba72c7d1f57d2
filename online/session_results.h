#pragma once
// How the end of the session reaches the screens of an online table: every modal screen or
// box the table runs can end with one of these results, and whoever ran it then ends the
// session, the table and its screen.
#include <cstdint>

namespace online {

inline constexpr std::int32_t kResultConnectionLost = 101;
inline constexpr std::int32_t kResultSignedInElsewhere = 102;

// 101 for a lost connection (statuses 2 and 11), 102 for a sign-in on another device (4);
// 0 for every other status, which changes nothing at a table.
std::int32_t SessionEndResult(std::int32_t status);

constexpr bool EndsSession(std::int32_t result) {
  return result == kResultConnectionLost || result == kResultSignedInElsewhere;
}

}  // namespace online
