/*
 * Gathers an entry's bitmap, size, position and colour key into one value, which keeps its
 * defaults where the skin has nothing to give.
 */
#include "table/skin_lookup.h"

#include "graphics/skin_bank.h"

namespace table {

SkinPlace PlaceOf(SkinBank* bank, const std::string& entry) {
  SkinPlace place;
  if (bank == nullptr) return place;
  place.bitmap = bank->GetSkinBitmap(entry);
  // Without a bitmap the position is not read either.
  if (place.bitmap == nullptr) return place;
  place.width = place.bitmap->GetLogicalWidth();
  place.height = place.bitmap->GetLogicalHeight();
  bank->GetSkinPosition(entry, place.x, place.y);
  Colour key = kNoColourKey;
  // Both marker values leave the default key; otherwise the top byte is dropped, so 0x80123456
  // becomes 0x123456.
  if (bank->GetSkinColourKey(entry, key) && key != kNoColourKey && key != 0xFFFFFFFFu)
    place.colourKey = static_cast<std::int32_t>(key & 0xFFFFFFu);
  return place;
}

}  // namespace table
