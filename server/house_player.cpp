#include "server/house_player.h"

#include <sodium.h>

#include <cmath>

#include "engine/bot_player.h"
#include "engine/hand_state.h"
#include "platform/random.h"

namespace club {
namespace {

double ToUnits(Cents amount) { return static_cast<double>(amount) / 100.0; }

// What the engine's computer player wants to put in now, in cents.
Cents Wish(const Stakes& stakes, const HouseView& view) {
  engine::HandState hand(stakes.gameType);
  for (int i = 0; i < 5; ++i) hand.SetBoardCard(i, view.board[static_cast<std::size_t>(i)]);
  engine::BotPlayer bot(view.botType);
  bot.SetCard1(view.card1);
  bot.SetCard2(view.card2);
  bot.SetChips(ToUnits(view.spot.stack));
  bot.SetRoundBet(ToUnits(view.roundBet));
  bot.SetHandBet(ToUnits(view.handBet));
  // The engine's generator is seeded from the clock; the house's players draw from the
  // system's generator instead, so their play cannot be foreseen.
  platform::SeedRand(randombytes_random());
  return std::llround(bot.DecideBet(view.spot.street, ToUnits(view.spot.toCall), hand) * 100.0);
}

}  // namespace

HouseMove DecideHouseMove(const Stakes& stakes, const HouseView& view) {
  const BettingSpot& spot = view.spot;
  const Cents wish = Wish(stakes, view);
  if (wish == 0 && spot.toCall != 0) return {HouseMove::Fold, 0};
  const RaiseRange range = RaiseRangeFor(stakes, spot);
  const Cents wanted = wish - spot.toCall;
  if (!range.allowed || wanted <= 0 || wanted < range.min) return {HouseMove::CheckOrCall, 0};
  return {HouseMove::Raise, std::min(wanted, range.max)};
}

HousePersona HousePersonaFor(int n) {
  static constexpr HousePersona kPersonas[] = {
      {"Ada", engine::BOT_NORMAL},      {"Bruno", engine::BOT_AGGRESSIVE},
      {"Cleo", engine::BOT_PASSIVE},    {"Dario", engine::BOT_NORMAL},
      {"Edda", engine::BOT_AGGRESSIVE}, {"Felix", engine::BOT_PASSIVE},
      {"Greta", engine::BOT_NORMAL},    {"Hugo", engine::BOT_AGGRESSIVE},
  };
  constexpr int count = static_cast<int>(sizeof kPersonas / sizeof kPersonas[0]);
  return kPersonas[((n % count) + count) % count];
}

}  // namespace club
