/*
 * A linear congruential generator with separate state per thread; SeedRand restarts the calling
 * thread's sequence.
 */
#include "platform/random.h"

#include <cstdint>

namespace platform {
namespace {
thread_local std::uint32_t state = 1;
}

int Rand() {
  state = state * 214013u + 2531011u;
  return static_cast<int>((state >> 16) & kRandMax);
}

void SeedRand(unsigned int seed) { state = seed; }

}  // namespace platform
