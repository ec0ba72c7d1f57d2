#pragma once
// One pot of a hand: what remains for its winners, the house cut taken from it, and who may
// win it.
#include <array>
#include <cstdint>

#include "engine/engine_codes.h"

namespace engine {

struct Pot {
  double amount = 0;
  double rake = 0;
  std::array<std::uint8_t, kSeatCount> eligible{};
  std::array<std::uint8_t, kSeatCount> winner{};

  int EligibleCount() const;
  int WinnerCount() const;
};

inline int Pot::EligibleCount() const {
  int n = 0;
  for (std::uint8_t flag : eligible) n += flag ? 1 : 0;
  return n;
}

inline int Pot::WinnerCount() const {
  int n = 0;
  for (std::uint8_t flag : winner) n += flag ? 1 : 0;
  return n;
}

}  // namespace engine

namespace engine {

// The house cut a pot of this amount and number of eligible seats owes in total.
double HouseCut(int gameType, double amount, int eligibleCount);

}  // namespace engine
