#pragma once
// The players of a standalone game: the user at seat 0 and seven computer players drawn from
// a table of twelve, each with its own temperament and statistics record.
#include <functional>
#include <memory>
#include <span>
#include <string_view>

namespace engine {
class EngineHooks;
class GameTable;
}  // namespace engine

namespace game {

class Settings;

inline constexpr int kStandaloneSeats = 8;

struct ComputerPlayerRow {
  std::u16string_view name;
  int botType;
};

// The twelve rows; a row's statistics record is its index + 1 (record 0 is the user's).
std::span<const ComputerPlayerRow> ComputerPlayerRows();

// A new offline table of eight seats at the stake type of the settings: "You" at seat 0 with
// the settings' chips available and their picture, and seats 1 to 7 filled from rows drawn as
// draw() % 12 (draw gives values of 0 and above) until a free one comes up. The table
// reports to the hooks.
std::unique_ptr<engine::GameTable> MakeStandaloneTableModel(
    const Settings& settings, engine::EngineHooks* hooks, const std::function<int()>& draw);

}  // namespace game
