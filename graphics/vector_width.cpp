#include "graphics/vector_width.h"

#include <algorithm>

namespace {

// AVX-512 counts with the byte instructions, the byte permutes and the narrower registers.
VectorWidth MachineVectors() {
#if defined(__x86_64__)
  if (__builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi") &&
      __builtin_cpu_supports("avx512vl"))
    return VectorWidth::kAvx512;
  if (__builtin_cpu_supports("avx2")) return VectorWidth::kAvx2;
#endif
  return VectorWidth::kBaseline;
}

VectorWidth widestAllowed = VectorWidth::kAvx512;

}  // namespace

VectorWidth WidestVectors() {
  static const VectorWidth machine = MachineVectors();
  return std::min(machine, widestAllowed);
}

void LimitVectors(VectorWidth widest) { widestAllowed = widest; }
