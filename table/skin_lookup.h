#pragma once
// A skin entry's picture with its size, stored position and colour key, read in one call.
#include <cstdint>
#include <string>

#include "graphics/bitmap.h"

class SkinBank;

namespace table {

struct SkinPlace {
  Bitmap* bitmap = nullptr;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  std::int32_t colourKey = -1;  // -1: the entry has no colour key
};

// Everything zero and null when the bank or the entry is missing.
SkinPlace PlaceOf(SkinBank* bank, const std::string& entry);

}  // namespace table
