#pragma once
// Rows of 24-bit pixels copied with one colour as the key: a pixel of the key's colour leaves
// the destination as it was. Shared by keyed blits and by text, whose layer's background
// colour is such a key.
#include <cstddef>
#include <cstdint>

struct KeyColour24 {
  std::uint8_t blue = 0;
  std::uint8_t green = 0;
  std::uint8_t red = 0;
};

struct KeyedRows24 {
  std::uint8_t* destination = nullptr;
  std::ptrdiff_t destinationStride = 0;
  const std::uint8_t* source = nullptr;
  std::ptrdiff_t sourceStride = 0;
  int pixels = 0;  // per row
  int rows = 0;
};

// Copies the rows in vectors where the machine allows; false, with nothing copied, where it
// does not, and the caller goes pixel by pixel.
bool CopyRowsKeyed24(const KeyedRows24& rows, KeyColour24 key);
