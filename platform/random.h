#pragma once
// The handheld C library's pseudo-random generator: values 0..32767, one state per thread.

namespace platform {

constexpr int kRandMax = 0x7FFF;

// Next value of this thread's generator, 0..kRandMax.
int Rand();

// Restarts this thread's generator from the given seed.
void SeedRand(unsigned int seed);

}  // namespace platform
