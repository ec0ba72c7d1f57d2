#pragma once
// The table model: eight seats with their players, the table state, the user's seat, and
// the hand in play. The hand operations carry a hand from its start to the payout; they
// decide no bet sizes and schedule nothing.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/engine_codes.h"
#include "engine/engine_hooks.h"
#include "engine/hand_evaluator.h"
#include "engine/hand_state.h"
#include "engine/player.h"

namespace engine {

class GameTable {
 public:
  // Only the table's own eight seats are kept, whatever seat count is given.
  GameTable(int seatCount, int gameType, bool online, EngineHooks* hooks = nullptr);
  virtual ~GameTable() = default;

  GameTable(const GameTable&) = delete;
  GameTable& operator=(const GameTable&) = delete;

  // Where the table reaches the screen, settings and sounds; null means nowhere.
  void SetHooks(EngineHooks* hooks);

  // Seats. Seats outside 0..7 hold nobody.
  Player* GetPlayer(int seat) const {
    return IsValidSeat(seat) ? seats_[static_cast<std::size_t>(seat)].get() : nullptr;
  }
  // The user's player; null while the user only watches.
  Player* GetMyPlayer() const { return GetPlayer(mySeat_); }
  void SetMySeat(int seat) { mySeat_ = seat; }
  int GetMySeat() const { return mySeat_; }
  // Takes the player onto the seat, replacing (and deleting) one already there. A seat
  // outside the table is refused: false, and the player is deleted.
  bool SitPlayer(int seat, std::unique_ptr<Player> player);
  // Takes the player off the seat and hands it back; null when the seat was empty.
  std::unique_ptr<Player> RemovePlayer(int seat);
  bool IsSeatOccupied(int seat) const;
  int GetFreeSeats() const { return freeSeats_; }
  int GetSeatCount() const { return seatCount_; }

  int GetState() const { return state_; }
  void SetState(int state) { state_ = state; }
  bool IsOnline() const { return online_; }
  HandState& GetHandState() { return *hand_; }
  const HandState& GetHandState() const { return *hand_; }
  bool IsWonWithoutShowdown() const { return wonWithoutShowdown_; }
  void SetWonWithoutShowdown(bool won) { wonWithoutShowdown_ = won; }
  int GetWatchers() const { return watchers_; }
  void SetWatchers(int count) { watchers_ = count; }
  int GetPlayerCount() const { return players_; }
  void SetPlayerCount(int count) { players_ = count; }

  // Hand flow.
  void StartHand();
  // Posts the blinds after the dealer; false when fewer than two players could post.
  bool PostBlinds();
  // Deals what the current street calls for; the caller advances the street.
  void DealBoard();
  // Gives the turn to the next active player and returns that seat; -1, with the turn left
  // where it was, when nobody can act.
  int NextPlayer();
  // Moves the dealer to the next seat in the hand and returns it; -1, with the dealer left
  // where it was, when there is none.
  int AdvanceDealer();
  // The seat to act is the seat that has just acted.
  bool IsBettingRoundComplete() const;
  bool IsHandComplete() const;
  // The only seat still in the hand, or -1 when there are none or several.
  int GetLastPlayerStanding() const;
  bool IsAllInRunout() const;

  // Pots and payout.
  void CollectBets();
  void Showdown();
  void DistributePots();

 private:
  using StatusTest = bool (*)(int status);
  // Whether the seat holds a player whose status passes the test.
  bool SeatHasStatus(int seat, StatusTest test) const {
    const Player* player = GetPlayer(seat);
    return player && test(player->GetStatus());
  }
  // The first seat after `from` (at most eight seats on, `from` itself last) whose player
  // passes the test; -1 when none does.
  int FindSeatAfter(int from, StatusTest test) const;
  int CountSeatsWithStatus(StatusTest test) const;
  void PostBlind(int seat, double blind, int textId);
  void DealHoleCards();
  void DealBoardCards(int first, int count);
  void AddHistoryLine(std::u16string line);
  void AddSlice(const Pot& slice, double amount);
  // Evaluates the player's best hand and keeps its category and high card in the player.
  HandResult EvaluateShowdownHand(Player& player) const;
  std::u16string PayoutLine(int pot, const Player& winner, double share) const;

  std::int32_t watchers_ = 0;
  std::int32_t players_ = 0;
  bool online_;
  bool wonWithoutShowdown_ = false;
  std::int32_t seatCount_;
  std::int32_t state_ = TABLE_WAITING;
  std::int32_t freeSeats_;
  std::int32_t mySeat_ = -1;
  std::array<std::unique_ptr<Player>, kSeatCount> seats_;
  std::unique_ptr<HandState> hand_;
  EngineHooks* hooks_;
};

}  // namespace engine
