/*
 * Runs one poker table: who is present, who sits where, the chips in front of each seat and the
 * succession of hands. Arrivals, departures, messages and timer ticks change the seats or are
 * passed to the current HandFlow, which is handed the table itself as its HandChannel. Each of
 * those entry points then calls AfterEvent, which records a finished hand and schedules the next,
 * and Flush, which sends what was queued meanwhile. Chips are kept twice, as stack and pending on
 * the occupant and as a row in the store, and the row changes only on buy-ins, departures and
 * finished hands. The owner has to call OnTimer by the time NextDeadline gives, or no scheduled
 * hand starts.
 */
#include "server/club_table.h"

#include <sodium.h>

#include <algorithm>

#include "server/club_log.h"
#include "server/house_player.h"
#include "server/relay_checks.h"

namespace club {
namespace {

constexpr auto kKeepAliveInterval = std::chrono::seconds(30);
// What the house buys its computer players in with, and again when they lose it all.
constexpr Cents kHouseBuyIn = 20'000;
// What the game keeps of a chat line.
constexpr std::size_t kNickLength = 20;
constexpr std::size_t kChatLength = 80;
// Valid picture indexes run from 0 to 11; RelayedSocial drops any other.
constexpr int kBuiltInPictures = 12;

// These numbers are read from field 1 of a social message and written back into the relayed one,
// so they are part of the protocol and cannot be renumbered freely.
enum SocialKind { kChatLine = 1, kPictureIndex = 2, kPictureRequest = 4 };

Packet JoinedMessage(int gameType) {
  return PacketBuilder(kJoinTable).Int(1).Text("").Text("").Text("").Text("").Int(gameType);
}

}  // namespace

ClubTable::ClubTable(const TableConfig& config, ClubStore& store, TableOutput& output,
                     TimePoint now)
    : config_(config),
      stakes_(StakesFor(config.gameType)),
      store_(store),
      output_(output),
      nextKeepAlive_(now + kKeepAliveInterval) {
  // The computer players are seated before AfterEvent counts who is ready, so two of them are
  // enough to schedule a hand before any member has joined.
  TendHousePlayers();
  AfterEvent(now);
  Flush();
}

// Returns no chips to the store: that is the work of Close, which has to run first if the rows are
// to be paid back.
ClubTable::~ClubTable() = default;

// Sending.

std::vector<MemberId> ClubTable::MemberIds(std::optional<MemberId> except) const {
  std::vector<MemberId> ids;
  ids.reserve(members_.size());
  for (const auto& [id, member] : members_) {
    // An empty `except` equals no id, so the default call lists every member.
    if (id != except) ids.push_back(id);
  }
  return ids;
}

// Queues a packet for a fixed list of members; the list is taken now, so somebody who joins before
// Flush does not receive it. With nobody to tell, nothing is queued.
void ClubTable::Post(std::vector<MemberId> members, Packet packet) {
  if (!members.empty()) outbox_.push_back({std::move(members), std::move(packet)});
}

void ClubTable::Flush() {
  // The queue is swapped for an empty one before sending, so a packet posted during a send joins a
  // new list instead of changing the one being walked.
  for (Outgoing& outgoing : std::exchange(outbox_, {})) {
    output_.Send(outgoing.members, outgoing.packet);
  }
}

void ClubTable::ToAll(const Packet& message) { Post(MemberIds(), message); }

void ClubTable::ToAllBut(MemberId member, const Packet& message) {
  Post(MemberIds(member), message);
}

void ClubTable::ToMember(MemberId member, const Packet& message) { Post({member}, message); }

// Builds a separate packet for each member, so the content can depend on who receives it. `build`
// gets a null occupant for a watcher and must cope with that.
void ClubTable::ToEach(const std::function<Packet(const SeatOccupant*)>& build) {
  for (const auto& [id, member] : members_) ToMember(id, build(SeatOf(member)));
}

// Counting.

SeatOccupant* ClubTable::SeatOf(const Member& member) const {
  return engine::IsValidSeat(member.seat) ? Occupant(member.seat) : nullptr;
}

// True also guarantees that the seat number is in range and that hand_ exists, which is why
// callers use hand_ without a check of their own.
bool ClubTable::IsPlaying(int seat) const {
  return engine::IsValidSeat(seat) && hand_ && hand_->TakesPart(seat, Occupant(seat));
}

int ClubTable::SeatedCount() const {
  return static_cast<int>(std::count_if(seats_.begin(), seats_.end(),
                                        [](const auto& seat) { return seat != nullptr; }));
}

int ClubTable::HouseCount() const {
  return static_cast<int>(std::count_if(seats_.begin(), seats_.end(), [](const auto& seat) {
    return seat && seat->IsHouse();
  }));
}

int ClubTable::HumanSeatedCount() const { return SeatedCount() - HouseCount(); }

int ClubTable::WatcherCount() const {
  return static_cast<int>(std::count_if(members_.begin(), members_.end(),
                                        [](const auto& entry) { return entry.second.seat < 0; }));
}

TableSummary ClubTable::Summary() const {
  TableSummary summary;
  summary.id = config_.id;
  summary.gameType = config_.gameType;
  summary.permanent = config_.permanent;
  for (int seat = 0; seat < engine::kSeatCount; ++seat) {
    if (const SeatOccupant* occupant = Occupant(seat)) summary.seated.emplace_back(seat, occupant->name);
  }
  // Members include watchers, while computer players are no members. Two people seated, one
  // watching and three computer players give humans 3, people 6 and five entries in `seated`.
  summary.humans = static_cast<int>(members_.size());
  summary.people = HouseCount() + summary.humans;
  return summary;
}

// Arriving and leaving.

bool ClubTable::Join(const MemberInfo& info, TimePoint now) {
  // Only members without a seat count towards the limit, so seated people never keep a watcher
  // out. The refusal goes straight to the output, because this path returns without a Flush.
  if (members_.count(info.id) || WatcherCount() >= config_.maxWatchers) {
    output_.Send({info.id}, PacketBuilder(kJoinTable).Int(2));
    return false;
  }
  // Seat -1 marks a watcher; Sit changes it later.
  members_[info.id] = Member{info, -1};
  ToMember(info.id, JoinedMessage(config_.gameType));
  ToAllBut(info.id, PacketBuilder(kJoinTable).Int(3));
  AfterEvent(now);
  Flush();
  return true;
}

bool ClubTable::JoinAsCreator(const MemberInfo& info, TimePoint now) {
  // A creator is always put on seat 0. TendHousePlayers fills from the highest seat down and
  // leaves one free, so seat 0 is the last it would take.
  if (members_.count(info.id) || Occupant(0)) {
    output_.Send({info.id}, PacketBuilder(kCreateTable).Int(0));
    return false;
  }
  auto occupant = std::make_unique<SeatOccupant>();
  occupant->member = info.id;
  occupant->account = info.account;
  occupant->name = info.name;
  // The creator sits with no chips and no row; the first BuyIn creates the row.
  seats_[0] = std::move(occupant);
  members_[info.id] = Member{info, 0};
  ToMember(info.id, PacketBuilder(kCreateTable).Int(1));
  AfterEvent(now);
  Flush();
  return true;
}

void ClubTable::Leave(MemberId id, TimePoint now) {
  auto found = members_.find(id);
  if (found == members_.end()) return;
  // The seat is copied out because erasing the member invalidates the iterator.
  const int seat = found->second.seat;
  // The leaver gets no answer: it is no member when the others are told.
  members_.erase(found);
  if (seat >= 0) Unseat(seat, now);
  AfterEvent(now);
  Flush();
}

// Empties a seat and settles its chips. Someone outside the hand has the whole row closed at once,
// pending chips included. Someone in the hand takes home only what is not bet, and a Departure
// keeps the row for RecordHand to settle.
void ClubTable::Unseat(int seat, TimePoint now) {
  SeatOccupant* occupant = Occupant(seat);
  if (!occupant) return;
  // Asked before Depart, which may change the seat's part in the hand.
  const bool keepsClaim = IsPlaying(seat);
  Cents remaining = occupant->stack;
  if (hand_) {
    remaining = hand_->Depart(seat, occupant, now);
  } else {
    ToAll(LeftMessage(seat, -1, 0));
  }
  if (keepsClaim) {
    // Its bets stay on the record until the hand ends; the rest goes home now.
    const Cents home = remaining + occupant->pending;
    // For example, a player who started with 5000, bet 1200 and bought 1000 during the hand has
    // 3800 remaining and 1000 pending. 4800 goes to the bank and the row keeps the 1200 that was
    // bet.
    if (home > 0 && !store_.MoveToBank(occupant->row, home)) {
      LogLine("table " + std::to_string(config_.id) + ": could not return chips of seat " +
              std::to_string(seat));
    }
    // `remaining` is stored without the pending chips, since these were never in play and would
    // distort the hand's result.
    departures_.push_back({seat, occupant->row, handStarts_[occupant], remaining});
    // handStarts_ is keyed by the occupant's address, and the occupant is destroyed below. A stale
    // entry could match a later occupant allocated at the same address.
    handStarts_.erase(occupant);
  } else if (occupant->row != 0 && !store_.CloseRow(occupant->row)) {
    LogLine("table " + std::to_string(config_.id) + ": could not close seat " +
            std::to_string(seat));
  }
  seats_[static_cast<std::size_t>(seat)].reset();
}

// Shuts the table without telling anyone. The rows still hold the chips as of the last finished
// hand plus later purchases, so closing them gives the bets of a cancelled hand back to their
// owners, including those who left during it.
void ClubTable::Close() {
  if (hand_) hand_->Cancel();
  for (auto& occupant : seats_) {
    if (occupant && occupant->row != 0) store_.CloseRow(occupant->row);
    occupant.reset();
  }
  for (const Departure& departure : departures_) store_.CloseRow(departure.row);
  departures_.clear();
  members_.clear();
  hand_.reset();
  nextHandAt_.reset();
}

// Messages from members.

void ClubTable::OnMessage(MemberId id, const Packet& message, TimePoint now) {
  // A message from an id that is no member is ignored, without even an AfterEvent.
  auto found = members_.find(id);
  if (found == members_.end()) return;
  if (message.type == kGame) {
    OnGameMessage(found->second, message, now);
  } else if (message.type == kSocial || message.type == kBinary) {
    Relay(found->second, message);
  }
  AfterEvent(now);
  Flush();
}

// Dispatches on field 0. Blinds, actions and clock notices from a member who is not in the hand
// are dropped without an answer, while a refused seat or buy-in is answered.
void ClubTable::OnGameMessage(Member& member, const Packet& message, TimePoint now) {
  const int seat = member.seat;
  switch (IntAt(message, 0).value_or(0)) {
    case game::kBlind:
      if (IsPlaying(seat)) hand_->OnBlind(seat, IntAt(message, 1).value_or(0), now);
      break;
    case game::kAction:
      if (IsPlaying(seat)) hand_->OnAction(seat, IntAt(message, 1).value_or(0), AmountAt(message, 2), now);
      break;
    case game::kBuyIn:
      BuyIn(member, AmountAt(message, 1));
      break;
    case game::kBank:
      Deposit(member, AmountAt(message, 1));
      break;
    case game::kOptions:
      SetOption(member, message);
      break;
    case game::kSnapshot:
      SendSnapshot(member);
      break;
    case game::kSeat:
      Sit(member, IntAt(message, 1));
      break;
    case game::kClock:
      if (IntAt(message, 1) == game::kTurnStarted && IsPlaying(seat)) hand_->OnTurnStarted(seat, now);
      break;
    default:
      break;
  }
}

void ClubTable::Sit(Member& member, std::optional<int> seat) {
  // The check is by account, not by member, so one account cannot hold two seats here even through
  // two connections.
  const bool accountSeated = std::any_of(seats_.begin(), seats_.end(), [&](const auto& occupant) {
    return occupant && occupant->account == member.info.account;
  });
  // Read before seating because the answer carries the bank; without a readable account the seat
  // is refused. No chips move until BuyIn.
  const std::optional<Cents> bank = store_.Bank(member.info.account);
  if (member.seat >= 0 || !seat || !engine::IsValidSeat(*seat) || Occupant(*seat) ||
      accountSeated || !bank) {
    return ToMember(member.info.id, SitRefusedMessage());
  }
  auto occupant = std::make_unique<SeatOccupant>();
  occupant->member = member.info.id;
  occupant->account = member.info.account;
  occupant->name = member.info.name;
  seats_[static_cast<std::size_t>(*seat)] = std::move(occupant);
  member.seat = *seat;
  ToMember(member.info.id, SeatedMessage(*seat, *bank));
  ToAllBut(member.info.id, OtherSatMessage(*seat, member.info.name));
}

void ClubTable::BuyIn(Member& member, std::optional<Cents> amount) {
  SeatOccupant* occupant = SeatOf(member);
  // The limit covers pending chips too, so repeated purchases during a hand cannot exceed it. With
  // a limit of 20000, a stack of 15000 and 3000 pending, 2000 more is accepted and 2001 is
  // refused.
  if (!occupant || !amount || *amount <= 0 ||
      occupant->stack + occupant->pending + *amount > stakes_.maxAtTable) {
    return ToMember(member.info.id, BuyInRefusedMessage());
  }
  const auto moved =
      store_.MoveToTable(occupant->account, config_.id, member.seat, occupant->row, *amount);
  if (!moved) return ToMember(member.info.id, BuyInRefusedMessage());
  // The first purchase passes row 0 and gets a new row back. It has to be kept, so that later
  // purchases add to the same row and leaving can close it.
  occupant->row = moved->row;
  // Chips bought during a hand must not enter its betting. They wait in `pending` until StartHand
  // adds them to the stack, though the store has moved them already.
  if (IsPlaying(member.seat)) {
    occupant->pending += *amount;
    ToMember(member.info.id, BuyInAfterHandMessage());
    return ToMember(member.info.id, BankMessage(moved->bank));
  }
  occupant->stack += *amount;
  ToMember(member.info.id, BuyInDoneMessage(occupant->stack, moved->bank));
  ToAllBut(member.info.id, OtherBoughtInMessage(member.seat, occupant->stack));
}

void ClubTable::Deposit(Member& member, std::optional<Cents> amount) {
  std::optional<Cents> bank;
  // A missing or refused amount falls through to reading the present bank, so the member sees an
  // unchanged figure.
  if (amount) bank = store_.Deposit(member.info.account, *amount, kBankCeiling);
  if (!bank) bank = store_.Bank(member.info.account);
  // Answered even when refused, so that the cashier's wait ends.
  if (bank) ToMember(member.info.id, BankMessage(*bank));
}

void ClubTable::SetOption(Member& member, const Packet& message) {
  SeatOccupant* occupant = SeatOf(member);
  if (!occupant) return;
  const bool on = IntAt(message, 2).value_or(0) != 0;
  const int option = IntAt(message, 1).value_or(0);
  // AfterEvent and StartHand read this flag when they choose who plays, so a change counts from
  // the next deal.
  if (option == game::kDealOutOption) occupant->dealtOut = on;
  if (option != game::kShowHandOption) return;
  occupant->showsHand = on;
  // The game sends this as it opens its first buy-in; the bank it shows comes with the
  // answer (a table's creator has not been told it yet).
  if (const auto bank = store_.Bank(member.info.account)) ToMember(member.info.id, BankMessage(*bank));
}

void ClubTable::SendSnapshot(Member& member) {
  ToMember(member.info.id, TableInfoMessage(config_.id, config_.gameType, SeatedCount(),
                                            WatcherCount(), averagePot_));
  TableSnapshot snapshot;
  // These values stand when no hand has been played yet. hand_ is kept after it ends, so Describe
  // also fills in a finished hand until the next one replaces it.
  snapshot.state = engine::TABLE_WAITING;
  snapshot.street = engine::STREET_DEAL;
  snapshot.dealer = lastDealer_;
  if (hand_) hand_->Describe(snapshot);
  for (int seat = 0; seat < engine::kSeatCount; ++seat) {
    const SeatOccupant* occupant = Occupant(seat);
    if (!occupant) continue;
    SnapshotSeat record{seat, occupant->name, engine::PLAYER_OUT, occupant->stack, 0};
    // Status and bets come from the hand only while it runs; afterwards the stack alone decides,
    // and a seat without chips stays PLAYER_OUT.
    if (IsHandRunning()) {
      record.status = hand_->StatusOf(seat, occupant);
      record.roundBet = hand_->RoundBetOf(seat, occupant);
    } else if (occupant->stack > 0) {
      // Between hands whoever has chips waits for the next one.
      record.status = engine::PLAYER_ACTIVE;
    }
    snapshot.seats.push_back(record);
  }
  ToMember(member.info.id, SnapshotMessage(snapshot));
}

// Relays: chat lines, picture indexes and requests, pictures and voice.

std::optional<Packet> ClubTable::RelayedSocial(const Member& member, const Packet& message) const {
  // Seats are numbered from 1 in this text and from 0 in the chat line's seat field: seat 0 sends
  // "1" and 0, a watcher sends an empty text and -1.
  const std::string sender = member.seat >= 0 ? std::to_string(member.seat + 1) : "";
  switch (IntAt(message, 1).value_or(0)) {
    case kChatLine:
      // The seat is the sender's own, whatever it claims.
      return PacketBuilder(kSocial)
          .Text(sender)
          .Int(kChatLine)
          .Int(member.seat)
          .Text(CutText(TextAt(message, 3), kNickLength))
          .Text(CutText(TextAt(message, 4), kChatLength));
    case kPictureIndex: {
      const auto index = IntAt(message, 2);
      if (!index || *index < 0 || *index >= kBuiltInPictures) return std::nullopt;
      return PacketBuilder(kSocial).Text(sender).Int(kPictureIndex).Int(*index);
    }
    case kPictureRequest:
      return PacketBuilder(kSocial).Text(sender).Int(kPictureRequest);
    default:
      return std::nullopt;
  }
}

// Rebuilds the message instead of forwarding it, so only the checked and shortened fields reach
// others. Whatever fails the checks is dropped without an answer.
void ClubTable::Relay(const Member& member, const Packet& message) {
  std::optional<Packet> relayed;
  if (message.type == kSocial) {
    relayed = RelayedSocial(member, message);
  } else if (IsValidAttachment(BytesAt(message, 1))) {
    relayed = PacketBuilder(kBinary, kBinaryChannel)
                  .Text(member.seat >= 0 ? std::to_string(member.seat + 1) : "")
                  .Text("")
                  .Binary(BytesAt(message, 1));
  }
  if (!relayed) return;
  const auto addressee = IntAt(message, 0);
  // An addressee of 3 means seat 2. A seat that is empty, the sender's own or held by a computer
  // player gets nothing, and the message does not go to the others instead. A missing or
  // out-of-range number, such as 0, means everyone but the sender.
  if (addressee && *addressee >= 1 && *addressee <= engine::kSeatCount) {
    const SeatOccupant* occupant = Occupant(*addressee - 1);
    if (occupant && !occupant->IsHouse() && occupant->member != member.info.id) {
      ToMember(occupant->member, *relayed);
    }
    return;
  }
  ToAllBut(member.info.id, *relayed);
}

// Hands, one after another.

void ClubTable::OnTimer(TimePoint now) {
  if (now >= nextKeepAlive_) {
    ToAll(KeepAliveMessage());
    // Counted from now and not from the missed deadline, so a late timer sends one keep-alive and
    // not a series.
    nextKeepAlive_ = now + kKeepAliveInterval;
  }
  // The running hand is served before a new one may start. If this tick ends it, AfterEvent sets
  // the pause, and the next hand waits for a later tick.
  if (hand_) hand_->OnTimer(now);
  if (nextHandAt_ && now >= *nextHandAt_) StartHand(now);
  AfterEvent(now);
  Flush();
}

// Always gives a time, since the keep-alive is always due at some point; a hand's deadline or the
// next start can only bring it forward.
std::optional<TimePoint> ClubTable::NextDeadline() const {
  TimePoint next = nextKeepAlive_;
  if (hand_ && hand_->Deadline()) next = std::min(next, *hand_->Deadline());
  if (nextHandAt_) next = std::min(next, *nextHandAt_);
  return next;
}

// Moves the table from one hand to the next and can be called after any event. handRecorded_ makes
// sure a finished hand is recorded once, and a start already scheduled is not put off by further
// events.
void ClubTable::AfterEvent(TimePoint now) {
  if (hand_ && hand_->IsOver() && !handRecorded_) {
    RecordHand();
    nextHandAt_ = now + config_.timing.handPause;
  }
  if (IsHandRunning() || nextHandAt_) return;
  const int ready = static_cast<int>(std::count_if(seats_.begin(), seats_.end(), [](const auto& seat) {
    // A computer player counts even without chips, because StartHand buys it in again before
    // dealing.
    return seat && !seat->dealtOut && (seat->stack + seat->pending > 0 || seat->IsHouse());
  }));
  if (ready >= 2) {
    nextHandAt_ = now + config_.timing.streetPause;
  } else if (!waitingSent_) {
    ToAll(WaitingMessage());
    // Keeps the waiting message from being repeated after each event; StartHand clears the flag
    // once a hand is dealt.
    waitingSent_ = true;
  }
}

void ClubTable::RecordHand() {
  // Set before the store is called, so a failed write is logged once and not repeated at every
  // later event.
  handRecorded_ = true;
  HandRecord record;
  for (const auto& occupant : seats_) {
    if (!occupant || occupant->row == 0) continue;
    std::optional<Cents> result;
    const auto start = handStarts_.find(occupant.get());
    // Only seats dealt in have a start, so the others are recorded without a result. Pending chips
    // count in the row but not in the result: start 5000, stack 6500 and pending 1000 give chips
    // 7500 and result +1500.
    if (start != handStarts_.end()) result = occupant->stack - start->second;
    record.seats.push_back({occupant->row, occupant->stack + occupant->pending, result});
  }
  for (const Departure& departure : departures_) {
    const Cents payout = hand_->DepartedPayout(departure.seat);
    // The result joins what was taken home at departure with what the hand paid later. Start 5000,
    // remaining 3000 and payout 0 give -2000; a payout of 4500 would give +2500.
    record.departed.push_back(
        {departure.row, payout, departure.remaining + payout - departure.start});
  }
  departures_.clear();
  handStarts_.clear();
  record.houseCut = hand_->HouseCut();
  if (!store_.RecordHand(config_.id, record)) {
    LogLine("table " + std::to_string(config_.id) + ": could not record a hand");
  }
  // A running mean that needs no list of past hands: an average of 300 over two hands followed by
  // 600 gives (300 * 2 + 600) / 3 = 400.
  averagePot_ = (averagePot_ * handsAveraged_ + hand_->PaidOut()) / (handsAveraged_ + 1);
  ++handsAveraged_;
}

void ClubTable::StartHand(TimePoint now) {
  nextHandAt_.reset();
  // Must come before the seats are counted, since it changes who sits and who has chips.
  TendHousePlayers();
  handStarts_.clear();
  SeatFlags dealtIn{};
  int players = 0;
  for (int seat = 0; seat < engine::kSeatCount; ++seat) {
    SeatOccupant* occupant = Occupant(seat);
    if (!occupant) continue;
    // Done for everyone seated, including those dealt out. The row already holds these chips, so
    // the store is not called.
    occupant->stack += occupant->pending;
    occupant->pending = 0;
    const bool plays = occupant->stack > 0 && !occupant->dealtOut;
    dealtIn[static_cast<std::size_t>(seat)] = plays;
    players += plays ? 1 : 0;
    if (plays) handStarts_[occupant] = occupant->stack;
  }
  // People may have left or asked to be dealt out since the start was scheduled. The old hand_
  // stays in place with handRecorded_ still true, so it is not recorded a second time.
  if (players < 2) {
    handStarts_.clear();
    if (!waitingSent_) ToAll(WaitingMessage());
    waitingSent_ = true;
    return;
  }
  waitingSent_ = false;
  const int dealer = ChooseDealer(dealtIn);
  TableSeats occupants{};
  for (int seat = 0; seat < engine::kSeatCount; ++seat) {
    occupants[static_cast<std::size_t>(seat)] = Occupant(seat);
  }
  HandChannel& channel = *this;
  // Replaces the previous hand, which RecordHand has already read. The new one is given plain
  // pointers to the occupants, so Unseat has to tell it of a departure before destroying one.
  hand_ = std::make_unique<HandFlow>(stakes_, config_.timing, occupants, dealtIn, dealer, channel);
  // Cleared before Start, so that AfterEvent records even a hand that ends at once.
  handRecorded_ = false;
  departures_.clear();
  lastDealer_ = dealer;
  hand_->Start(now);
}

int ClubTable::ChooseDealer(const SeatFlags& dealtIn) const {
  std::vector<int> candidates;
  for (int seat = 0; seat < engine::kSeatCount; ++seat) {
    if (dealtIn[static_cast<std::size_t>(seat)]) candidates.push_back(seat);
  }
  if (engine::IsValidSeat(lastDealer_)) {
    // Takes the next dealt-in seat after the last dealer, wrapping round: with only seats 0 and 1
    // dealt in, the deal alternates between them.
    for (int step = 1; step <= engine::kSeatCount; ++step) {
      const int seat = (lastDealer_ + step) % engine::kSeatCount;
      if (dealtIn[static_cast<std::size_t>(seat)]) return seat;
    }
  }
  // Used while there is no valid last dealer. The list must not be empty, which StartHand ensures
  // by requiring two players.
  const auto pick = randombytes_uniform(static_cast<std::uint32_t>(candidates.size()));
  return candidates[pick];
}

// The house's computer players: at most the configured number, one seat always left for a
// person; between hands they come, go and buy in again when they have lost everything.

void ClubTable::TendHousePlayers() {
  // If three seats are not taken by people and five computer players are configured, the target is
  // min(5, 3 - 1) = 2.
  const int target = std::min(config_.housePlayers, std::max(0, engine::kSeatCount - 1 -
                                                                    HumanSeatedCount()));
  // Surplus players go before anyone is bought in again, so the house does not pay for one about
  // to leave.
  for (int seat = engine::kSeatCount - 1; seat >= 0 && HouseCount() > target; --seat) {
    SeatOccupant* occupant = Occupant(seat);
    if (!occupant || !occupant->IsHouse()) continue;
    if (occupant->row != 0) store_.CloseRow(occupant->row);
    seats_[static_cast<std::size_t>(seat)].reset();
    ToAll(LeftMessage(seat, -1, 0));
  }
  for (int seat = 0; seat < engine::kSeatCount; ++seat) {
    SeatOccupant* occupant = Occupant(seat);
    if (occupant && occupant->IsHouse() && occupant->stack + occupant->pending == 0) {
      RebuyHousePlayer(seat);
    }
  }
  for (int seat = engine::kSeatCount - 1; seat >= 0 && HouseCount() < target; --seat) {
    if (!Occupant(seat)) SeatHousePlayer(seat);
  }
}

void ClubTable::SeatHousePlayer(int seat) {
  auto occupant = std::make_unique<SeatOccupant>();
  for (int n = 0;; ++n) {
    const HousePersona persona = HousePersonaFor(n);
    const bool taken = std::any_of(seats_.begin(), seats_.end(), [&](const auto& other) {
      return other && other->name == persona.name;
    });
    // Looks for a persona whose name is free at this table; the limit on n ends the search by
    // accepting a name already in use.
    if (!taken || n >= engine::kSeatCount) {
      occupant->name = persona.name;
      occupant->botType = persona.botType;
      break;
    }
  }
  occupant->account = store_.House();
  const Cents buyIn = std::min(kHouseBuyIn, stakes_.maxAtTable);
  const auto moved = store_.MoveToTable(store_.House(), config_.id, seat, 0, buyIn);
  // The seat is filled and announced only once the store has moved the chips; on failure the new
  // occupant is simply dropped.
  if (!moved) return;
  occupant->row = moved->row;
  occupant->stack = buyIn;
  ToAll(OtherSatMessage(seat, occupant->name));
  ToAll(OtherBoughtInMessage(seat, buyIn));
  // Moved last, because the messages above still read the name through `occupant`.
  seats_[static_cast<std::size_t>(seat)] = std::move(occupant);
}

// Called only for a seat with no stack and nothing pending, so the stack is set rather than added
// to. If the store refuses, the player keeps its seat without chips and StartHand does not deal it
// in.
void ClubTable::RebuyHousePlayer(int seat) {
  SeatOccupant* occupant = Occupant(seat);
  const Cents buyIn = std::min(kHouseBuyIn, stakes_.maxAtTable);
  const auto moved = store_.MoveToTable(store_.House(), config_.id, seat, occupant->row, buyIn);
  if (!moved) return;
  occupant->row = moved->row;
  occupant->stack = buyIn;
  ToAll(OtherBoughtInMessage(seat, buyIn));
}

}  // namespace club
