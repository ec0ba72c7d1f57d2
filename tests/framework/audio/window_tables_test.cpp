/*
 * Checks the integer window curves against fixed values, first for one length, then for each
 * length in the list. InitWindowTables asks a callback for the table of each length and fills it,
 * and an empty span makes it stop and fail.
 */
#include "framework/audio/window_tables.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using framework::FillWindowTable;
using framework::InitWindowTables;
using framework::kWindowHalfLengths;

TEST(WindowTables, TheCurveHasItsKnownValues) {
  std::vector<std::int32_t> table(32);
  FillWindowTable(table);
  EXPECT_EQ(table[0], 45390);
  EXPECT_EQ(table[16], 1539493983);
  EXPECT_EQ(table[29], 2147468811);  // the peak comes before the end
  EXPECT_EQ(table[31], 2144382490);
}

TEST(WindowTables, EveryLengthIsFilledAndStaysBelowTwoToThe31) {
  std::map<int, std::vector<std::int32_t>> tables;
  // The -1 marks entries that were never written. A value past the 32-bit range that wrapped to a
  // negative would fail the same check for a minimum above zero.
  for (int n : kWindowHalfLengths) tables[n].assign(static_cast<std::size_t>(n), -1);
  ASSERT_TRUE(InitWindowTables([&](int n) { return std::span<std::int32_t>(tables[n]); }));
  for (const auto& [n, table] : tables) {
    EXPECT_EQ(table.front(), 45390) << n;
    EXPECT_EQ(table[static_cast<std::size_t>(n / 2)], 1539493983) << n;
    EXPECT_GT(*std::min_element(table.begin(), table.end()), 0) << n;
  }
  // The largest value stays 4 below the 32-bit maximum of 2147483647.
  EXPECT_EQ(*std::max_element(tables[4096].begin(), tables[4096].end()), 2147483643);
}

TEST(WindowTables, AMissingTableStopsTheFilling) {
  std::vector<std::int32_t> small(32, -1), large(4096, -1);
  std::vector<int> asked;
  EXPECT_FALSE(InitWindowTables([&](int n) -> std::span<std::int32_t> {
    asked.push_back(n);
    if (n == 32) return small;
    if (n == 4096) return large;
    return {};
  }));
  // 64 gets an empty span, so no further length is asked for. The table for 32 stays filled and
  // the one for 4096 is untouched.
  EXPECT_EQ(asked, (std::vector<int>{32, 64}));
  EXPECT_EQ(small[0], 45390);
  EXPECT_EQ(large[0], -1);
}

}  // namespace
