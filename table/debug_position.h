#pragma once
// A saved game position for trying out play: a short text file of comma-separated numbers
// that, when the registry enables it, replaces the standalone table's players, pots and board.
// The file is checked whole before anything changes: a file with any bad field is refused.
//
// Fields in order: game type; street (1 pre-flop .. 4 river); player count, then per player:
// seat, status, kind, [bot type, for a computer only], chips, round bet, cards shown,
// card 1 value, card 1 suit, card 2 value, card 2 suit; dealer seat; seat to act; pot count,
// then per pot: amount, eligible count, that many seats; then the board cards the street has
// (flop three, turn one, river one), each value, suit.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/card.h"
#include "engine/hand_state.h"
#include "engine/pot.h"

namespace engine {
class GameTable;
}

namespace table {

inline constexpr std::u16string_view kDebugPositionPath = u"\\Temp\\PokerLoad.txt";
// Longer files are refused.
inline constexpr std::size_t kDebugPositionMaxBytes = 259;
// The registry's "Debug" number that enables loading.
inline constexpr std::uint32_t kDebugEnablingValue = 8;
// Every loaded player keeps its statistics under this index.
inline constexpr int kDebugStatsIndex = 12;

// The notices the table shows after a load.
inline constexpr std::u16string_view kNoDebugFileNotice = u"No debug file found";
inline constexpr std::u16string_view kDebugReadFailedNotice = u"Could not read from file";
inline constexpr std::u16string_view kDebugRefusedNotice = u"Could not Load Game";
inline constexpr std::u16string_view kDebugLoadedNotice = u"Load Completed Successfully";

// One player of a position, in the engine's codes.
struct DebugPlayer {
  int seat = 0;
  int status = 0;
  int kind = 0;
  int botType = 0;  // computer players only
  double chips = 0;
  double roundBet = 0;
  bool cardsShown = false;
  engine::Card card1;
  engine::Card card2;
};

// A whole position, checked and in the engine's codes.
struct DebugPosition {
  int gameType = 0;
  int street = 0;
  std::vector<DebugPlayer> players;  // each on its own seat
  int dealerSeat = 0;
  int seatToAct = 0;
  std::vector<engine::Pot> pots;  // amount and eligible seats
  // Slots the street does not reach hold engine::kNoCard.
  std::array<engine::Card, engine::kBoardSize> board{};
};

// Whether the registry value HKLM "Software\Zentaro\Poker" "Debug" enables loading.
bool IsDebugPositionEnabled();

// The position text read and checked; refused on a bad field, a missing field, an empty or a
// too long text, a seat twice or a card twice. Fields after the last one are ignored; an
// empty field reads as 0.
std::optional<DebugPosition> ParseDebugPosition(std::string_view text);

enum class DebugLoadOutcome { kLoaded, kNoFile, kReadFailed, kRefused };

struct DebugPositionLoad {
  DebugLoadOutcome outcome = DebugLoadOutcome::kRefused;
  DebugPosition position;  // only when loaded
};

// Reads and checks the position file.
DebugPositionLoad LoadDebugPositionFile();

// The notice the table shows for the outcome.
std::u16string_view DebugLoadNotice(DebugLoadOutcome outcome);

// Takes the card out of the undealt part of the deck: it changes places with the card at the
// deck position, which then moves on by one. False when no undealt card matches.
bool RemoveCardFromDeck(engine::HandState& hand, int value, int suit);

// Puts the position on the table: every seated player is removed and deleted, the deck is
// shuffled, and the position's players (named by their seat number), bets, dealer, turn,
// pots and board take their places, their cards taken out of the deck. The current bet
// becomes the largest round bet.
void ApplyDebugPosition(engine::GameTable& table, const DebugPosition& position);

// Reads the position file and, only when it is loaded, applies it: any other outcome leaves
// the table as it was.
DebugLoadOutcome LoadDebugPositionOnto(engine::GameTable& table);

}  // namespace table
