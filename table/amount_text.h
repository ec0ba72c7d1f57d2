#pragma once
// Money as the table shows it: "$%.2f", with seat amounts cut to whole cents.
#include <cstdint>
#include <string>

namespace table {

// A seat's chips, stack or bet: cut (not rounded) to whole cents, never "-$0.00"-like output.
std::u16string SeatAmountText(double amount);

// A pot or a departed player's bet: plain "$%.2f".
std::u16string PlainAmountText(double amount);

// Whole cents of an amount, cut; an amount stored a hair below its cents (0.57) keeps them.
std::int32_t WholeCents(double amount);

}  // namespace table
