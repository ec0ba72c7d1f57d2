/*
 * Computes one fixed-point curve at several lengths and writes it into tables that a callback
 * supplies. Tables filled before a failing length keep their new values.
 */
#include "framework/audio/window_tables.h"

#include <cmath>

namespace framework {

void FillWindowTable(std::span<std::int32_t> table) {
  const double n = static_cast<double>(table.size());
  const double c = 1.0 / 283.0;
  for (std::size_t i = 0; i < table.size(); ++i) {
    // Scales the index so that each length samples the same curve: entry 16 of 32 and entry 2048
    // of 4096 both give 128.
    const double x = (static_cast<double>(i) * 256.0) / n;
    const double s = std::sin((285.0 - x) * c);
    const double r = std::sin(std::pow(s, 2) * 4.6 - 1.725);
    // The curve stays below 2^31: its largest value is 2,147,483,643.
    table[i] = static_cast<std::int32_t>(std::trunc((2.0 - (r + 1.0)) * 1073741824.0));
  }
}

bool InitWindowTables(const std::function<std::span<std::int32_t>(int halfLength)>& tableFor) {
  for (int n : kWindowHalfLengths) {
    const std::span<std::int32_t> table = tableFor(n);
    // A larger table is accepted, but only its first n entries are written.
    if (table.size() < static_cast<std::size_t>(n)) return false;
    FillWindowTable(table.first(static_cast<std::size_t>(n)));
  }
  return true;
}

}  // namespace framework
