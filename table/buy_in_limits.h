#pragma once
// The amounts the buy-in and cashier sliders offer, worked out from the table's limits and the
// user's money, and the standalone moves of chips between the bank and the table.
#include <cstdint>

namespace engine {
class Player;
}

namespace table {

// The bank the cashier fills up to, and the least it deposits.
constexpr double kCashierBankCeiling = 5000.0;
constexpr double kCashierMinimumDeposit = 0.1;
// The buy-in the slider starts on while the user has not moved it.
constexpr double kDefaultBuyIn = 200.0;

struct BuyInRange {
  double ceiling = 0.0;  // most that can be bought now
  bool enabled = false;  // false when the bank cannot pay the minimum
  std::int32_t minCents = 0;
  std::int32_t maxCents = 0;
};

// The slider's range for a buy-in of at least minBuyIn, keeping chips in play within maxBuyIn.
BuyInRange ComputeBuyInRange(double bank, double chipsInPlay, double minBuyIn, double maxBuyIn);

// The starting amount: the default while the slider is untouched, else the last amount,
// limited to the range.
double ComputeBuyInStart(const BuyInRange& range, double minBuyIn, double defaultAmount,
                         bool untouched);

struct DepositRange {
  bool open = false;  // false once the bank is full
  double room = 0.0;
  std::int32_t maxCents = 0;
  std::int32_t valueCents = 0;
};

DepositRange ComputeDepositRange(double bank);

// A buy-in while a hand runs waits for the next hand; otherwise it moves at once.
void ApplyStandaloneBuyIn(engine::Player& player, double amount, bool handRunning);

}  // namespace table
