#pragma once
// The club's three kinds of table and their stakes, exactly as the game assumes them: fixed
// limit "5/10" with blinds 2.50 and 5.00 and bets of 5.00 and 10.00, no limit and pot limit
// with blinds 0.10 and 0.25; at most 500 or 2000 at the table.
#include "engine/engine_codes.h"
#include "server/money.h"

namespace club {

struct Stakes {
  int gameType = engine::GAME_NO_LIMIT;
  Cents smallBlind = 0;
  Cents bigBlind = 0;
  Cents maxAtTable = 0;
};

constexpr bool IsGameType(int type) {
  return type == engine::GAME_FIXED_LIMIT || type == engine::GAME_NO_LIMIT ||
         type == engine::GAME_POT_LIMIT;
}

constexpr Stakes StakesFor(int gameType) {
  if (gameType == engine::GAME_FIXED_LIMIT) return {gameType, 250, 500, 50'000};
  return {gameType, 10, 25, 200'000};
}

// The fixed-limit bet of a street: 5.00 before the turn, 10.00 from the turn on.
constexpr Cents FixedLimitBet(int street) { return street >= engine::STREET_TURN ? 1000 : 500; }

// Bets and raises one player may make in one betting round of a fixed-limit game.
constexpr int kFixedLimitRaises = 4;

// The cashier fills a bank up to this much.
constexpr Cents kBankCeiling = 500'000;

}  // namespace club
