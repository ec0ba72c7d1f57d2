/*
 * Builds the table for an offline game. MakeStandaloneTableModel creates it, seats the user, then
 * gives each other seat a different row of the table of computer players. The row number ties
 * together a player's name, temperament and statistics record, so moving a row changes which
 * record goes with a name.
 */
#include "game/standalone_players.h"

#include <array>

#include "engine/bot_player.h"
#include "engine/engine_codes.h"
#include "engine/game_table.h"
#include "game/settings.h"

namespace game {
namespace {

constexpr std::array<ComputerPlayerRow, 12> kRows{{
    {u"Marlo", engine::BOT_NORMAL},
    {u"Tessa", engine::BOT_NORMAL},
    {u"Brin", engine::BOT_AGGRESSIVE},
    {u"Oskar", engine::BOT_PASSIVE},
    {u"Nadia", engine::BOT_NORMAL},
    {u"Corin", engine::BOT_AGGRESSIVE},
    {u"Ilse", engine::BOT_PASSIVE},
    {u"Dario", engine::BOT_PASSIVE},
    {u"Fenna", engine::BOT_AGGRESSIVE},
    {u"Rolf", engine::BOT_AGGRESSIVE},
    {u"Lotte", engine::BOT_PASSIVE},
    {u"Emric", engine::BOT_NORMAL},
}};

constexpr int kUserSeat = 0;
constexpr std::u16string_view kUserName = u"You";

std::unique_ptr<engine::Player> MakeUser(const Settings& settings) {
  auto user = std::make_unique<engine::Player>();
  user->SetKind(engine::KIND_HUMAN);
  user->SetName(kUserName);
  user->SetAvailable(settings.GetChips());
  user->SetStatsIndex(0);
  user->SetPictureIndex(settings.GetAvatarIndex());
  return user;
}

std::unique_ptr<engine::Player> MakeComputerPlayer(int row) {
  auto bot = std::make_unique<engine::BotPlayer>(engine::BOT_AGGRESSIVE);
  bot->SetKind(engine::KIND_COMPUTER);
  // Replaces the type given to the constructor with the row's own.
  bot->SetBotType(kRows[static_cast<std::size_t>(row)].botType);
  bot->SetName(kRows[static_cast<std::size_t>(row)].name);
  // Record 0 is the user's, so row 0 uses record 1 and row 11 uses record 12.
  bot->SetStatsIndex(row + 1);
  return bot;
}

}  // namespace

std::span<const ComputerPlayerRow> ComputerPlayerRows() { return kRows; }

std::unique_ptr<engine::GameTable> MakeStandaloneTableModel(const Settings& settings,
                                                            engine::EngineHooks* hooks,
                                                            const std::function<int()>& draw) {
  auto table = std::make_unique<engine::GameTable>(kStandaloneSeats, settings.GetStakeType(),
                                                   false, hooks);
  table->SitPlayer(kUserSeat, MakeUser(settings));
  table->SetMySeat(kUserSeat);

  constexpr int kRowCount = static_cast<int>(kRows.size());
  std::array<bool, kRows.size()> taken{};
  // The seats to fill must not outnumber the rows, or the inner loop could not end. Here the last
  // of the seven seats still has six free rows to draw from.
  for (int seat = kUserSeat + 1; seat < kStandaloneSeats; ++seat) {
    int row = 0;
    do {
      // A draw of 27 gives row 3. If that row is taken, draw is called again, so the number of
      // calls depends on the values it gives.
      row = draw() % kRowCount;
    } while (taken[static_cast<std::size_t>(row)]);
    taken[static_cast<std::size_t>(row)] = true;
    table->SitPlayer(seat, MakeComputerPlayer(row));
  }
  return table;
}

}  // namespace game
