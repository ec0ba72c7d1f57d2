#pragma once
// Money at the club: whole cents in 64 bits, so that chips moved between banks, tables and
// the house add up exactly. Amounts travel as decimal text: "%.2f" for bets, "%.10f" for
// buy-ins and deposits.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace club {

using Cents = std::int64_t;

// Larger amounts than this are never valid at the club (ten million units).
constexpr Cents kMaxAmount = 1'000'000'000;

// "12.34", "-0.05".
std::string FormatCents(Cents amount);

// Decimal text ("200", "200.5", "200.0000000000") read to the nearest cent. Nothing for
// text that is not a plain decimal number, or is negative or above kMaxAmount.
std::optional<Cents> ParseCents(std::string_view text);

}  // namespace club
