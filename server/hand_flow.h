#pragma once
// One hand at a club table, from the new-hand message to the hand over: the blind prompts,
// the hole cards, the betting rounds with their turn clock, the board, side pots and house
// cut, the showdown and the payout. It sends the game's messages in the order the game
// expects them and moves the chips of the seats it was given; it asks the house's computer
// players for their moves. Time is handed in, so a hand can be played through in tests.
#include <array>
#include <chrono>
#include <functional>
#include <optional>

#include "server/deck.h"
#include "server/game_messages.h"
#include "server/side_pots.h"
#include "server/stakes.h"
#include "server/table_seat.h"

namespace club {

using Clock = std::chrono::steady_clock;
using TimePoint = Clock::time_point;
using Duration = Clock::duration;

struct TableTiming {
  // A person's turn: the clock runs from the game's "my turn has started", or from the
  // turn itself when that does not come within the grace time. A game that plays its table
  // effects can show a turn seconds after the club sent it; the grace covers that.
  Duration actionClock = std::chrono::seconds(30);
  Duration turnGrace = std::chrono::seconds(30);
  Duration houseThink = std::chrono::seconds(1);
  // Between the streets of an all-in run-out, and between hands.
  Duration streetPause = std::chrono::seconds(1);
  Duration handPause = std::chrono::seconds(4);
};

// Where a hand's messages go.
class HandChannel {
 public:
  virtual ~HandChannel() = default;
  virtual void ToAll(const Packet& message) = 0;
  // A message of its own to each member of the table, built from the occupant of the
  // member's seat (null for a watcher).
  virtual void ToEach(const std::function<Packet(const SeatOccupant*)>& build) = 0;
};

using TableSeats = std::array<SeatOccupant*, engine::kSeatCount>;

class HandFlow {
 public:
  // `seats` are the table's occupants; `dealtIn` the ones that take part (two at least).
  HandFlow(const Stakes& stakes, const TableTiming& timing, const TableSeats& seats,
           const SeatFlags& dealtIn, int dealer, HandChannel& channel, Deck deck = Deck());

  // Announces the hand and asks for the small blind.
  void Start(TimePoint now);

  // The seat's player posts or refuses its blind, acts, or tells that its turn clock runs.
  // Whatever does not fit the hand (another seat's turn, an amount out of range) is ignored.
  void OnBlind(int seat, int choice, TimePoint now);
  void OnAction(int seat, int kind, std::optional<Cents> raise, TimePoint now);
  void OnTurnStarted(int seat, TimePoint now);
  // The seat's player leaves the table: it folds unless it is all in (then it keeps its
  // claim, paid to it later), and the others are told. Its chips not in the pots, which
  // leave with it, are returned; the hand no longer touches that occupant.
  Cents Depart(int seat, SeatOccupant* occupant, TimePoint now);
  void OnTimer(TimePoint now);
  // Ends the hand at once, every bet going back to whoever made it; nothing is sent.
  void Cancel();

  std::optional<TimePoint> Deadline() const { return deadline_; }
  bool IsOver() const { return phase_ == Phase::Over; }
  int Dealer() const { return dealer_; }
  // Whether the occupant plays in this hand (and has not folded out of it by refusing).
  bool TakesPart(int seat, const SeatOccupant* occupant) const;
  Cents HouseCut() const { return cancelled_ ? 0 : pots_.HouseCut(); }
  // The pots paid out, for the table's average pot.
  Cents PaidOut() const { return paidOut_; }
  // What a seat left during the hand is owed now that it is over: winnings, or its bets
  // back when the hand was cancelled.
  bool Departed(int seat) const { return At(seat).departed; }
  Cents DepartedPayout(int seat) const { return At(seat).departedPayout; }

  // The hand as a snapshot for a newcomer; once over, the table as it stands between hands.
  void Describe(TableSnapshot& snapshot) const;
  int StatusOf(int seat, const SeatOccupant* occupant) const;
  Cents RoundBetOf(int seat, const SeatOccupant* occupant) const;

 private:
  enum class Phase { Blinds, Betting, Runout, Over };
  enum class Blind { Small, Big };

  struct HandSeat {
    SeatOccupant* player = nullptr;  // null once it left, or when it does not play
    bool departed = false;
    int status = engine::PLAYER_OUT;
    Cents roundBet = 0;
    Cents handBet = 0;
    int raiseCount = 0;
    bool needsToAct = false;
    engine::Card card1 = engine::kNoCard;
    engine::Card card2 = engine::kNoCard;
    Cents departedPayout = 0;
  };

  const HandSeat& At(int seat) const { return seats_[static_cast<std::size_t>(seat)]; }
  HandSeat& At(int seat) { return seats_[static_cast<std::size_t>(seat)]; }
  static bool IsContending(const HandSeat& seat);
  SeatUpdate UpdateOf(int seat) const;
  int FirstSeatAfter(int from, const std::function<bool(int)>& test) const;
  int CountSeats(const std::function<bool(const HandSeat&)>& test) const;
  Cents CurrentBlind() const;

  void BeginTurn(int seat, TimePoint now);
  void PostBlind(int seat, TimePoint now);
  void RefuseBlind(int seat, TimePoint now);
  int NextBlindCandidate(int after) const;
  // Whether the hand can still be played with `nextToPost` asked for the blind.
  bool CanStillPlay(int nextToPost) const;
  void DealHoleCards();
  void StartBetting(int street, int firstAfter, TimePoint now);

  void Fold(int seat, TimePoint now);
  void CheckOrCall(int seat, TimePoint now);
  void BetOrRaise(int seat, Cents raise, TimePoint now);
  // After a seat acted (or left): tells everybody with the message built for the next
  // seat to act (-1 when nobody), then moves the hand on.
  void Continue(int seat, const std::function<Packet(int next)>& announce, TimePoint now);
  bool IsRoundComplete() const;
  int NextToAct(int after) const;
  void EndRound(TimePoint now);
  void CollectBets();
  void DealStreet(int street);
  void AwardToLastPlayer();
  void Showdown();
  void Pay(const std::vector<PotAward>& awards);
  void RefundBets();
  void EndWithoutPlay();

  void ActForHouse(int seat, TimePoint now);
  void ActOnTimeout(int seat, TimePoint now);

  Stakes stakes_;
  TableTiming timing_;
  HandChannel& channel_;
  std::array<HandSeat, engine::kSeatCount> seats_{};
  TableSeats occupants_;
  Deck deck_;
  SidePots pots_;
  std::array<engine::Card, 5> board_{};
  int dealer_;
  int street_ = engine::STREET_DEAL;
  int seatToAct_ = -1;
  int smallBlindSeat_ = -1;
  int bigBlindSeat_ = -1;
  Blind blind_ = Blind::Small;
  Cents currentBet_ = 0;
  Phase phase_ = Phase::Blinds;
  bool cancelled_ = false;
  std::optional<TimePoint> deadline_;
  bool clockStarted_ = false;
  Cents paidOut_ = 0;
};

}  // namespace club
