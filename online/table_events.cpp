/*
 * Turns the fields of club game messages into typed events, with a reader for each kind of
 * message. The readers share FieldCursor, which walks the fields in order and remembers the first
 * failure while handing back harmless values. A reader can therefore run on and let IfRead decide
 * at the end whether the event is delivered or dropped whole. Since fields have no names, each
 * must be read in message order, even when its value is then thrown away. ReadKeepAlive alone
 * skips that final check.
 */
#include "online/table_events.h"

#include <cmath>

#include "engine/engine_codes.h"
#include "platform/text_codec.h"

namespace online {
namespace {

// Reads fields from a position on, remembering whether anything read was missing or broken;
// a record that went bad is dropped by its reader.
class FieldCursor {
 public:
  FieldCursor(EventFields fields, std::size_t start) : fields_(fields), at_(start) {}

  bool Ok() const { return ok_; }
  bool Has(std::size_t count) const {
    // The first test keeps the unsigned subtraction from wrapping: ReadSnapshot starts at 2, so a
    // message of one field would otherwise seem to have a huge number left.
    return at_ <= fields_.size() && fields_.size() - at_ >= count;
  }
  std::size_t Left() const { return at_ <= fields_.size() ? fields_.size() - at_ : 0; }

  // Only a missing field fails here; whether the number makes sense is for the caller to check.
  int Int() {
    if (!Has(1)) return Fail(0);
    return wire::FieldInt(fields_[at_++]);
  }
  // A number that is no seat gives nullopt without breaking the message, so a caller can drop one
  // record and read on. A missing field still breaks it.
  std::optional<int> Seat() {
    const int value = Int();
    if (!engine::IsValidSeat(value)) return std::nullopt;
    return value;
  }
  // A seat the message must name correctly; a bad one breaks the message.
  int RequiredSeat() {
    const std::optional<int> seat = Seat();
    return seat ? *seat : Fail(0);
  }
  // Anything but a seat reads as nobody.
  int NextToAct() {
    const int value = Int();
    return engine::IsValidSeat(value) ? value : kNoSeat;
  }
  double Amount() {
    if (!Has(1)) return Fail(0.0);
    const double value = wire::FieldDouble(fields_[at_++]);
    // NaN compares false with both limits, so it needs the isfinite test to be caught.
    if (!std::isfinite(value) || value < 0.0 || value > kMaxEventAmount) return Fail(0.0);
    return value;
  }
  // Both fields are read before the value is judged, which leaves the cursor at the next card
  // whatever they hold. A bad value gives no card and an unknown suit becomes clubs; neither
  // breaks the message.
  engine::Card Card() {
    const int value = Int();
    const int suit = Int();
    if (value < engine::kLowestCardValue || value > engine::kAceValue) return engine::kNoCard;
    return {value,
            suit >= engine::SUIT_SPADES && suit < engine::SUIT_CLUBS ? suit : engine::SUIT_CLUBS};
  }
  std::u16string Name() {
    if (!Has(1)) return Fail(std::u16string());
    std::u16string name = platform::CodePageToUtf16(wire::FieldText(fields_[at_++]));
    if (name.size() > kNameFieldLimit) name.resize(kNameFieldLimit);
    return name;
  }
  // A count of records that must each take at least minFields of what is left.
  int Count(int most, std::size_t minFields) {
    const int value = Int();
    // Checking against what is left stops a false count before any record is read. With 11 fields
    // left and 4 to a record, 11 / 4 allows 2, so a count of 3 fails and returns 0. The sign is
    // tested first because the cast would make a negative count huge.
    if (value < 0 || value > most || Left() / minFields < static_cast<std::size_t>(value))
      return Fail(0);
    return value;
  }
  // An unknown status code reads as waiting and does not break the message.
  int Status() { return MapStatus(Int()); }
  int Street() {
    const int value = Int();
    return value >= engine::STREET_DEAL && value <= engine::STREET_RIVER ? value : Fail(0);
  }

 private:
  static constexpr std::size_t kNameFieldLimit = 20;

