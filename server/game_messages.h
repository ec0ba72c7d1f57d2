/*
 * Defines the numbers that open a message, the plain structs that carry a table's state into it,
 * and the functions that return the finished Packet. The structs hold copies, so a packet shows
 * the moment it was built, whatever happens to the seats later. HandFlow changes a seat first and
 * fills its SeatUpdate afterwards, and so the message carries the new stack and bet.
 */
#pragma once
// The game messages (type 222) a club table sends, one builder each, with their fields in
// the order the game reads them.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/card.h"
#include "server/packet_fields.h"
#include "server/showdown.h"

namespace club {

namespace game {
// Sub-messages, both ways.
constexpr int kNewHand = 1;
constexpr int kBlind = 2;
constexpr int kTurn = 3;
constexpr int kDeal = 4;
constexpr int kAction = 5;
constexpr int kPots = 6;
constexpr int kHandOver = 7;
constexpr int kShown = 8;
constexpr int kWinners = 9;
constexpr int kBuyIn = 10;
constexpr int kBank = 11;
constexpr int kOptions = 12;
constexpr int kSnapshot = 13;
constexpr int kSeat = 14;
constexpr int kLeft = 15;
constexpr int kWaiting = 16;
constexpr int kChips = 18;
constexpr int kClock = 20;
constexpr int kTableInfo = 21;

// Second fields.
constexpr int kSmallBlind = 1;
// The values repeat from group to group and mean something only together with their sub-message: 2
// is kBigBlind after kBlind but kCheckOrCall after kAction.
constexpr int kBigBlind = 2;
constexpr int kRefuseBlind = 3;
constexpr int kFold = 1;
constexpr int kCheckOrCall = 2;
constexpr int kBetOrRaise = 3;
constexpr int kDealOutOption = 1;
constexpr int kShowHandOption = 2;
constexpr int kTurnStarted = 1;
constexpr int kKeepAlive = 2;
}  // namespace game

using HoleCards = std::pair<engine::Card, engine::Card>;

// A seat after it acted: the fields every blind and action message carries.
struct SeatUpdate {
  int seat = -1;
  int status = 0;
  // What is left behind after the move, without the bet: a seat with 500 that bets 120 carries 380
  // here and 120 in roundBet.
  Cents chips = 0;
  Cents roundBet = 0;
};

struct NewHandSeat {
  int seat = -1;
  std::string name;
  Cents chips = 0;
  // False for an occupied seat that is not dealt into this hand.
  bool active = false;
};

struct SnapshotSeat {
  int seat = -1;
  std::string name;
  int status = 0;
  Cents chips = 0;
  Cents roundBet = 0;
};

// HandFlow::Describe fills in the hand's part and leaves the seats to its caller.
struct TableSnapshot {
  int state = 0;
  int street = 0;
  std::vector<SnapshotSeat> seats;
  int dealer = -1;
  int seatToAct = -1;
  // Only bets already collected; those of the running round are in each seat's roundBet.
  std::vector<Cents> pots;
  Cents currentBet = 0;
  std::array<engine::Card, 5> board{};
};

Packet NewHandMessage(const std::vector<NewHandSeat>& seats, int dealer, int seatToAct,
                       Cents blind);
// When no further blind is to be posted, next is -1 and nextBlind is 0.
Packet BlindPostedMessage(int blind, const SeatUpdate& seat, Cents posted, int next,
                           Cents nextBlind);
Packet BlindRefusedMessage(const SeatUpdate& seat, int next, Cents nextBlind);
Packet TurnMessage(int street, int seat);
Packet HoleCardsMessage(const HoleCards& cards);
// The flop (three cards), the turn or the river (one card).
Packet BoardMessage(int street, const std::vector<engine::Card>& cards);
Packet FoldMessage(const SeatUpdate& seat, int next);
Packet CheckOrCallMessage(const SeatUpdate& seat, Cents amount, int next);
Packet BetOrRaiseMessage(const SeatUpdate& seat, Cents amount, int next);
Packet PotsMessage(const std::vector<ClubPot>& pots);
Packet HandOverMessage();
// Without cards the message says that the seat keeps its hand hidden.
Packet ShownMessage(int seat, const std::optional<HoleCards>& cards);
Packet WinnersMessage(const std::vector<PotAward>& awards);

Packet BuyInDoneMessage(Cents chips, Cents bank);
Packet BuyInRefusedMessage();
Packet BuyInAfterHandMessage();
Packet OtherBoughtInMessage(int seat, Cents chips);
Packet BankMessage(Cents bank);
Packet SnapshotMessage(const TableSnapshot& snapshot);
Packet SitRefusedMessage();
Packet SeatedMessage(int seat, Cents bank);
Packet OtherSatMessage(int seat, const std::string& name);
Packet LeftMessage(int seat, int next, Cents nextBlind);
Packet WaitingMessage();
Packet ChipsMessage(Cents bank, Cents chips);
Packet KeepAliveMessage();
Packet TableInfoMessage(int tableId, int gameType, int players, int watchers, Cents averagePot);

}  // namespace club
