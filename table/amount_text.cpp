#include "table/amount_text.h"

#include "platform/format.h"

namespace table {

namespace {
// Just under half a cent: "%.2f" then rounds to the cent below.
constexpr double kHalfCentBelow = 0.0049999999;
}  // namespace

std::u16string SeatAmountText(double amount) {
  double shown = amount - kHalfCentBelow;
  // Below one cent would print as "$-0.00"; zero is what the player holds.
  if (shown < 0.0) shown = 0.0;
  return PlainAmountText(shown);
}

std::u16string PlainAmountText(double amount) { return platform::Format(u"$%.2f", amount); }

std::int32_t WholeCents(double amount) {
  constexpr double kCentTolerance = 1e-6;
  return static_cast<std::int32_t>(amount * 100.0 + kCentTolerance);
}

}  // namespace table
