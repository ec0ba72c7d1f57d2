#pragma once
// The pieces the table's information pop-ups share: their glow panel, their
// CLOSE button and their lines of small text.
#include <cstdint>
#include <string>

#include "framework/ui/skin_picture.h"

class Bitmap;
class SkinBank;

namespace framework {
class Picture;
}

namespace game {
class ScreenBase;
}

namespace table {

inline constexpr std::int32_t kPopupScreenId = 3;
inline constexpr std::int32_t kPopupCloseId = 3;
inline constexpr std::int32_t kPopupCloseResult = 1;

SkinBank *PopupUiSkins();
SkinBank *PopupBackgroundSkins();

// A glow panel made with the background picture.
void AddPopupPanel(game::ScreenBase &popup, std::int32_t id, std::int32_t x,
                   std::int32_t y, std::int32_t width, std::int32_t height,
                   int layer);
// A picture of the bank's entry at (x, y) in the entry's own size; a missing
// bank or entry gives an empty picture there. Returns the entry, for its size.
framework::SkinPicture AddSkinPicture(game::ScreenBase &popup, std::int32_t id,
                                      SkinBank *bank, const char *name,
                                      std::int32_t x, std::int32_t y,
                                      int layer);
// A picture of width x height that shows bitmap from its top-left corner (null
// shows nothing).
framework::Picture *AddPlayerPicture(game::ScreenBase &popup, std::int32_t id,
                                     Bitmap *bitmap, std::int32_t x,
                                     std::int32_t y, std::int32_t width,
                                     std::int32_t height, int layer);
// The CLOSE button: a click, then the modal run ends with kPopupCloseResult.
void AddCloseButton(game::ScreenBase &popup, std::int32_t x, std::int32_t y,
                    int layer);
void AddInfoLine(game::ScreenBase &popup, std::int32_t id, std::int32_t x,
                 std::int32_t y, std::int32_t width, std::int32_t height,
                 const std::u16string &text, int layer);

} // namespace table
