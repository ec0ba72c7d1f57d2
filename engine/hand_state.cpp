/*
 * Keeps the deck, pots, board, bets and logs of one table and guards access to them by index. A
 * hand starts with ResetForNewHand, which shuffles, leaves one pot in use and files the previous
 * log; DealCard then walks through the shuffled deck. Until then no pot is in use, so the pot
 * setters do nothing unless AddPot or SetPotCount has run. potCount_ decides which slots of pots_
 * count, and the pot methods check it.
 */
#include "engine/hand_state.h"

#include "platform/clock.h"
#include "platform/random.h"

namespace engine {
namespace {

struct Stakes {
  double maxBuyIn;
  double smallBlind;
  double bigBlind;
};

constexpr Stakes kFixedLimitStakes{500.0, 2.5, 5.0};
constexpr Stakes kBigBuyInStakes{2000.0, 0.1, 0.25};

}  // namespace

HandState::HandState(int gameType) : gameType_(gameType) {
  if (gameType == GAME_FIXED_LIMIT || gameType == GAME_NO_LIMIT || gameType == GAME_POT_LIMIT) {
    // No-limit and pot-limit share one set of stakes; only fixed limit has its own.
    const Stakes& stakes = gameType == GAME_FIXED_LIMIT ? kFixedLimitStakes : kBigBuyInStakes;
    maxBuyIn_ = stakes.maxBuyIn;
    smallBlind_ = stakes.smallBlind;
    bigBlind_ = stakes.bigBlind;
  }
  board_.fill(kNoCard);
  platform::SeedRand(platform::GetTickCount());
}

void HandState::ResetForNewHand() {
  street_ = STREET_DEAL;
  dealerSeat_ = 0;
  seatToAct_ = 1;
  board_.fill(kNoCard);
  // Must run while potCount_ still holds the last hand's count, since it clears just the pots in
  // use; after the next line the side pots would keep their old contents.
  ClearPots();
  potCount_ = 1;
  pots_[0].amount = 0;
  pots_[0].eligible.fill(1);
  leftBets_.fill(0);
  ShuffleDeck();
  currentBet_ = 0;
  // The move leaves currentLog_ null, which is what makes CurrentHandLog below open a new log
  // instead of returning the old one.
  if (currentLog_) storedLogs_.push_back(std::move(currentLog_));
  DropOldestLogsAbove(kStoredHandLogs);
  CurrentHandLog();
}

void HandState::ShuffleDeck() {
  deckPosition_ = 0;
  int codes[kDeckSize];
  for (int code = 0; code < kDeckSize; ++code) codes[code] = code;
  for (int k = 0; k < kDeckSize; ++k) {
    const int left = kDeckSize - k;
    const int index = platform::Rand() % left;
    deck_[static_cast<std::size_t>(k)] = CardFromCode(codes[index]);
    // The first left entries are the codes not yet drawn. The last of them fills the gap, so no
    // code comes up twice: with 5 left and index 1, codes[4] moves to slot 1 and the next draw
    // picks from slots 0 to 3.
    codes[index] = codes[left - 1];
  }
}

void HandState::ClearPots() {
  for (int i = 0; i < potCount_; ++i) pots_[static_cast<std::size_t>(i)] = Pot{};
}

void HandState::ClearPotWinners(int pot) {
  if (IsPotInUse(pot)) pots_[static_cast<std::size_t>(pot)].winner.fill(0);
}

void HandState::AwardEveryPotTo(int seat) {
  for (int pot = 0; pot < potCount_; ++pot) {
    // SetPotWinner changes one seat's flag, so earlier winners have to be cleared first.
    ClearPotWinners(pot);
    SetPotWinner(pot, seat, true);
  }
}

// The result is a count, not an index: a pot just added sits at the result minus one.
int HandState::AddPot(const Pot& pot) {
  if (potCount_ < kMaxPots) pots_[static_cast<std::size_t>(potCount_++)] = pot;
  return potCount_;
}

Pot HandState::GetPot(int pot) const {
  return IsPotInUse(pot) ? pots_[static_cast<std::size_t>(pot)] : Pot{};
}

void HandState::SetPotAmount(int pot, double amount) {
  if (IsPotInUse(pot)) pots_[static_cast<std::size_t>(pot)].amount = amount;
}

void HandState::AddToPot(int pot, double amount) {
  if (IsPotInUse(pot)) pots_[static_cast<std::size_t>(pot)].amount += amount;
}

void HandState::SetPotEligible(int pot, int seat, bool eligible) {
  if (IsPotInUse(pot) && IsValidSeat(seat)) {
    pots_[static_cast<std::size_t>(pot)].eligible[static_cast<std::size_t>(seat)] = eligible;
  }
}

void HandState::SetPotWinner(int pot, int seat, bool winner) {
  if (IsPotInUse(pot) && IsValidSeat(seat)) {
    pots_[static_cast<std::size_t>(pot)].winner[static_cast<std::size_t>(seat)] = winner;
  }
}

void HandState::SetPotCount(int count) {
  if (count >= 0 && count <= kMaxPots) potCount_ = count;
}

void HandState::TakeRake() {
  for (int i = 0; i < potCount_; ++i) {
    Pot& pot = pots_[static_cast<std::size_t>(i)];
    const double cut = HouseCut(gameType_, pot.amount, pot.EligibleCount());
    if (cut <= pot.rake) continue;
    // pot.rake is the total taken so far, so it is added back before the new total comes off:
    // amount 100, rake 2 and cut 3 leave 99.
    pot.amount = pot.amount + pot.rake - cut;
    pot.rake = cut;
    if (gameType_ != GAME_FIXED_LIMIT && pot.amount < 0) pot.amount = 0;
  }
}

void HandState::SetBoardCard(int index, Card card) {
  if (index >= 0 && index < kBoardSize) board_[static_cast<std::size_t>(index)] = card;
}

Card HandState::GetDeckCard(int index) const {
  if (index < 0 || index >= kDeckSize) return kNoCard;
  return deck_[static_cast<std::size_t>(index)];
}

void HandState::SetDeckCard(int index, Card card) {
  if (index >= 0 && index < kDeckSize) deck_[static_cast<std::size_t>(index)] = card;
}

void HandState::SetDeckPosition(int position) {
  // kDeckSize itself is allowed and means that the deck is used up.
  if (position >= 0 && position <= kDeckSize) deckPosition_ = position;
}

Card HandState::DealCard() {
  if (deckPosition_ < 0 || deckPosition_ >= kDeckSize) return kNoCard;
  return deck_[static_cast<std::size_t>(deckPosition_++)];
}

void HandState::AddToAveragePot(double total) {
  // Weights the old average by its hands: 10 over 3 hands and a total of 30 give 60 / 4 = 15. With
  // no hands counted the result is the total itself.
  averagePot_ = (handsAveraged_ * averagePot_ + total) / (handsAveraged_ + 1);
  ++handsAveraged_;
}

double HandState::GetLeftBet(int seat) const {
  return IsValidSeat(seat) ? leftBets_[static_cast<std::size_t>(seat)] : 0;
}

void HandState::SetLeftBet(int seat, double amount) {
  if (IsValidSeat(seat)) leftBets_[static_cast<std::size_t>(seat)] = amount;
}

TextLog& HandState::CurrentHandLog() {
  if (!currentLog_) {
    DropOldestLogsAbove(kStoredHandLogs);
    // Logs are dropped from the front, so the newest stays at the back and ids keep rising.
    const int id = storedLogs_.empty() ? 0 : storedLogs_.back()->GetId() + 1;
    currentLog_ = std::make_unique<TextLog>(id, kHandLogWidth, kHandLogCap);
  }
  return *currentLog_;
}

// The deque keeps ownership; the pointer is good until that log is dropped.
const TextLog* HandState::GetStoredHandLog(int n) const {
  if (n < 0 || n >= GetStoredHandLogCount()) return nullptr;
  return storedLogs_[static_cast<std::size_t>(n)].get();
}

void HandState::DropOldestLogsAbove(int count) {
  while (storedLogs_.size() > static_cast<std::size_t>(count)) storedLogs_.pop_front();
}

}  // namespace engine
