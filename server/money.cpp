/*
 * Converts between whole cents and decimal text with integer arithmetic only, so no floating-point
 * error can enter an amount.
 */
#include "server/money.h"

#include <cctype>

namespace club {

std::string FormatCents(Cents amount) {
  const bool negative = amount < 0;
  // Negating in unsigned arithmetic gives even the lowest 64-bit value a magnitude. For -5 it is
  // 5, which comes out as "-0.05".
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
  std::string text = std::to_string(magnitude / 100);
  const unsigned cents = static_cast<unsigned>(magnitude % 100);
  text += '.';
  text += static_cast<char>('0' + cents / 10);
  text += static_cast<char>('0' + cents % 10);
  return negative ? "-" + text : text;
}

std::optional<Cents> ParseCents(std::string_view text) {
  std::size_t i = 0;
  Cents whole = 0;
  std::size_t wholeDigits = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    whole = whole * 10 + (text[i] - '0');
    // Checked after each digit, so a long run of digits is refused before it can overflow.
    if (whole > kMaxAmount) return std::nullopt;
    ++wholeDigits;
  }
  Cents fraction = 0;  // in thousandths, to round the third decimal
  std::size_t fractionDigits = 0;
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
      // Digits past the third are counted but do not change the value.
      if (fractionDigits < 3) fraction = fraction * 10 + (text[i] - '0');
      ++fractionDigits;
    }
  }
  if (i != text.size() || wholeDigits + fractionDigits == 0) return std::nullopt;
  for (std::size_t n = fractionDigits; n < 3; ++n) fraction *= 10;
  // "1.005" gives whole 1 and fraction 5, so 100 + (5 + 5) / 10 = 101 cents.
  const Cents cents = whole * 100 + (fraction + 5) / 10;
  if (cents > kMaxAmount) return std::nullopt;
  return cents;
}

}  // namespace club
