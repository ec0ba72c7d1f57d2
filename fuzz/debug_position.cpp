// The saved-position reader on any bytes: it never crashes, and whatever it accepts can be
// put on a table without a seat taken twice or a card in play left in the undealt deck.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/engine_codes.h"
#include "engine/game_table.h"
#include "table/debug_position.h"

namespace {

// Both cards of every player count without a test, while the board adds just its real cards, so
// the size of the result is the number of cards that must have left the deck.
std::vector<engine::Card> CardsInPlay(const table::DebugPosition& position) {
  std::vector<engine::Card> cards;
  for (const table::DebugPlayer& player : position.players) {
    cards.push_back(player.card1);
    cards.push_back(player.card2);
  }
  for (const engine::Card& card : position.board) {
    if (engine::IsRealCard(card)) cards.push_back(card);
  }
  return cards;
}

void Require(bool condition) {
  // An explicit abort still works in builds with NDEBUG, where assert would vanish.
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto position = table::ParseDebugPosition(text);
  if (!position) return 0;

  engine::GameTable table(engine::kSeatCount, engine::GAME_FIXED_LIMIT, false);
  table::ApplyDebugPosition(table, *position);
  // Two players put on one seat would leave one more seat free than this count allows.
  Require(table.GetFreeSeats() == engine::kSeatCount - static_cast<int>(position->players.size()));
  Require(table.GetHandState().GetPotCount() == static_cast<int>(position->pots.size()));

  const engine::HandState& hand = table.GetHandState();
  const std::vector<engine::Card> inPlay = CardsInPlay(*position);
  // Three players and three board cards make 3 * 2 + 3 = 9, so the next card must come from index
  // 9.
  Require(hand.GetDeckPosition() == static_cast<int>(inPlay.size()));
  // Equal cards collapse into one entry, so a full-sized set proves that no card occurs twice in
  // the deck.
  std::set<std::pair<int, int>> deck;
  for (int index = 0; index < engine::kDeckSize; ++index) {
    const engine::Card card = hand.GetDeckCard(index);
    deck.insert({card.value, card.suit});
    // Cards before the deck position are already dealt and may match those in play; the ones from
    // there on must not.
    if (index < hand.GetDeckPosition()) continue;
    for (const engine::Card& used : inPlay) Require(card != used);
  }
  Require(deck.size() == static_cast<std::size_t>(engine::kDeckSize));
  return 0;
}
