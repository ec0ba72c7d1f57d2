#pragma once
// The state of the hand in play and the table's stakes: deck, board, pots, turn, dealer,
// and the history logs of this hand and the hands before it.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>

#include "engine/card.h"
#include "engine/engine_codes.h"
#include "engine/pot.h"
#include "engine/text_log.h"

namespace engine {

constexpr int kMaxPots = 8;
constexpr int kBoardSize = 5;
constexpr int kStoredHandLogs = 49;
constexpr int kHandLogWidth = 40;
constexpr int kHandLogCap = 500;

class HandState {
 public:
  // Stakes by game type (a type outside 1..3 leaves them 0); seeds the random generator
  // from the tick count.
  explicit HandState(int gameType);
  virtual ~HandState() = default;

  HandState(const HandState&) = delete;
  HandState& operator=(const HandState&) = delete;

  // Fresh deck, empty board, one empty pot open to every seat, no bet; files the last
  // hand's log and opens the next one.
  void ResetForNewHand();
  void ShuffleDeck();

  // Pots. Indexes outside the pots in use are ignored (reads give an empty pot).
  void ClearPots();
  void ClearPotWinners(int pot);
  // Makes the seat the only winner of every pot in use.
  void AwardEveryPotTo(int seat);
  // Appends a pot and returns the new pot count; with every pot in use nothing is added.
  int AddPot(const Pot& pot);
  Pot GetPot(int pot) const;
  void SetPotAmount(int pot, double amount);
  void AddToPot(int pot, double amount);
  void SetPotEligible(int pot, int seat, bool eligible);
  void SetPotWinner(int pot, int seat, bool winner);
  int GetPotCount() const { return potCount_; }
  void SetPotCount(int count);
  // Takes the house cut from every pot in use; only the increase over what was taken
  // before comes off.
  void TakeRake();

  const std::array<Card, kBoardSize>& BoardCards() const { return board_; }
  void SetBoardCard(int index, Card card);

  Card GetDeckCard(int index) const;
  void SetDeckCard(int index, Card card);
  int GetDeckPosition() const { return deckPosition_; }
  void SetDeckPosition(int position);
  // The card at the deck position, advancing it; no card once the deck is used up.
  Card DealCard();

  double GetSmallBlind() const { return smallBlind_; }
  double GetBigBlind() const { return bigBlind_; }
  double GetMaxBuyIn() const { return maxBuyIn_; }
  int GetGameType() const { return gameType_; }
  void SetGameType(int gameType) { gameType_ = gameType; }
  int GetTableId() const { return tableId_; }
  void SetTableId(int id) { tableId_ = id; }

  int GetSeatToAct() const { return seatToAct_; }
  void SetSeatToAct(int seat) { seatToAct_ = seat; }
  int GetDealerSeat() const { return dealerSeat_; }
  void SetDealerSeat(int seat) { dealerSeat_ = seat; }
  int GetBigBlindSeat() const { return bigBlindSeat_; }
  void SetBigBlindSeat(int seat) { bigBlindSeat_ = seat; }
  int GetStreet() const { return street_; }
  void SetStreet(int street) { street_ = street; }
  double GetCurrentBet() const { return currentBet_; }
  void SetCurrentBet(double amount) { currentBet_ = amount; }

  double GetAveragePot() const { return averagePot_; }
  void SetAveragePot(double average) { averagePot_ = average; }
  int GetHandsAveraged() const { return handsAveraged_; }
  void AddToAveragePot(double total);

  // 0 for a seat outside the table.
  double GetLeftBet(int seat) const;
  void SetLeftBet(int seat, double amount);

  // The current hand's log, opened when there is none.
  TextLog& CurrentHandLog();
  int GetStoredHandLogCount() const { return static_cast<int>(storedLogs_.size()); }
  // The n-th stored log, oldest first; null outside the list.
  const TextLog* GetStoredHandLog(int n) const;

 private:
  bool IsPotInUse(int pot) const { return pot >= 0 && pot < potCount_; }
  void DropOldestLogsAbove(int count);

  std::int32_t tableId_ = 0;
  std::int32_t gameType_;
  double maxBuyIn_ = 0;
  double smallBlind_ = 0;
  double bigBlind_ = 0;
  std::array<Pot, kMaxPots> pots_{};
  std::int32_t potCount_ = 0;
  std::int32_t seatToAct_ = -1;
  std::int32_t dealerSeat_ = -1;
  std::int32_t deckPosition_ = 0;
  double currentBet_ = 0;
  std::int32_t street_ = STREET_DEAL;
  std::int32_t bigBlindSeat_ = -1;
  double averagePot_ = 0;
  std::int32_t handsAveraged_ = 0;
  std::array<Card, kDeckSize> deck_{};
  std::array<Card, kBoardSize> board_{};
  std::array<double, kSeatCount> leftBets_{};
  std::unique_ptr<TextLog> currentLog_;
  std::deque<std::unique_ptr<TextLog>> storedLogs_;
};

}  // namespace engine
