/*
 * Turns what happens at a table into packets for the members. A builder opens with the sub-message
 * alone or, through the local two-argument GamePacket, with a second number that may be a kind, a
 * street, a seat, a count or a result code. The other fields follow in a fixed order without
 * names, so moving, adding or dropping an Int, Text or Amount changes what a reader takes the
 * later fields for. The builders keep no state and check nothing: the caller passes values that
 * already fit together.
 */
#include "server/game_messages.h"

namespace club {
namespace {

PacketBuilder& AddCard(PacketBuilder& message, engine::Card card) {
  return message.Int(card.value).Int(card.suit);
}

PacketBuilder& AddSeat(PacketBuilder& message, const SeatUpdate& seat) {
  return message.Int(seat.seat).Int(seat.status).Amount(seat.chips).Amount(seat.roundBet);
}

// In this unnamed namespace the name hides the one-argument function, so the body needs club:: to
// reach it.
PacketBuilder GamePacket(int sub, int second) {
  PacketBuilder message = club::GamePacket(sub);
  message.Int(second);
  return message;
}

}  // namespace

// The second field counts the seat records, which tells a reader where they end and the dealer,
// the first seat to act and the blind begin.
Packet NewHandMessage(const std::vector<NewHandSeat>& seats, int dealer, int seatToAct,
                       Cents blind) {
  PacketBuilder message = GamePacket(game::kNewHand, static_cast<int>(seats.size()));
  for (const NewHandSeat& seat : seats) {
    message.Int(seat.seat).Text(seat.name).Amount(seat.chips).Int(seat.active ? 1 : 0);
  }
  return message.Int(dealer).Int(seatToAct).Amount(blind);
}

Packet BlindPostedMessage(int blind, const SeatUpdate& seat, Cents posted, int next,
                           Cents nextBlind) {
  PacketBuilder message = GamePacket(game::kBlind, blind);
  // The posted amount stands between the seat and its status, so AddSeat, which writes its four
  // fields in a row, does not fit here.
  message.Int(seat.seat).Amount(posted).Int(seat.status).Amount(seat.chips).Amount(seat.roundBet);
  return message.Int(next).Amount(nextBlind);
}

Packet BlindRefusedMessage(const SeatUpdate& seat, int next, Cents nextBlind) {
  PacketBuilder message = GamePacket(game::kBlind, game::kRefuseBlind);
  return AddSeat(message, seat).Int(next).Amount(nextBlind);
}

Packet TurnMessage(int street, int seat) { return GamePacket(game::kTurn, street).Int(seat); }

// Shares its sub-message with the board cards; the preflop street in the second field tells them
// apart.
Packet HoleCardsMessage(const HoleCards& cards) {
  PacketBuilder message = GamePacket(game::kDeal, engine::STREET_PREFLOP);
  AddCard(message, cards.first);
  return AddCard(message, cards.second);
}

Packet BoardMessage(int street, const std::vector<engine::Card>& cards) {
  PacketBuilder message = GamePacket(game::kDeal, street);
  // No count is written: a reader has to know from the street whether three cards follow or one.
  for (engine::Card card : cards) AddCard(message, card);
  return message;
}

Packet FoldMessage(const SeatUpdate& seat, int next) {
  PacketBuilder message = GamePacket(game::kAction, game::kFold);
  return AddSeat(message, seat).Int(next);
}

Packet CheckOrCallMessage(const SeatUpdate& seat, Cents amount, int next) {
  PacketBuilder message = GamePacket(game::kAction, game::kCheckOrCall);
  // The amount is what this move put in, 0 for a check, while roundBet is the seat's whole bet of
  // the round: with 20 already in, calling a bet of 60 writes 40 and 60.
  message.Int(seat.seat).Amount(amount).Int(seat.status).Amount(seat.chips).Amount(seat.roundBet);
  return message.Int(next);
}

Packet BetOrRaiseMessage(const SeatUpdate& seat, Cents amount, int next) {
  PacketBuilder message = GamePacket(game::kAction, game::kBetOrRaise);
  message.Int(seat.seat).Amount(amount).Int(seat.status).Amount(seat.chips).Amount(seat.roundBet);
  return message.Int(next);
}

Packet PotsMessage(const std::vector<ClubPot>& pots) {
  PacketBuilder message = GamePacket(game::kPots, static_cast<int>(pots.size()));
  for (const ClubPot& pot : pots) message.Amount(pot.amount);
  return message;
}

Packet HandOverMessage() { return club::GamePacket(game::kHandOver); }

Packet ShownMessage(int seat, const std::optional<HoleCards>& cards) {
  PacketBuilder message = GamePacket(game::kShown, seat);
  // Without cards the message ends at this 0; otherwise a 1 announces the two cards.
  if (!cards) return message.Int(0);
  message.Int(1);
  AddCard(message, cards->first);
  return AddCard(message, cards->second);
}

// The counts are nested: first the pots, then the shares of each pot. One pot split between seats
// 2 and 5 at 150 each gives 1, 2, then 2 and 150, then 5 and 150.
Packet WinnersMessage(const std::vector<PotAward>& awards) {
  PacketBuilder message = GamePacket(game::kWinners, static_cast<int>(awards.size()));
  for (const PotAward& award : awards) {
    message.Int(static_cast<long long>(award.size()));
    for (const PotShare& share : award) message.Int(share.seat).Amount(share.amount);
  }
  return message;
}

// The second field separates the four buy-in messages; only codes 1 and 3 carry further fields.
Packet BuyInDoneMessage(Cents chips, Cents bank) {
  return GamePacket(game::kBuyIn, 1).Amount(chips).Amount(bank);
}

Packet BuyInRefusedMessage() { return GamePacket(game::kBuyIn, 0); }

Packet BuyInAfterHandMessage() { return GamePacket(game::kBuyIn, 2); }

Packet OtherBoughtInMessage(int seat, Cents chips) {
  return GamePacket(game::kBuyIn, 3).Int(seat).Amount(chips);
}

Packet BankMessage(Cents bank) { return club::GamePacket(game::kBank).Amount(bank); }

Packet SnapshotMessage(const TableSnapshot& snapshot) {
  PacketBuilder message = club::GamePacket(game::kSnapshot);
  message.Text("").Int(snapshot.state).Int(snapshot.street);
  message.Int(static_cast<long long>(snapshot.seats.size()));
  for (const SnapshotSeat& seat : snapshot.seats) {
    message.Int(seat.seat).Text(seat.name).Int(seat.status).Amount(seat.chips);
    // A newcomer is never shown anybody's cards: the cards flag is always 0.
    message.Amount(seat.roundBet).Int(0);
  }
  message.Int(snapshot.dealer).Int(snapshot.seatToAct);
  message.Int(static_cast<long long>(snapshot.pots.size()));
  for (Cents pot : snapshot.pots) message.Amount(pot);
  message.Amount(snapshot.currentBet);
  // The board goes out without a count, so this number must match what the street implies: 3, 4 or
  // 5 cards. Later tests overwrite earlier ones, which is why the widest comes first.
  int boardCards = 0;
  if (snapshot.street > engine::STREET_PREFLOP) boardCards = 3;
  if (snapshot.street >= engine::STREET_TURN) boardCards = 4;
  if (snapshot.street > engine::STREET_TURN) boardCards = 5;
  for (int i = 0; i < boardCards; ++i) AddCard(message, snapshot.board[static_cast<std::size_t>(i)]);
  return message;
}

Packet SitRefusedMessage() { return GamePacket(game::kSeat, 1); }

Packet SeatedMessage(int seat, Cents bank) {
  return GamePacket(game::kSeat, 2).Int(seat).Amount(bank);
}

Packet OtherSatMessage(int seat, const std::string& name) {
  return GamePacket(game::kSeat, 3).Int(seat).Text(name);
}

// HandFlow passes a nextBlind other than 0 only while blinds are still being posted.
Packet LeftMessage(int seat, int next, Cents nextBlind) {
  return GamePacket(game::kLeft, seat).Int(next).Amount(nextBlind);
}

Packet WaitingMessage() { return club::GamePacket(game::kWaiting); }

Packet ChipsMessage(Cents bank, Cents chips) {
  return club::GamePacket(game::kChips).Amount(bank).Amount(chips);
}

Packet KeepAliveMessage() { return GamePacket(game::kClock, game::kKeepAlive); }

Packet TableInfoMessage(int tableId, int gameType, int players, int watchers, Cents averagePot) {
  return GamePacket(game::kTableInfo, tableId)
      .Int(gameType)
      .Int(players)
      .Int(watchers)
      .Amount(averagePot);
}

}  // namespace club
