#include "engine/pot.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Fixed limit: a cut by the size of the pot.
double FixedLimitCut(double amount) {
  if (amount > 60) return 3.0;
  if (amount > 50) return 2.5;
  if (amount > 40) return 2.0;
  if (amount > 30) return 1.5;
  if (amount > 20) return 1.0;
  return 0;
}

// No limit and pot limit: five percent of the whole units, capped by how many share the
// pot, and never less than a dime once anything is due.
double PercentCut(double amount, int eligibleCount) {
  if (amount < 1.0) return 0;
  double cap = 0;
  if (eligibleCount >= 6) {
    cap = 3;
  } else if (eligibleCount >= 4) {
    cap = 2;
  } else if (eligibleCount >= 2) {
    cap = 1;
  }
  double cut = std::min(std::floor(amount) * 0.05, cap);
  if (cut > 0 && cut < 0.1) cut = 0.1;
  return cut;
}

}  // namespace

double HouseCut(int gameType, double amount, int eligibleCount) {
  if (gameType == GAME_FIXED_LIMIT) return FixedLimitCut(amount);
  return PercentCut(amount, eligibleCount);
}

}  // namespace engine
