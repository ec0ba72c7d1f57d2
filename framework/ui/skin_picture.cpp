/*
 * Gathers one skin entry's size, bitmap, position, colour key and opacity. Where the bank reports
 * no key or opacity, the defaults of -1 and 100 stay.
 */
#include "framework/ui/skin_picture.h"

namespace framework {

SkinPicture LoadSkinPicture(SkinBank& bank, const std::string& name) {
  SkinPicture picture;
  bank.GetSkinPixels(name, picture.width, picture.height);
  picture.bitmap = bank.GetSkinBitmap(name);
  bank.GetSkinPosition(name, picture.x, picture.y);
  Colour key = 0;
  if (bank.GetSkinColourKey(name, key)) picture.colorKey = static_cast<std::int32_t>(key);
  int opacity = 100;
  if (bank.GetSkinOpacity(name, opacity)) picture.opacity = opacity;
  return picture;
}

}  // namespace framework
