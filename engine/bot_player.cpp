/*
 * Turns a computer player's cards and stake into the amount it puts in. DecideBet first runs the
 * steps that refresh its decision fields, then blends those fields into one willingness score, so
 * the steps must come first. One random draw against that score settles whether to stay in, a
 * second whether to raise.
 */
#include "engine/bot_player.h"

#include <algorithm>

#include "engine/bot_hand_rank.h"
#include "platform/random.h"

namespace engine {
namespace {

constexpr int kRankScale = 200;
constexpr int kStrongest = 100;

// At most 100, so no draw beats a score of 100.
int RandomPercent() { return platform::Rand() % 101; }

}  // namespace

BotPlayer::BotPlayer(int botType) {
  SetKind(KIND_COMPUTER);
  SetBotType(botType);
}

// With 30 in and 10 to call, 30 of 40 gives 75.
void BotPlayer::ComputePotCommitment(double toCall) {
  const double committed = GetHandBet() + GetRoundBet();
  const double afterCall = committed + toCall;
  // Nothing in and nothing to call: nothing committed.
  commitment_ = afterCall > 0 ? static_cast<std::int32_t>(100.0 * committed / afterCall) : 0;
}

void BotPlayer::SetAggressiveness() {
  switch (GetBotType()) {
    case BOT_PASSIVE: aggressiveness_ = 5; break;
    case BOT_NORMAL: aggressiveness_ = 15; break;
    case BOT_AGGRESSIVE: aggressiveness_ = 25; break;
    // Keeps the earlier value, 0 on a new player.
    default: break;
  }
}

void BotPlayer::HandStrength(int street, const std::array<Card, 5>& board) {
  int rank = 0;
  switch (street) {
    case STREET_PREFLOP: rank = RankPreflopHand(); break;
    case STREET_FLOP: rank = RankFlopHand(board); break;
    case STREET_TURN: rank = RankTurnHand(board); break;
    case STREET_RIVER: rank = RankRiverHand(board); break;
    default: break;
  }
  // Rank 100 gives 50; the turn's 777 gives -288, which loses every willingness draw.
  strength_ = (kRankScale - rank) * 100 / kRankScale;
}

int BotPlayer::RankPreflopHand() const { return RankPreflop(GetCard1(), GetCard2()); }

int BotPlayer::RankFlopHand(const std::array<Card, 5>& board) const {
  return RankFlop(GetCard1(), GetCard2(), board);
}

int BotPlayer::RankTurnHand(const std::array<Card, 5>& board) const {
  return RankTurn(GetCard1(), GetCard2(), board);
}

int BotPlayer::RankRiverHand(const std::array<Card, 5>& board) const {
  return RankRiver(GetCard1(), GetCard2(), board);
}

double BotPlayer::DecideBet(int street, double toCall, const HandState& hand) {
  ComputePotCommitment(toCall);
  SetAggressiveness();
  ClearPenalty();
  HandStrength(street, hand.BoardCards());

  // Strength 50, aggressiveness 15 and no commitment give 1270 * 5 / 100 = 63.
  const int willingness = std::min(
      ((strength_ + aggressiveness_) * 18 - penalty_ + commitment_ + 100) * 5 / 100, 100);
  if (RandomPercent() > willingness) {
    // The best hands never give up; the rest fold to a bet and check otherwise.
    if (strength_ == kStrongest) return toCall;
    return toCall != 0 ? 0 : toCall;
  }
  // Willingness 63 gives 19; the cap of 100 gives 75.
  const int raiseUrge = (willingness - 50) * 3 / 2;
  if (RandomPercent() > raiseUrge) return toCall;
  const double base = toCall != 0 ? toCall : hand.GetBigBlind();
  // Integer division gives whole multiples: 1 up to an urge of 50 (just a call when facing a bet),
  // 2 from 51, 3 from 68.
  return (raiseUrge / (101 - raiseUrge) + 1) * base;
}

}  // namespace engine
