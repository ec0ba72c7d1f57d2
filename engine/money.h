#pragma once
// Money is held in doubles of currency units. Wherever an amount becomes a whole number of
// cents (a slider's range, the amount a seat shows) it goes through the one rule here, with its
// range checked, so that no amount, however large or damaged, overflows a count.
#include <cstdint>

namespace engine {

// The most one amount may hold where it enters the game (a stored chip count, a loaded
// position): its cents still fit the 32-bit counts of the sliders.
inline constexpr double kMaxAmount = 21'474'836.47;

// Finite, not negative and at most kMaxAmount.
bool IsAcceptedAmount(double amount);

// Whole cents of an amount, cut (not rounded), so that a tenth of a cent never shows as a
// cent more; an amount stored a hair below its cents (0.57 is 56.99999... cents) keeps them.
// Beyond the cents a double holds exactly (2^53) it saturates; NaN gives 0.
std::int64_t WholeCents(double amount);

// The same, saturated to the 32-bit counts of a slider.
std::int32_t SliderCents(double amount);

}  // namespace engine
