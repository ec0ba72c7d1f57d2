#include "engine/money.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Far below the tenth of a cent that computer players' stacks can hold, far above the rounding
// of a double at any amount the game keeps.
constexpr double kCentTolerance = 1e-4;
constexpr double kMostExactCents = 9007199254740992.0;  // 2^53

}  // namespace

bool IsAcceptedAmount(double amount) {
  return std::isfinite(amount) && amount >= 0 && amount <= kMaxAmount;
}

std::int64_t WholeCents(double amount) {
  if (std::isnan(amount)) return 0;
  const double cents = std::trunc(amount * 100.0 + (amount >= 0 ? kCentTolerance : -kCentTolerance));
  return static_cast<std::int64_t>(std::clamp(cents, -kMostExactCents, kMostExactCents));
}

std::int32_t SliderCents(double amount) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(WholeCents(amount), std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max()));
}

}  // namespace engine
