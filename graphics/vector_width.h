#pragma once
// The widest vector instructions the raster kernels use: the machine's best, or narrower ones
// when a test asks for them, so that every path is checked on one machine.
enum class VectorWidth { kBaseline, kAvx2, kAvx512 };

VectorWidth WidestVectors();
void LimitVectors(VectorWidth widest);
