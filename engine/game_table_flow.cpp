// Hand flow: start, blinds, dealing, turn order and the end of betting.
#include <algorithm>

#include "engine/game_table.h"
#include "engine/history_text.h"
#include "platform/clock.h"

namespace engine {
namespace {

std::u16string_view StakeLabel(int gameType) {
  switch (gameType) {
    case GAME_FIXED_LIMIT: return u"5/10";
    case GAME_NO_LIMIT: return u"NL/25";
    case GAME_POT_LIMIT: return u"PL/25";
    default: return u"";
  }
}

std::u16string HandStartTime() {
  const platform::SystemTime now = platform::GetLocalTime();
  return platform::Format(u"%.2d\\%.2d\\%.2d %.2d:%.2d", now.day, now.month, now.year,
                          now.hour, now.minute);
}

// Adds a pending buy-in to the stack, never above the table's maximum.
void TakePendingBuyIn(Player& player, double maxBuyIn) {
  double buyIn = player.GetPendingBuyIn();
  if (buyIn != 0 && player.GetChips() < maxBuyIn) {
    // Only the room up to the maximum is filled: with 80 chips, a maximum of 100 and 50 pending,
    // 20 moves over from the available money.
    buyIn = std::min(buyIn, maxBuyIn - player.GetChips());
    player.SetChips(player.GetChips() + buyIn);
    player.SetAvailable(player.GetAvailable() - buyIn);
  }
  // Cleared even when nothing or only part was taken, so a request counts for one hand start and
  // the remainder is dropped.
  player.SetPendingBuyIn(0);
}

}  // namespace

void GameTable::StartHand() {
  for (int seat = 0; seat < kSeatCount; ++seat) {
    Player* player = GetPlayer(seat);
    if (!player) continue;
    // Offline, the hand is counted for each seated player; online it is counted for the user
    // alone, after the loop, and the buy-in and refill are skipped.
    if (!online_) {
      hooks_->UpdateStatistics(player->GetStatsIndex(), 0, 1, 0, 0, 0, 0, 0, 0, 0);
      TakePendingBuyIn(*player, hand_->GetMaxBuyIn());
      // Comes after the pending buy-in, so a computer player who has just bought in keeps that
      // stack and only one still at zero gets its starting chips.
      if (player->GetKind() == KIND_COMPUTER && player->GetChips() == 0) {
        player->SetChips(player->GetStartingChips());
      }
    }
    player->ResetForNewHand();
  }
  if (online_ && GetMyPlayer()) {
    hooks_->UpdateStatistics(GetMyPlayer()->GetStatsIndex(), 0, 1, 0, 0, 0, 0, 0, 0, 0);
  }
  hand_->ResetForNewHand();
  state_ = TABLE_IN_HAND;
  AddHistoryLine(HistoryLineFromTable(kTextHandHeader, StakeLabel(hand_->GetGameType()),
                                      HandStartTime()));
  if (online_) AddHistoryLine(HistoryLineFromTable(kTextTableId, hand_->GetTableId()));
}

void GameTable::PostBlind(int seat, double blind, int textId) {
  Player& player = *GetPlayer(seat);
  // A short stack posts what it has: 6 chips against a blind of 10 post 6, leave 0 and put the
  // player all in.
  const double posted = std::min(blind, player.GetChips());
  player.SetRoundBet(posted);
  player.SetChips(player.GetChips() - posted);
  if (player.GetChips() == 0) player.SetStatus(PLAYER_ALL_IN);
  AddHistoryLine(HistoryLineFromTable(textId, player.GetShortName(), posted));
}

bool GameTable::PostBlinds() {
  const int smallBlindSeat = FindSeatAfter(hand_->GetDealerSeat(), CanAct);
  if (smallBlindSeat < 0) return false;
  // Found before the small blind posts, so that a small blind who goes all in posting is not
  // found again; a walk that comes back to the small blind finds nobody else.
  int bigBlindSeat = FindSeatAfter(smallBlindSeat, CanAct);
  if (bigBlindSeat == smallBlindSeat) bigBlindSeat = -1;

  PostBlind(smallBlindSeat, hand_->GetSmallBlind(), kTextSmallBlind);
  hand_->SetBigBlindSeat(bigBlindSeat);
  // With nobody to post the big blind, the small blind stays posted and its amount becomes the
  // current bet.
  if (bigBlindSeat < 0) {
    hand_->SetCurrentBet(GetPlayer(smallBlindSeat)->GetRoundBet());
    return false;
  }
  PostBlind(bigBlindSeat, hand_->GetBigBlind(), kTextBigBlind);
  // The full big blind is the bet to match, even when its poster was too short to pay it all.
  hand_->SetCurrentBet(hand_->GetBigBlind());
  return true;
}

void GameTable::DealHoleCards() {
  // Players all in from a blind are in the hand too and need cards for the showdown.
  for (int seat = 0; seat < kSeatCount; ++seat) {
    if (!SeatHasStatus(seat, IsContending)) continue;
    Player& player = *GetPlayer(seat);
    player.SetCard1(hand_->DealCard());
    player.SetCard2(hand_->DealCard());
  }
}

void GameTable::DealBoardCards(int first, int count) {
  for (int index = first; index < first + count; ++index) {
    hand_->SetBoardCard(index, hand_->DealCard());
    hooks_->PlayBoardCardEffect(index);
  }
}

void GameTable::DealBoard() {
  const auto& board = hand_->BoardCards();
  const auto value = [&](std::size_t index) { return CardValueText(board[index].value); };
  const auto suit = [&](std::size_t index) { return CardSuitText(board[index].suit); };
  // The street is the one just finished: PREFLOP deals the flop into places 0 to 2, FLOP the turn
  // into place 3 and TURN the river into place 4. Each history line is built after the dealing
  // because it reads those places.
  switch (hand_->GetStreet()) {
    case STREET_DEAL:
      DealHoleCards();
      break;
    case STREET_PREFLOP:
      DealBoardCards(0, 3);
      AddHistoryLine(HistoryLine(kDealingFlopFormat, value(0), suit(0), value(1), suit(1),
                                 value(2), suit(2)));
      break;
    case STREET_FLOP:
      DealBoardCards(3, 1);
      AddHistoryLine(HistoryLine(kDealingTurnFormat, value(3), suit(3)));
      break;
    case STREET_TURN:
      DealBoardCards(4, 1);
      AddHistoryLine(HistoryLine(kDealingRiverFormat, value(4), suit(4)));
      break;
    default:
      break;
  }
}

int GameTable::NextPlayer() {
  const int previous = hand_->GetSeatToAct();
  // The search reaches the previous seat last, so a sole active player gets the turn again.
  const int next = FindSeatAfter(previous, CanAct);
  if (IsValidSeat(previous)) hooks_->RepaintSeat(previous);
  if (IsValidSeat(hand_->GetDealerSeat())) {
    hooks_->ShowDealerButton(hand_->GetDealerSeat(), true, true);
  }
  if (next < 0) return -1;
  hand_->SetSeatToAct(next);
  hooks_->ShowTurnMarker(next, true);
  return next;
}

int GameTable::AdvanceDealer() {
  const int previous = hand_->GetDealerSeat();
  // Folded and all-in players still qualify here, unlike in NextPlayer; empty, out and waiting
  // seats are passed over.
  const int next =
      FindSeatAfter(previous, TakesPartInHand);
  if (next < 0) return -1;
  if (IsValidSeat(previous)) hooks_->RepaintSeat(previous);
  hand_->SetDealerSeat(next);
  hooks_->ShowDealerButton(next, true, true);
  return next;
}

bool GameTable::IsBettingRoundComplete() const {
  const int actor = hand_->GetSeatToAct();
  const int dealer = hand_->GetDealerSeat();
  if (hand_->GetCurrentBet() == 0) {
    // Open while someone between the actor and the dealer (the last to speak) has not acted.
    int seat = actor;
    // With the dealer at 2 and seat 0 having checked, seats 1 and 2 are tested, and an active
    // player in either keeps the round open. When the dealer has just acted, the loop does not run
    // and the round is complete.
    for (int step = 0; step < kSeatCount && seat != dealer; ++step) {
      seat = IsValidSeat(seat) ? SeatAfter(seat) : 0;
      if (SeatHasStatus(seat, CanAct)) return false;
    }
    return true;
  }
  // Folded and all-in players need not match the bet; one active player whose bet differs from it
  // keeps the round open.
  for (int seat = 0; seat < kSeatCount; ++seat) {
    if (SeatHasStatus(seat, CanAct) &&
        GetPlayer(seat)->GetRoundBet() != hand_->GetCurrentBet()) {
      return false;
    }
  }
  if (hand_->GetStreet() == STREET_PREFLOP && hand_->GetCurrentBet() == hand_->GetBigBlind()) {
    // The big blind may still raise an unraised pot, but only when it can act at all.
    const int next = FindSeatAfter(actor, IsContending);
    const int bigBlind = hand_->GetBigBlindSeat();
    // With the big blind at seat 2, a call from seat 1 leaves the round open. Once seat 2 has
    // acted, the search meets another contender first, if there is one, and the round closes.
    if (next >= 0 && next == bigBlind && SeatHasStatus(bigBlind, CanAct)) return false;
  }
  return true;
}

bool GameTable::IsHandComplete() const {
  return hand_->GetStreet() == STREET_RIVER && IsBettingRoundComplete();
}

int GameTable::GetLastPlayerStanding() const {
  int found = -1;
  for (int seat = 0; seat < kSeatCount; ++seat) {
    if (!SeatHasStatus(seat, IsContending)) continue;
    if (found >= 0) return -1;
    found = seat;
  }
  return found;
}

bool GameTable::IsAllInRunout() const {
  // An active player may still owe a call to an all-in bet, so the round must be complete first.
  // After that, fewer than two active players means nobody is left to bet against.
  return IsBettingRoundComplete() && CountSeatsWithStatus(CanAct) < 2;
}

}  // namespace engine
