#pragma once
// One table of the club: its members (people watching or seated), its eight seats with the
// house's computer players filling some of them, the hands dealt one after another, buy-ins
// and the cashier against the banks, and the relay of chat, pictures and voice between the
// members. Every chip that moves between a bank and the table is one transaction in the
// store; the chips of each seat are recorded after every hand. Not thread-safe: the server
// runs each table on one thread.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/club_store.h"
#include "server/hand_flow.h"

namespace club {

struct TableConfig {
  int id = 0;
  int gameType = engine::GAME_NO_LIMIT;
  // Seats the house fills with computer players, always leaving one free for a person.
  int housePlayers = 0;
  // A permanent table stays open without people; another closes when the last one leaves.
  bool permanent = false;
  int maxWatchers = 64;
  TableTiming timing;
};

// Where a table's messages go: to members by id.
class TableOutput {
 public:
  virtual ~TableOutput() = default;
  virtual void Send(const std::vector<MemberId>& members, const Packet& message) = 0;
};

struct MemberInfo {
  MemberId id = 0;
  AccountId account = 0;
  std::string name;
};

// What the lobby lists of a table.
struct TableSummary {
  int id = 0;
  int gameType = 0;
  std::vector<std::pair<int, std::string>> seated;  // seat 0..7, name
  int people = 0;  // everybody at the table: seated, computer players and watchers
  int humans = 0;  // people who are members
  bool permanent = false;
};

class ClubTable : private HandChannel {
 public:
  ClubTable(const TableConfig& config, ClubStore& store, TableOutput& output, TimePoint now);
  ~ClubTable() override;
  ClubTable(const ClubTable&) = delete;
  ClubTable& operator=(const ClubTable&) = delete;

  int Id() const { return config_.id; }
  int GameType() const { return config_.gameType; }

  // A member arrives as a watcher; it is told it joined (or that the table is full).
  bool Join(const MemberInfo& member, TimePoint now);
  // The member who created the table, seated at seat 0 without chips; told the table exists.
  bool JoinAsCreator(const MemberInfo& member, TimePoint now);
  // The member goes: its seat's chips go back to its bank (what it has in a running hand
  // stays there until the hand ends).
  void Leave(MemberId member, TimePoint now);
  // A game message, or a social or binary message to relay.
  void OnMessage(MemberId member, const Packet& message, TimePoint now);
  void OnTimer(TimePoint now);
  std::optional<TimePoint> NextDeadline() const;
  // Ends a running hand, every bet going back, and returns every seat's chips to the
  // owners' banks. The table holds nobody afterwards.
  void Close();

  TableSummary Summary() const;
  bool HasMembers() const { return !members_.empty(); }
  bool HasMember(MemberId member) const { return members_.count(member) != 0; }

 private:
  struct Member {
    MemberInfo info;
    int seat = -1;
  };
  struct Departure {
    int seat = -1;
    ChipsRowId row = 0;
    Cents start = 0;      // its stack when the hand began
    Cents remaining = 0;  // what it took home when it left
  };
  struct Outgoing {
    std::vector<MemberId> members;
    Packet packet;
  };

  // HandChannel.
  void ToAll(const Packet& message) override;
  void ToEach(const std::function<Packet(const SeatOccupant*)>& build) override;
  void ToAllBut(MemberId member, const Packet& message);
  void ToMember(MemberId member, const Packet& message);
  // Messages wait until the event is over and its hand, if it ended, is on the record:
  // whoever was told a hand ended can rely on it.
  void Post(std::vector<MemberId> members, Packet packet);
  void Flush();
  std::vector<MemberId> MemberIds(std::optional<MemberId> except = std::nullopt) const;

  SeatOccupant* Occupant(int seat) const { return seats_[static_cast<std::size_t>(seat)].get(); }
  SeatOccupant* SeatOf(const Member& member) const;
  bool IsPlaying(int seat) const;
  bool IsHandRunning() const { return hand_ && !hand_->IsOver(); }
  int SeatedCount() const;
  int WatcherCount() const;
  int HumanSeatedCount() const;
  int HouseCount() const;

  void OnGameMessage(Member& member, const Packet& message, TimePoint now);
  void Sit(Member& member, std::optional<int> seat);
  void BuyIn(Member& member, std::optional<Cents> amount);
  void Deposit(Member& member, std::optional<Cents> amount);
  void SetOption(Member& member, const Packet& message);
  void SendSnapshot(Member& member);
  void Relay(const Member& member, const Packet& message);
  std::optional<Packet> RelayedSocial(const Member& member, const Packet& message) const;

  void Unseat(int seat, TimePoint now);
  void AfterEvent(TimePoint now);
  void RecordHand();
  void StartHand(TimePoint now);
  void TendHousePlayers();
  void SeatHousePlayer(int seat);
  void RebuyHousePlayer(int seat);
  int ChooseDealer(const SeatFlags& dealtIn) const;

  TableConfig config_;
  Stakes stakes_;
  ClubStore& store_;
  TableOutput& output_;
  std::map<MemberId, Member> members_;
  std::array<std::unique_ptr<SeatOccupant>, engine::kSeatCount> seats_;
  std::unique_ptr<HandFlow> hand_;
  bool handRecorded_ = true;
  std::vector<Departure> departures_;
  std::map<const SeatOccupant*, Cents> handStarts_;
  std::vector<Outgoing> outbox_;
  int lastDealer_ = -1;
  std::optional<TimePoint> nextHandAt_;
  TimePoint nextKeepAlive_;
  bool waitingSent_ = false;
  Cents averagePot_ = 0;
  int handsAveraged_ = 0;
};

}  // namespace club
