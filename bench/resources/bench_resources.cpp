// Loads the seven picture banks from the linked resources (inflating and expanding every
// block), as start-up does, and prints the time of the fastest of a few rounds.
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "graphics/skin_bank.h"

namespace {

constexpr int kBanks[] = {101, 102, 105, 106, 131, 134, 141};
constexpr int kRounds = 20;

// Milliseconds for one load of all banks; negative when a bank is missing.
double LoadAllBanks() {
  const auto start = std::chrono::steady_clock::now();
  SkinBank banks[std::size(kBanks)];
  for (std::size_t i = 0; i < std::size(kBanks); ++i) {
    if (!banks[i].LoadSkinBank(kBanks[i])) return -1;
  }
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(end - start).count();
}

}  // namespace

int main() {
  double best = 1e9;
  for (int round = 0; round < kRounds; ++round) {
    const double ms = LoadAllBanks();
    if (ms < 0) {
      std::fprintf(stderr, "bench_resources: a picture bank is missing\n");
      return 1;
    }
    best = std::min(best, ms);
  }
  std::printf("banks: %.2f ms\n", best);
  return 0;
}
