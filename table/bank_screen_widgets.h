#pragma once
// The pieces the buy-in and cashier screens share: the titled background and its panel, the user's
// picture in its frame, the buttons on their skin places and the money lines.
#include <cstdint>
#include <string>

namespace engine {
class Player;
}

namespace framework {
class Button;
}

namespace game {
class ScreenBase;
}

namespace table {

class TableContext;

namespace bank_ids {
inline constexpr std::int32_t kBackground = 1;
inline constexpr std::int32_t kTitle = 2;
inline constexpr std::int32_t kTitleBar = 10;
inline constexpr std::int32_t kPanel = 13;
inline constexpr std::int32_t kPictureFrame = 14;
inline constexpr std::int32_t kUserPicture = 15;
}  // namespace bank_ids

// The user's player at the context's table; null while there is none.
engine::Player* UserPlayer(TableContext& context);
// The user's full name, bank and chips in play; empty and 0 while there is no player.
std::u16string UserName(TableContext& context);
double UserBank(TableContext& context);
double UserChipsInPlay(TableContext& context);

// The full-screen background, its title bar, the title and the glow panel in the middle.
void AddBankBackground(game::ScreenBase& screen, const char16_t* title);
// The picture frame at its skin place moved down by shiftY, and the user's large picture one pixel
// inside it.
void AddUserPictureFrame(game::ScreenBase& screen, TableContext& context, std::int32_t shiftY);
// A button at the place and in the size of its skin entry, whose pressed picture is the entry's
// "Pushed" one; the caption is centred in the button fonts.
framework::Button* AddBankButton(game::ScreenBase& screen, std::int32_t id, const char* skinName,
                                 const char16_t* caption, std::int32_t leftMargin);
// A line of the small text, 190 x 12.
void AddMoneyLine(game::ScreenBase& screen, std::int32_t id, std::int32_t x, std::int32_t y,
                  const std::u16string& text);
void SetMoneyLine(game::ScreenBase& screen, std::int32_t id, const std::u16string& text);

}  // namespace table
