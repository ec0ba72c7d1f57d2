#pragma once
// What a widget takes from one skin entry: its picture, stored position, size, colour key and
// opacity.
#include <cstdint>
#include <string>

#include "graphics/skin_bank.h"

namespace framework {

struct SkinPicture {
  Bitmap* bitmap = nullptr;  // belongs to the bank; never null for a loaded entry
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  std::int32_t colorKey = -1;
  std::int32_t opacity = 100;
};

// An unknown entry gives an empty picture of size 0 x 0 that draws nothing.
SkinPicture LoadSkinPicture(SkinBank& bank, const std::string& name);

}  // namespace framework
