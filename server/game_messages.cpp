#include "server/game_messages.h"

namespace club {
namespace {

MessageBuilder& AddCard(MessageBuilder& message, engine::Card card) {
  return message.Int(card.value).Int(card.suit);
}

MessageBuilder& AddSeat(MessageBuilder& message, const SeatUpdate& seat) {
  return message.Int(seat.seat).Int(seat.status).Amount(seat.chips).Amount(seat.roundBet);
}

MessageBuilder GameMessage(int sub, int second) {
  MessageBuilder message = club::GameMessage(sub);
  message.Int(second);
  return message;
}

}  // namespace

Message NewHandMessage(const std::vector<NewHandSeat>& seats, int dealer, int seatToAct,
                       Cents blind) {
  MessageBuilder message = GameMessage(game::kNewHand, static_cast<int>(seats.size()));
  for (const NewHandSeat& seat : seats) {
    message.Int(seat.seat).Text(seat.name).Amount(seat.chips).Int(seat.active ? 1 : 0);
  }
  return message.Int(dealer).Int(seatToAct).Amount(blind);
}

Message BlindPostedMessage(int blind, const SeatUpdate& seat, Cents posted, int next,
                           Cents nextBlind) {
  MessageBuilder message = GameMessage(game::kBlind, blind);
  message.Int(seat.seat).Amount(posted).Int(seat.status).Amount(seat.chips).Amount(seat.roundBet);
  return message.Int(next).Amount(nextBlind);
}

Message BlindRefusedMessage(const SeatUpdate& seat, int next, Cents nextBlind) {
  MessageBuilder message = GameMessage(game::kBlind, game::kRefuseBlind);
  return AddSeat(message, seat).Int(next).Amount(nextBlind);
}

Message TurnMessage(int street, int seat) { return GameMessage(game::kTurn, street).Int(seat); }

Message HoleCardsMessage(const HoleCards& cards) {
  MessageBuilder message = GameMessage(game::kDeal, engine::STREET_PREFLOP);
  AddCard(message, cards.first);
  return AddCard(message, cards.second);
}

Message BoardMessage(int street, const std::vector<engine::Card>& cards) {
  MessageBuilder message = GameMessage(game::kDeal, street);
  for (engine::Card card : cards) AddCard(message, card);
  return message;
}

Message FoldMessage(const SeatUpdate& seat, int next) {
  MessageBuilder message = GameMessage(game::kAction, game::kFold);
  return AddSeat(message, seat).Int(next);
}

Message CheckOrCallMessage(const SeatUpdate& seat, Cents amount, int next) {
  MessageBuilder message = GameMessage(game::kAction, game::kCheckOrCall);
  message.Int(seat.seat).Amount(amount).Int(seat.status).Amount(seat.chips).Amount(seat.roundBet);
  return message.Int(next);
}

Message BetOrRaiseMessage(const SeatUpdate& seat, Cents amount, int next) {
  MessageBuilder message = GameMessage(game::kAction, game::kBetOrRaise);
  message.Int(seat.seat).Amount(amount).Int(seat.status).Amount(seat.chips).Amount(seat.roundBet);
  return message.Int(next);
}

Message PotsMessage(const std::vector<ClubPot>& pots) {
  MessageBuilder message = GameMessage(game::kPots, static_cast<int>(pots.size()));
  for (const ClubPot& pot : pots) message.Amount(pot.amount);
  return message;
}

Message HandOverMessage() { return club::GameMessage(game::kHandOver); }

Message ShownMessage(int seat, const std::optional<HoleCards>& cards) {
  MessageBuilder message = GameMessage(game::kShown, seat);
  if (!cards) return message.Int(0);
  message.Int(1);
  AddCard(message, cards->first);
  return AddCard(message, cards->second);
}

Message WinnersMessage(const std::vector<PotAward>& awards) {
  MessageBuilder message = GameMessage(game::kWinners, static_cast<int>(awards.size()));
  for (const PotAward& award : awards) {
    message.Int(static_cast<long long>(award.size()));
    for (const PotShare& share : award) message.Int(share.seat).Amount(share.amount);
  }
  return message;
}

Message BuyInDoneMessage(Cents chips, Cents bank) {
  return GameMessage(game::kBuyIn, 1).Amount(chips).Amount(bank);
}

Message BuyInRefusedMessage() { return GameMessage(game::kBuyIn, 0); }

Message BuyInAfterHandMessage() { return GameMessage(game::kBuyIn, 2); }

Message OtherBoughtInMessage(int seat, Cents chips) {
  return GameMessage(game::kBuyIn, 3).Int(seat).Amount(chips);
}

Message BankMessage(Cents bank) { return club::GameMessage(game::kBank).Amount(bank); }

Message SnapshotMessage(const TableSnapshot& snapshot) {
  MessageBuilder message = club::GameMessage(game::kSnapshot);
  message.Text("").Int(snapshot.state).Int(snapshot.street);
  message.Int(static_cast<long long>(snapshot.seats.size()));
  for (const SnapshotSeat& seat : snapshot.seats) {
    message.Int(seat.seat).Text(seat.name).Int(seat.status).Amount(seat.chips);
    message.Amount(seat.roundBet).Int(seat.shownCards ? 1 : 0);
    if (seat.shownCards) {
      AddCard(message, seat.shownCards->first);
      AddCard(message, seat.shownCards->second);
    }
  }
  message.Int(snapshot.dealer).Int(snapshot.seatToAct);
  message.Int(static_cast<long long>(snapshot.pots.size()));
  for (Cents pot : snapshot.pots) message.Amount(pot);
  message.Amount(snapshot.currentBet);
  int boardCards = 0;
  if (snapshot.street > engine::STREET_PREFLOP) boardCards = 3;
  if (snapshot.street >= engine::STREET_TURN) boardCards = 4;
  if (snapshot.street > engine::STREET_TURN) boardCards = 5;
  for (int i = 0; i < boardCards; ++i) AddCard(message, snapshot.board[static_cast<std::size_t>(i)]);
  return message;
}

Message SitRefusedMessage() { return GameMessage(game::kSeat, 1); }

Message SeatedMessage(int seat, Cents bank) {
  return GameMessage(game::kSeat, 2).Int(seat).Amount(bank);
}

Message OtherSatMessage(int seat, const std::string& name) {
  return GameMessage(game::kSeat, 3).Int(seat).Text(name);
}

Message LeftMessage(int seat, int next, Cents nextBlind) {
  return GameMessage(game::kLeft, seat).Int(next).Amount(nextBlind);
}

Message WaitingMessage() { return club::GameMessage(game::kWaiting); }

Message ChipsMessage(Cents bank, Cents chips) {
  return club::GameMessage(game::kChips).Amount(bank).Amount(chips);
}

Message KeepAliveMessage() { return GameMessage(game::kClock, game::kKeepAlive); }

Message TableInfoMessage(int tableId, int gameType, int players, int watchers, Cents averagePot) {
  return GameMessage(game::kTableInfo, tableId)
      .Int(gameType)
      .Int(players)
      .Int(watchers)
      .Amount(averagePot);
}

}  // namespace club
