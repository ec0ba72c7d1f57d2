#pragma once
// Money as the table shows it: "$%.2f", with seat amounts cut to whole cents by the one
// whole-cents rule of the sliders (engine::WholeCents).
#include <cstdint>
#include <string>

namespace table {

// A seat's chips, stack or bet: cut (not rounded) to whole cents, never "-$0.00"-like output.
std::u16string SeatAmountText(double amount);

// Whole cents as "$12.34"; below zero shows $0.00.
std::u16string CentsAmountText(std::int64_t cents);

// A pot or a departed player's bet: plain "$%.2f".
std::u16string PlainAmountText(double amount);

}  // namespace table
