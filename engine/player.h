#pragma once
// One player at the table: names, money in and out of play, cards and status in the hand.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/card.h"
#include "engine/engine_codes.h"

namespace engine {

constexpr std::size_t kNameLength = 15;
constexpr std::size_t kShortNameLength = 5;

// The seat colour of a seat (red in the low byte); 0 for a seat outside the table.
std::uint32_t SeatColour(int seat);

class Player {
 public:
  Player() = default;
  virtual ~Player() = default;

  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // Any text is accepted; only its first 15 (name) and 5 (short name) characters are kept,
  // and any text holding "GUEST_" becomes "Guest".
  void SetName(std::u16string_view text);
  const std::u16string& GetName() const { return name_; }
  const std::u16string& GetShortName() const { return shortName_; }

  // Also takes the seat colour of that seat.
  void SetSeat(int seat);
  int GetSeat() const { return seat_; }
  std::uint32_t GetSeatColour() const { return seatColour_; }

  // A stack of a cent or less is kept as 0.
  double GetChips();
  void SetChips(double amount);

  double GetAvailable() const { return available_; }
  void SetAvailable(double amount) { available_ = amount; }
  double GetRoundBet() const { return roundBet_; }
  void SetRoundBet(double amount) { roundBet_ = amount; }
  double GetHandBet() const { return handBet_; }
  void SetHandBet(double amount) { handBet_ = amount; }
  double GetPendingBuyIn() const { return pendingBuyIn_; }
  void SetPendingBuyIn(double amount) { pendingBuyIn_ = amount; }
  double GetStartingChips() const { return startingChips_; }
  void SetStartingChips(double amount) { startingChips_ = amount; }

  int GetStatus() const { return status_; }
  void SetStatus(int status) { status_ = status; }
  int GetKind() const { return kind_; }
  void SetKind(int kind) { kind_ = kind; }
  int GetBotType() const { return botType_; }
  void SetBotType(int botType) { botType_ = botType; }
  int GetRaiseCount() const { return raiseCount_; }
  void SetRaiseCount(int count) { raiseCount_ = count; }

  Card GetCard1() const { return card1_; }
  void SetCard1(Card card) { card1_ = card; }
  Card GetCard2() const { return card2_; }
  void SetCard2(Card card) { card2_ = card; }
  bool AreCardsShown() const { return cardsShown_; }
  void SetCardsShown(bool shown) { cardsShown_ = shown; }

  int GetHandCategory() const { return handCategory_; }
  void SetHandCategory(int category) { handCategory_ = category; }
  int GetHighCard() const { return highCard_; }
  void SetHighCard(int value) { highCard_ = value; }

  int GetStatsIndex() const { return statsIndex_; }
  void SetStatsIndex(int index) { statsIndex_ = index; }
  int GetPictureIndex() const { return pictureIndex_; }
  void SetPictureIndex(int index) { pictureIndex_ = index; }
  bool IsSittingOut() const { return sittingOut_; }
  void SetSittingOut(bool sittingOut) { sittingOut_ = sittingOut; }

  // Clears the bets and cards of the last hand; a player with chips who is not out takes
  // part (a waiting player too), any other is out.
  void ResetForNewHand();

 private:
  double startingChips_ = 0;
  std::u16string shortName_;
  std::u16string name_;
  std::int32_t pictureIndex_ = 0;
  std::uint32_t seatColour_ = 0;
  std::int32_t seat_ = -1;
  double pendingBuyIn_ = 0;
  std::int32_t raiseCount_ = 0;
  double chips_ = 0;
  double available_ = 0;
  double roundBet_ = 0;
  double handBet_ = 0;
  bool cardsShown_ = true;
  Card card1_ = kNoCard;
  Card card2_ = kNoCard;
  std::int32_t status_ = PLAYER_ACTIVE;
  std::int32_t kind_ = KIND_HUMAN;
  std::int32_t handCategory_ = 0;
  std::int32_t highCard_ = 0;
  std::int32_t botType_ = 0;
  std::int32_t statsIndex_ = 0;
  bool sittingOut_ = false;
};

}  // namespace engine
