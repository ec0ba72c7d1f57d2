#pragma once
// The pieces the table's information pop-ups share: their skins and fonts, their glow panel,
// their pictures and their lines of small text.
#include <cstdint>
#include <string>

#include "framework/ui/skin_picture.h"

class Bitmap;
class BitmapFont;
class SkinBank;

namespace framework {
class Picture;
}

namespace game {
class ScreenBase;
}

namespace table {

class InfoLine;

SkinBank* PopupUiSkins();
SkinBank* PopupBackgroundSkins();
// Null when there is no shell or no such font.
const BitmapFont* PopupFont(const char* name);
// The bank's entry; empty for a missing bank or entry.
framework::SkinPicture PopupSkin(SkinBank* bank, const char* name);

// A glow panel made with the background picture.
void AddPopupPanel(game::ScreenBase& popup, std::int32_t id, std::int32_t x, std::int32_t y,
                   std::int32_t width, std::int32_t height, int layer);
// A picture of the bank's entry at (x, y) in the entry's own size; a missing bank or entry
// gives an empty picture there. Returns the entry, for its size.
framework::SkinPicture AddSkinPicture(game::ScreenBase& popup, std::int32_t id, SkinBank* bank,
                                      const char* name, std::int32_t x, std::int32_t y, int layer);
// A picture of width x height that shows bitmap from its top-left corner.
framework::Picture* AddPlayerPicture(game::ScreenBase& popup, std::int32_t id, Bitmap* bitmap,
                                     std::int32_t x, std::int32_t y, std::int32_t width,
                                     std::int32_t height, int layer);
// A line of the small text, caption and value (info_line.h), left-aligned.
InfoLine* AddInfoLine(game::ScreenBase& popup, std::int32_t id, std::int32_t x, std::int32_t y,
                      std::int32_t width, std::int32_t height, const std::u16string& text,
                      int layer);

}  // namespace table
