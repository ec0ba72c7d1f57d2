#pragma once
// The game events a club table sends (type 222), each read from its fields into a record
// whose values are all in range. The fields come from the network: a seat is 0 to 7, a next
// seat to act -1 to 7 (anything else reads as -1), a card value 2 to 14 (anything else is no
// card), a street 1 to 5, an amount a finite number from 0 to kMaxEventAmount, and no count
// reaches past the fields that are there. A message that breaks a rule reads as nothing, so
// that nothing of it is applied; only a record of a list with a bad seat is left out alone.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/card.h"
#include "online/protocol.h"
#include "wire/fields.h"

namespace online {

using EventFields = std::span<const wire::Field>;

// Far above any table's money; larger amounts are refused as broken.
inline constexpr double kMaxEventAmount = 1.0e9;
inline constexpr int kNoSeat = -1;

// The second field of blinds (2), actions (5), buy-in answers (10) and seat messages (14).
inline constexpr int BLIND_SMALL = 1;
inline constexpr int BLIND_BIG = 2;
inline constexpr int BLIND_REFUSED = 3;
inline constexpr int ACTION_FOLD = 1;
inline constexpr int ACTION_CHECK_CALL = 2;
inline constexpr int ACTION_BET_RAISE = 3;
inline constexpr int BUY_IN_REFUSED = 0;
inline constexpr int BUY_IN_DONE = 1;
inline constexpr int BUY_IN_AFTER_HAND = 2;
inline constexpr int BUY_IN_OTHER_PLAYER = 3;
inline constexpr int SEAT_REFUSED = 1;
inline constexpr int SEAT_MINE = 2;
inline constexpr int SEAT_OTHER = 3;

// The sub-message number of a game message; 0 when [0] is missing.
int EventKind(EventFields fields);

struct NewHandSeat {
  int seat = 0;
  std::u16string name;
  double chips = 0.0;
  bool active = false;
};

struct NewHandEvent {
  std::vector<NewHandSeat> seats;
  // The count the message gave, records with a bad seat included.
  int playerCount = 0;
  std::optional<int> dealer;
  int seatToAct = kNoSeat;
  double blind = 0.0;
};

// What every blind and action message says of the seat that acted.
struct SeatAfterMove {
  int seat = 0;
  int status = 0;
  double chips = 0.0;
  double roundBet = 0.0;
};

struct BlindEvent {
  int kind = BLIND_SMALL;
  SeatAfterMove after;
  double posted = 0.0;  // 0 for a refusal
  int next = kNoSeat;
  double nextBlind = 0.0;
};

struct TurnEvent {
  int street = 0;
  int seat = 0;
};

struct DealEvent {
  int street = 0;
  // Hole cards: the user's two; the flop: three; the turn or river: one; none otherwise.
  std::vector<engine::Card> cards;
};

struct ActionEvent {
  int kind = ACTION_FOLD;
  SeatAfterMove after;
  double amount = 0.0;  // 0 for a fold and a check
  int next = kNoSeat;
};

struct PotsEvent {
  std::vector<double> amounts;
};

struct CardsShownEvent {
  int seat = 0;
  bool shown = false;
  engine::Card first = engine::kNoCard;
  engine::Card second = engine::kNoCard;
};

struct PotWinner {
  int seat = 0;
  double amount = 0.0;
};

struct WinnersEvent {
  // Per pot in order, its winners.
  std::vector<std::vector<PotWinner>> pots;
};

struct BuyInEvent {
  int kind = BUY_IN_REFUSED;
  // Done: the user's chips at the table and bank. Another player: the seat and its chips.
  int seat = 0;
  double chips = 0.0;
  double bank = 0.0;
};

struct SnapshotSeat {
  int seat = 0;
  std::u16string name;
  int status = 0;
  double chips = 0.0;
  double roundBet = 0.0;
  bool cardsShown = false;
  engine::Card first = engine::kNoCard;
  engine::Card second = engine::kNoCard;
};

struct SnapshotEvent {
  int state = 0;
  int street = 0;
  std::vector<SnapshotSeat> seats;
  std::optional<int> dealer;
  int seatToAct = kNoSeat;
  std::vector<double> pots;
  double currentBet = 0.0;
  // The board cards the street has dealt; the others are left as they are.
  std::vector<engine::Card> board;
};

struct SeatEvent {
  int kind = SEAT_REFUSED;
  int seat = 0;
  double bank = 0.0;    // the user's
  std::u16string name;  // another player's
};

struct PlayerLeftEvent {
  int seat = 0;
  int next = kNoSeat;
  double nextBlind = 0.0;
};

struct ChipsEvent {
  double bank = 0.0;
  double chips = 0.0;
};

struct TableInfoEvent {
  int tableId = 0;
  std::optional<int> gameType;
  int players = 0;
  int watchers = 0;
  double averagePot = 0.0;
};

std::optional<NewHandEvent> ReadNewHand(EventFields fields);
std::optional<BlindEvent> ReadBlind(EventFields fields);
std::optional<TurnEvent> ReadTurn(EventFields fields);
std::optional<DealEvent> ReadDeal(EventFields fields);
std::optional<ActionEvent> ReadAction(EventFields fields);
std::optional<PotsEvent> ReadPots(EventFields fields);
std::optional<CardsShownEvent> ReadCardsShown(EventFields fields);
std::optional<WinnersEvent> ReadWinners(EventFields fields);
std::optional<BuyInEvent> ReadBuyIn(EventFields fields);
std::optional<double> ReadBank(EventFields fields);
std::optional<SnapshotEvent> ReadSnapshot(EventFields fields);
std::optional<SeatEvent> ReadSeat(EventFields fields);
std::optional<PlayerLeftEvent> ReadPlayerLeft(EventFields fields);
std::optional<ChipsEvent> ReadChips(EventFields fields);
std::optional<TableInfoEvent> ReadTableInfo(EventFields fields);
// [1] of a keep-alive.
int ReadKeepAlive(EventFields fields);

}  // namespace online
