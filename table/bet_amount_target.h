#pragma once
// Where the bet box leaves the chosen amount: the table screen that opened it.
#include <cstdint>

namespace table {

class BetAmountTarget {
 public:
  virtual ~BetAmountTarget() = default;
  virtual void SetPendingAmountCents(std::int32_t cents) = 0;
};

}  // namespace table
