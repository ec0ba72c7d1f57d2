#pragma once
// The amounts the bet box offers the player to act: worked out from the table each time the
// box is shown, in whole cents.
#include <cstdint>

namespace engine {
class GameTable;
}

namespace table {

struct BetRange {
  // False when no bet or raise is open to the player to act: the box keeps what it had.
  bool available = false;
  std::int32_t minimumCents = 0;
  std::int32_t maximumCents = 0;
  std::int32_t valueCents = 0;
  bool visible = true;
  bool enabled = true;
};

// For a raise the amounts are what goes in on top of the call.
BetRange ComputeBetRange(const engine::GameTable& table);

}  // namespace table
