/*
 * Works out slider limits and starting amounts for buying in and for filling the bank, and moves
 * standalone chips. The range functions depend only on their arguments, so callers compute them
 * afresh whenever the money changes.
 */
#include "table/buy_in_limits.h"

#include <algorithm>

#include "engine/player.h"
#include "engine/money.h"

namespace table {

BuyInRange ComputeBuyInRange(double bank, double chipsInPlay, double minBuyIn, double maxBuyIn) {
  BuyInRange range;
  range.enabled = bank >= minBuyIn;
  range.ceiling = range.enabled ? std::min(maxBuyIn, bank) : maxBuyIn;
  // With a maximum of 400, a bank of 500 and 300 in play, the ceiling drops from 400 to 100.
  if (chipsInPlay + range.ceiling > maxBuyIn) range.ceiling = maxBuyIn - chipsInPlay;
  range.minCents = engine::SliderCents(minBuyIn);
  range.maxCents = engine::SliderCents(range.ceiling);
  return range;
}

double ComputeBuyInStart(const BuyInRange& range, double minBuyIn, double defaultAmount,
                         bool untouched) {
  // An untouched slider always aims at the default, so a small bank starts on all of it.
  if (untouched) defaultAmount = kDefaultBuyIn;
  if (defaultAmount > range.ceiling) return range.ceiling;
  if (defaultAmount < minBuyIn) return minBuyIn;
  return defaultAmount;
}

DepositRange ComputeDepositRange(double bank) {
  DepositRange range;
  if (bank >= kCashierBankCeiling) return range;
  range.open = true;
  range.room = kCashierBankCeiling - bank;
  range.maxCents = engine::SliderCents(range.room);
  // The deposit starts at 100 or at whatever room is left: a bank of 4950 gives 50.
  range.valueCents = engine::SliderCents(std::min(range.room, 100.0));
  return range;
}

void ApplyStandaloneBuyIn(engine::Player& player, double amount, bool handRunning) {
  // Bank and chips stay untouched during a hand; only the pending amount is recorded.
  if (handRunning) {
    player.SetPendingBuyIn(amount);
    return;
  }
  player.SetAvailable(player.GetAvailable() - amount);
  player.SetChips(player.GetChips() + amount);
}

}  // namespace table
