#include "game/bitmap_font_table.h"

#include <memory>
#include <string>

#include "graphics/bitmap_font.h"
#include "graphics/font_registry.h"
#include "graphics/skin_bank.h"

namespace game {
namespace {

// Separator colours as an RGB565 pixel with the full channel expands them.
constexpr Colour kRed = 0x0000F8;
constexpr Colour kBlue = 0xF80000;
constexpr Colour kWhite = 0xF8FCF8;
constexpr Colour kBlack = 0x000000;

constexpr const char* kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz ";
// The titles also write "Buy-In".
constexpr const char* kTitleLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz -";
constexpr const char* kCaptions = "ABCDEFGHIJKLMNOPQRSTUVWXYZ-0123456789./ ";
constexpr const char* kCounts = "1234567890,.";
// The slider's end amounts are written "$%.2f".
constexpr const char* kAmounts = "1234567890,.$";
constexpr const char* kSmallAvatar =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890!@"
    "#$%^&*()-+\\/,.<>{}[]:;\"'`? ";
constexpr const char* kWarning =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890!@"
    "#$%^&*()-+\\/,.<>{}[]:;\"'` ";

constexpr std::array<BitmapFontRow, kBitmapFontCount> kTable{{
    {"Title", kTitleLetters, kRed},
    {"MM", kLetters, kRed},
    {"MM_HL", kLetters, kRed},
    {"Button", kCaptions, kRed},
    {"ButtonPushed", kCaptions, kRed},
    {"ButtonDisabled", kCaptions, kRed},
    {"Numbers1", kAmounts, kBlue},
    {"NumbersScroll", kCounts, kBlue},
    {"PotNumber", "1234567890.,$ALIN ", kBlack},
    {"Pot", "POT#1234567890.,$ ", kBlack},
    {"SmallAvatar", kSmallAvatar, kBlack},
    {"ToolbarNormal", kCaptions, kRed},
    {"ToolbarPushed", kCaptions, kRed},
    {"ToolbarDisabled", kCaptions, kRed},
    {"Warning", kWarning, kRed},
    {"Bet", "1234567890$. ", kBlue},
    {"Seconds", "0123456789:", kWhite},
    // The small text in dark ink: "SmallAvatar" is light, for dark places such as the seat
    // plates; its twin serves the light glow panels.
    {"SmallAvatarDark", kSmallAvatar, kBlack},
    // The captions in dark ink, likewise, for the captions that sit on the options' panel.
    {"ToolbarNormalDark", kCaptions, kRed},
    {"ToolbarPushedDark", kCaptions, kRed},
}};

}  // namespace

const std::array<BitmapFontRow, kBitmapFontCount>& BitmapFontTable() { return kTable; }

int RegisterBitmapFonts(FontRegistry& fonts, SkinBank& uiSkins) {
  int registered = 0;
  for (const BitmapFontRow& row : kTable) {
    const std::string entry = std::string("font") + row.name;
    Colour key = kNoColourKey;
    uiSkins.GetSkinColourKey(entry, key);
    auto font = std::make_unique<GlyphStripFont>(uiSkins.GetSkinBitmap(entry), row.glyphs,
                                                 row.separator, key);
    if (fonts.RegisterFont(row.name, std::move(font))) ++registered;
  }
  return registered;
}

}  // namespace game
