#pragma once
// What the chat screen and its pickers build alike: the smileys of the settings registered
// with a text widget, the chat's lists and entry line in the chat font, and buttons at the
// place of their skin entry.
#include <cstdint>
#include <string_view>

#include "game/settings.h"

namespace framework {
class Button;
class OnScreenKeyboard;
class UiObject;
}  // namespace framework

namespace game {
class GlowRichEdit;
class GlowScrollView;
class ScreenBase;
}  // namespace game

namespace table {
class TableContext;
}

namespace social {

// Every smiley of the settings, as (code, smiley bank entry), on a list or an entry line.
template <typename Widget>
void RegisterSmileys(Widget& widget, const game::Settings* settings) {
  if (settings == nullptr) return;
  for (int n = 0; n < settings->GetSmileyCount(); ++n) {
    if (const game::SmileyEntry* smiley = settings->GetSmiley(n))
      widget.AddSmiley(smiley->code, smiley->name);
  }
}

struct ListPlace {
  std::int32_t x, y, width, height;
};

// A list of the chat font (Arial 12, 5 wide) showing the smileys, its scroll buttons inside its
// right edge at the top and the bottom; the down button's pictures are named by downEntry.
game::GlowScrollView* MakeChatList(std::int32_t id, const ListPlace& place,
                                   std::int32_t selectionMode, std::int32_t lineHeight,
                                   const char* downEntry, table::TableContext& context,
                                   framework::UiObject* parent);
// Gives a list made otherwise what MakeChatList gives its own: buttons, font and smileys.
void DressChatList(game::GlowScrollView& list, const char* downEntry,
                   table::TableContext& context);

// The entry line of the chat font and colours, with the smileys, at most 19 items typed.
game::GlowRichEdit* MakeChatEntry(std::int32_t id, std::int32_t x, std::int32_t y,
                                  table::TableContext& context, framework::UiObject* parent);

// A button at the place and in the size of its normal picture, pressed and disabled pictures
// given by name (no disabled look for null); a caption in the button fonts when given.
framework::Button* AddEntryButton(game::ScreenBase& screen, std::uint32_t layer, std::int32_t id,
                                  const char* normal, const char* pressed, const char* disabled,
                                  std::u16string_view caption = {});

// The chat's on-screen keyboard at (49, 131), and its close button just right of it; the
// editor's close button also has a disabled look.
framework::OnScreenKeyboard* AddChatKeyboard(game::ScreenBase& screen, std::uint32_t layer,
                                             std::int32_t id, table::TableContext& context);
framework::Button* AddKeyboardCloseButton(game::ScreenBase& screen, std::uint32_t layer,
                                          std::int32_t id,
                                          const framework::OnScreenKeyboard& keyboard,
                                          bool withDisabledLook);

}  // namespace social
