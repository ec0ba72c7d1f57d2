// Pots, showdown and payout.
#include <array>
#include <limits>

#include "engine/game_table.h"
#include "engine/hand_evaluator.h"
#include "engine/history_text.h"

namespace engine {
namespace {

constexpr unsigned kPayoutLineColour = 0;
constexpr unsigned kCongratulationColour = 240;
constexpr double kNotFolded = 100.0;

}  // namespace

// Slices with the same set of eligible seats belong to one pot, so bets from a later street join
// the pot already there instead of opening a side pot for each street.
void GameTable::AddSlice(const Pot& slice, double amount) {
  for (int i = 0; i < hand_->GetPotCount(); ++i) {
    if (hand_->GetPot(i).eligible == slice.eligible) {
      hand_->AddToPot(i, amount);
      return;
    }
  }
  Pot pot = slice;
  pot.amount = amount;
  const int before = hand_->GetPotCount();
  // Eight seats never make more than eight levels; should they, the last pot takes the rest.
  if (hand_->AddPot(pot) == before) hand_->AddToPot(before - 1, amount);
}

// Peels the round bets off in layers, each as high as the smallest bet left. Bets of 10, 25 and
// 25, with the 10 all in, give a layer of 3 x 10 = 30 for all three seats and one of 2 x 15 = 30
// for the two larger bets.
void GameTable::CollectBets() {
  for (;;) {
    double level = std::numeric_limits<double>::infinity();
    for (int seat = 0; seat < kSeatCount; ++seat) {
      if (!SeatHasStatus(seat, HasPlayedHand)) continue;
      const double bet = GetPlayer(seat)->GetRoundBet();
      if (bet > 0 && bet < level) level = bet;
    }
    // No bet above zero is left. Each pass brings at least the smallest bet to zero, so the loop
    // ends after at most eight layers.
    if (level == std::numeric_limits<double>::infinity()) break;

    Pot slice;
    double amount = 0;
    for (int seat = 0; seat < kSeatCount; ++seat) {
      if (!SeatHasStatus(seat, HasPlayedHand)) continue;
      Player& player = *GetPlayer(seat);
      if (player.GetRoundBet() <= 0) continue;
      amount += level;
      player.SetRoundBet(player.GetRoundBet() - level);
      // A folded player's chips go into the slice, but the seat cannot win it.
      slice.eligible[static_cast<std::size_t>(seat)] = IsContending(player.GetStatus());
    }
    AddSlice(slice, amount);
  }
  hand_->TakeRake();
}

HandResult GameTable::EvaluateShowdownHand(Player& player) const {
  const auto& board = hand_->BoardCards();
  const HandResult best = BestOfSeven(
      {player.GetCard1(), player.GetCard2(), board[0], board[1], board[2], board[3], board[4]});
  // Kept in the player because PayoutLine later names the winning hand from these two values.
  player.SetHandCategory(best.Category());
  player.SetHighCard(best.Kicker(0));
  return best;
}

void GameTable::Showdown() {
  // Marks the evaluated seats, so that a player who contends for several pots still gets a single
  // not-folded entry in the statistics.
  std::array<bool, kSeatCount> examined{};
  for (int i = 0; i < hand_->GetPotCount(); ++i) {
    hand_->ClearPotWinners(i);
    const Pot pot = hand_->GetPot(i);
    // A pot with one eligible seat goes to it without comparing hands, so this case needs no
    // complete board and does not mark the seat as examined.
    if (pot.EligibleCount() == 1) {
      for (int seat = 0; seat < kSeatCount; ++seat) {
        if (pot.eligible[static_cast<std::size_t>(seat)]) hand_->SetPotWinner(i, seat, true);
      }
      continue;
    }
    const auto contends = [&](int seat) {
      return pot.eligible[static_cast<std::size_t>(seat)] && SeatHasStatus(seat, IsContending);
    };
    const auto evaluate = [&](int seat) {
      examined[static_cast<std::size_t>(seat)] = true;
      return EvaluateShowdownHand(*GetPlayer(seat));
    };

    // The walk starts after the dealer.
    int first = -1;
    int seat = IsValidSeat(hand_->GetDealerSeat()) ? hand_->GetDealerSeat() : kSeatCount - 1;
    for (int step = 0; step < kSeatCount && first < 0; ++step) {
      seat = SeatAfter(seat);
      if (contends(seat)) first = seat;
    }
    if (first < 0) continue;
    hand_->SetPotWinner(i, first, true);
    HandResult best = evaluate(first);
    // The first contender comes round again last and compares equal to itself.
    seat = first;
    for (int step = 0; step < kSeatCount; ++step) {
      seat = SeatAfter(seat);
      if (!contends(seat)) continue;
      const HandResult hand = evaluate(seat);
      // An equal hand joins the winners, while a better one clears them and becomes the hand to
      // beat: a pair, an equal pair and then a flush leave the flush as sole winner.
      switch (CompareHands(best, hand)) {
        case HAND_EQUAL:
          hand_->SetPotWinner(i, seat, true);
          break;
        case HAND_SECOND_BETTER:
          hand_->ClearPotWinners(i);
          hand_->SetPotWinner(i, seat, true);
          best = hand;
          break;
        default:
          hand_->SetPotWinner(i, seat, false);
          break;
      }
    }
  }
  for (int seat = 0; seat < kSeatCount; ++seat) {
    if (!examined[static_cast<std::size_t>(seat)]) continue;
    hooks_->UpdateStatistics(GetPlayer(seat)->GetStatsIndex(), 0, 0, 0, 0, 0, 0, 0, 0,
                             kNotFolded);
  }
}

std::u16string GameTable::PayoutLine(int pot, const Player& winner, double share) const {
  if (wonWithoutShowdown_) return HistoryLineFromTable(kTextWon, winner.GetShortName(), share);
  const std::u16string_view handName = HandName(winner.GetHandCategory(), winner.GetHighCard());
  // Pot 0 is the main pot; any other index is passed to the text as the side pot's number.
  if (pot == 0) {
    return HistoryLineFromTable(kTextWonMainPot, winner.GetShortName(), share, handName);
  }
  return HistoryLineFromTable(kTextWonSidePot, winner.GetShortName(), share, pot, handName);
}

void GameTable::DistributePots() {
  const bool dealerInfo = hooks_->IsDealerInfoOn();
  double handTotal = 0;
  double myTotal = 0;
  bool handWonCounted = false;
  for (int i = 0; i < hand_->GetPotCount(); ++i) {
    const Pot pot = hand_->GetPot(i);
    handTotal += pot.amount;
    const int winners = pot.WinnerCount();
    // Also keeps the division below from running with zero winners.
    if (winners == 0) continue;
    // An equal split with fractions kept: 25 between two winners pays 12.5 each.
    const double share = pot.amount / winners;
    for (int seat = 0; seat < kSeatCount; ++seat) {
      Player* player = GetPlayer(seat);
      if (!pot.winner[static_cast<std::size_t>(seat)] || !player) continue;
      player->SetChips(player->GetChips() + share);
      if (!handWonCounted) {
        hooks_->UpdateStatistics(player->GetStatsIndex(), 0, 0, 1, 0, 0, 0, 0, 0, 0);
        handWonCounted = true;
      }
      const std::u16string line = PayoutLine(i, *player, share);
      AddHistoryLine(line);
      // Summed over the pots, so that a user who wins several gets one congratulation and one
      // sound for the whole hand.
      if (seat == mySeat_) myTotal += share;
      if (dealerInfo) hooks_->AddTableChatLine(line, kPayoutLineColour, false);
    }
  }
  // Waits until the loop is done, since the loop reads each pot's amount and winners from the hand
  // state.
  hand_->ClearPots();
  if (myTotal != 0) {
    if (dealerInfo) {
      hooks_->AddTableChatLine(HistoryLineFromTable(kTextCongratulations, myTotal),
                               kCongratulationColour, false);
    }
    hooks_->PlayEffect(SFX_POT_WON);
    hooks_->PlayWinnerEffect();
  }
  hand_->AddToAveragePot(handTotal);
}

}  // namespace engine
