#pragma once
// Enlarging an RGB565 picture onto a display of another size, over a rectangle of the source
// (inclusive). Both write through row tables and keep to the destination.
#include <cstdint>

struct ScaleTarget {
  std::uint8_t* const* rows = nullptr;
  int width = 0;
  int height = 0;
};

struct ScaleSource {
  const std::uint8_t* const* rows = nullptr;
  int width = 0;
  int height = 0;
};

// Each destination pixel takes the source pixel at half its coordinates.
void ScaleDouble565(const ScaleTarget& destination, const ScaleSource& source, int left, int top,
                    int right, int bottom);
// Bilinear in fixed point with 10 fractional bits; the weight power shapes the blend (1: the
// square of the fraction), -1 copies the top-left pixel instead.
void ScaleSmooth565(const ScaleTarget& destination, const ScaleSource& source, int left, int top,
                    int right, int bottom, int weightPower);