  template <typename T>
  T Fail(T value) {
    // Never set back to true, so one failure anywhere condemns the whole message however well the
    // rest reads.
    ok_ = false;
    return value;
  }
  static int MapStatus(int code) {
    switch (code) {
      case engine::PLAYER_ACTIVE:
      case engine::PLAYER_OUT:
      case engine::PLAYER_FOLDED:
      case engine::PLAYER_ALL_IN:
        return code;
      default:
        return engine::PLAYER_WAITING;
    }
  }

  EventFields fields_;
  std::size_t at_;
  bool ok_ = true;
};

template <typename Event>
std::optional<Event> IfRead(const FieldCursor& cursor, Event event) {
  if (!cursor.Ok()) return std::nullopt;
  return event;
}

// A dealer field that names no seat leaves the dealer unset but keeps the event.
std::optional<int> Dealer(FieldCursor& cursor) { return cursor.Seat(); }

SeatAfterMove ReadSeatAfterMove(FieldCursor& cursor, bool withAmount, double* amount) {
  SeatAfterMove after;
  after.seat = cursor.RequiredSeat();
  if (withAmount) *amount = cursor.Amount();
  after.status = cursor.Status();
  after.chips = cursor.Amount();
  after.roundBet = cursor.Amount();
  return after;
}

// Stops at the first bad amount. The list is then short, but IfRead drops the event in the caller.
std::vector<double> ReadAmounts(FieldCursor& cursor, int count) {
  std::vector<double> amounts;
  for (int n = 0; n < count && cursor.Ok(); ++n) amounts.push_back(cursor.Amount());
  return amounts;
}

constexpr std::size_t kNewHandRecordFields = 4;
// The smallest size of each record. A snapshot seat has four more fields when its cards are shown,
// which its reader checks separately.
constexpr std::size_t kSnapshotRecordFields = 6;
constexpr std::size_t kWinnerFields = 2;

}  // namespace

// An empty message gives 0, which is none of the protocol's game sub-messages.
int EventKind(EventFields fields) { return fields.empty() ? 0 : wire::FieldInt(fields[0]); }

std::optional<NewHandEvent> ReadNewHand(EventFields fields) {
  FieldCursor cursor(fields, 1);
  NewHandEvent event;
  event.playerCount = cursor.Count(engine::kSeatCount, kNewHandRecordFields);
  for (int n = 0; n < event.playerCount && cursor.Ok(); ++n) {
    const std::optional<int> seat = cursor.Seat();
    // Braces evaluate their items from left to right, so the cursor calls run in field order; as
    // arguments of an ordinary function call they would have no fixed order.
    NewHandSeat record{seat.value_or(0), cursor.Name(), cursor.Amount(), cursor.Int() != 0};
    // A record with a bad seat is dropped only after all its fields were read, so the next record
    // starts at the right place.
    if (seat) event.seats.push_back(std::move(record));
  }
  event.dealer = Dealer(cursor);
  event.seatToAct = cursor.NextToAct();
  event.blind = cursor.Amount();
  return IfRead(cursor, std::move(event));
}

std::optional<BlindEvent> ReadBlind(EventFields fields) {
  FieldCursor cursor(fields, 1);
  BlindEvent event;
  event.kind = cursor.Int();
  if (event.kind != BLIND_SMALL && event.kind != BLIND_BIG && event.kind != BLIND_REFUSED)
    return std::nullopt;
  if (event.kind == BLIND_REFUSED) {
    // A refusal carries no amount, so no target is needed for one and posted keeps its default.
    event.after = ReadSeatAfterMove(cursor, false, nullptr);
  } else {
    event.after.seat = cursor.RequiredSeat();
    event.posted = cursor.Amount();
    event.after.status = cursor.Status();
    event.after.chips = cursor.Amount();
    event.after.roundBet = cursor.Amount();
  }
  event.next = cursor.NextToAct();
  event.nextBlind = cursor.Amount();
  return IfRead(cursor, event);
}

std::optional<TurnEvent> ReadTurn(EventFields fields) {
  FieldCursor cursor(fields, 1);
  TurnEvent event{cursor.Street(), cursor.RequiredSeat()};
  return IfRead(cursor, event);
}

std::optional<DealEvent> ReadDeal(EventFields fields) {
  FieldCursor cursor(fields, 1);
  DealEvent event;
  event.street = cursor.Street();
  // Cards dealt on this street, not the whole board. On the deal street there are none, and the
  // event is valid with an empty list.
  int cards = 0;
  switch (event.street) {
    case engine::STREET_PREFLOP:
      cards = 2;
      break;
    case engine::STREET_FLOP:
      cards = 3;
      break;
    case engine::STREET_TURN:
    case engine::STREET_RIVER:
      cards = 1;
      break;
    default:
      break;
  }
  // A card takes two fields, its value and its suit, so a flop needs 6.
  if (!cursor.Has(2 * static_cast<std::size_t>(cards))) return std::nullopt;
  for (int n = 0; n < cards; ++n) event.cards.push_back(cursor.Card());
  return IfRead(cursor, std::move(event));
}

std::optional<ActionEvent> ReadAction(EventFields fields) {
  FieldCursor cursor(fields, 1);
  ActionEvent event;
  event.kind = cursor.Int();
  if (event.kind != ACTION_FOLD && event.kind != ACTION_CHECK_CALL &&
      event.kind != ACTION_BET_RAISE)
    return std::nullopt;
  // A fold has no amount field; reading one would shift the status and chips that follow.
  event.after = ReadSeatAfterMove(cursor, event.kind != ACTION_FOLD, &event.amount);
  event.next = cursor.NextToAct();
  return IfRead(cursor, event);
}

std::optional<PotsEvent> ReadPots(EventFields fields) {
  FieldCursor cursor(fields, 1);
  const int count = cursor.Count(engine::kSeatCount, 1);
  PotsEvent event{ReadAmounts(cursor, count)};
  return IfRead(cursor, std::move(event));
}

std::optional<CardsShownEvent> ReadCardsShown(EventFields fields) {
  FieldCursor cursor(fields, 1);
  CardsShownEvent event;
  event.seat = cursor.RequiredSeat();
  event.shown = cursor.Int() == 1;
  if (event.shown) {
    if (!cursor.Has(4)) return std::nullopt;
    event.first = cursor.Card();
    event.second = cursor.Card();
  }
  return IfRead(cursor, event);
}

std::optional<WinnersEvent> ReadWinners(EventFields fields) {
  FieldCursor cursor(fields, 1);
  WinnersEvent event;
  // Each pot needs at least its own winner count. For one pot shared by seats 3 and 5 the fields
  // after the kind are 1, 2, 3, 50, 5, 50: after the 2, four fields are left, just enough for two
  // winners.
  const int pots = cursor.Count(engine::kSeatCount, 1);
  for (int pot = 0; pot < pots && cursor.Ok(); ++pot) {
    const int winners = cursor.Count(engine::kSeatCount, kWinnerFields);
    // Added even when the pot has no winners, so a list's position stays the pot's number.
    std::vector<PotWinner>& list = event.pots.emplace_back();
    for (int n = 0; n < winners && cursor.Ok(); ++n) {
      const int seat = cursor.RequiredSeat();
      list.push_back({seat, cursor.Amount()});
    }
  }
  return IfRead(cursor, std::move(event));
}

std::optional<BuyInEvent> ReadBuyIn(EventFields fields) {
  FieldCursor cursor(fields, 1);
  BuyInEvent event;
  event.kind = cursor.Int();
  switch (event.kind) {
    case BUY_IN_DONE:
      event.chips = cursor.Amount();
      event.bank = cursor.Amount();
      break;
    case BUY_IN_OTHER_PLAYER:
      event.seat = cursor.RequiredSeat();
      event.chips = cursor.Amount();
      break;
    // These answers carry nothing more to read, but the event is still delivered for its kind.
    case BUY_IN_REFUSED:
    case BUY_IN_AFTER_HAND:
      break;
    default:
      return std::nullopt;
  }
  return IfRead(cursor, event);
}

std::optional<double> ReadBank(EventFields fields) {
  FieldCursor cursor(fields, 1);
  const double bank = cursor.Amount();
  return IfRead(cursor, bank);
}

std::optional<SnapshotEvent> ReadSnapshot(EventFields fields) {
  // Starts at 2, so field 1 is passed over.
  FieldCursor cursor(fields, 2);
  SnapshotEvent event;
  // Kept as the club sent it; OnSnapshotMessage maps it to a table state.
  event.state = cursor.Int();
  event.street = cursor.Street();
  const int players = cursor.Count(engine::kSeatCount, kSnapshotRecordFields);
  for (int n = 0; n < players && cursor.Ok(); ++n) {
    const std::optional<int> seat = cursor.Seat();
    SnapshotSeat record;
    record.seat = seat.value_or(0);
    record.name = cursor.Name();
    record.status = cursor.Status();
    record.chips = cursor.Amount();
    record.roundBet = cursor.Amount();
    record.cardsShown = cursor.Int() == 1;
    if (record.cardsShown) {
      // Card fields are present only for a seat whose cards are shown; a hidden seat's record ends
      // with the flag.
      if (!cursor.Has(4)) return std::nullopt;
      record.first = cursor.Card();
      record.second = cursor.Card();
    }
    if (seat) event.seats.push_back(std::move(record));
  }
  event.dealer = Dealer(cursor);
  event.seatToAct = cursor.NextToAct();
  event.pots = ReadAmounts(cursor, cursor.Count(engine::kSeatCount, 1));
  event.currentBet = cursor.Amount();
  int boardCards = 0;
  // Later tests overwrite earlier ones, so their order matters: the river passes all three and
  // ends at 5. Unlike a deal, a snapshot carries the whole board, so the turn needs 4 cards, or 8
  // fields.
  if (event.street > engine::STREET_PREFLOP) boardCards = 3;
  if (event.street >= engine::STREET_TURN) boardCards = 4;
  if (event.street > engine::STREET_TURN) boardCards = 5;
  if (!cursor.Has(2 * static_cast<std::size_t>(boardCards))) return std::nullopt;
  for (int n = 0; n < boardCards; ++n) event.board.push_back(cursor.Card());
  return IfRead(cursor, std::move(event));
}

std::optional<SeatEvent> ReadSeat(EventFields fields) {
  FieldCursor cursor(fields, 1);
  SeatEvent event;
  event.kind = cursor.Int();
  switch (event.kind) {
    case SEAT_REFUSED:
      break;
    case SEAT_MINE:
      event.seat = cursor.RequiredSeat();
      event.bank = cursor.Amount();
      break;
    case SEAT_OTHER:
      event.seat = cursor.RequiredSeat();
      event.name = cursor.Name();
      break;
    default:
      return std::nullopt;
  }
  return IfRead(cursor, std::move(event));
}

std::optional<PlayerLeftEvent> ReadPlayerLeft(EventFields fields) {
  FieldCursor cursor(fields, 1);
  PlayerLeftEvent event;
  event.seat = cursor.RequiredSeat();
  // A leave message may end with the seat alone when nobody is to act.
  if (cursor.Has(1)) event.next = cursor.NextToAct();
  // Asked for separately, so a message may also end after the next seat; nextBlind then keeps its
  // default.
  if (cursor.Has(1)) event.nextBlind = cursor.Amount();
  return IfRead(cursor, event);
}

std::optional<ChipsEvent> ReadChips(EventFields fields) {
  FieldCursor cursor(fields, 1);
  ChipsEvent event;
  event.bank = cursor.Amount();
  event.chips = cursor.Amount();
  return IfRead(cursor, event);
}

std::optional<TableInfoEvent> ReadTableInfo(EventFields fields) {
  FieldCursor cursor(fields, 1);
  TableInfoEvent event;
  event.tableId = cursor.Int();
  const int gameType = cursor.Int();
  // An unknown type is left unset and the rest of the message still counts.
  if (gameType >= engine::GAME_FIXED_LIMIT && gameType <= engine::GAME_POT_LIMIT)
    event.gameType = gameType;
  event.players = cursor.Int();
  event.watchers = cursor.Int();
  event.averagePot = cursor.Amount();
  // Counts outside the table's range drop the message. Missing ones read as 0 and pass here, but
  // IfRead catches them.
  if (event.players < 0 || event.players > engine::kSeatCount || event.watchers < 0)
    return std::nullopt;
  return IfRead(cursor, event);
}

int ReadKeepAlive(EventFields fields) {
  FieldCursor cursor(fields, 1);
  // Gives 0 for a missing value, which OnKeepAliveMessage leaves unanswered.
  return cursor.Int();
}

}  // namespace online
