/*
 * Builds the widgets that the chat's screens share, so that they look and behave alike. The Make
 * functions return a widget the caller still has to add to a screen, while the Add functions also
 * put it on the given layer and return it for further setup. Looks come from the skin banks; sizes
 * and positions come from the skin, the caller or the constants here.
 */
#include "social/chat_widgets.h"

#include "framework/ui/button.h"
#include "framework/ui/on_screen_keyboard.h"
#include "game/game_shell.h"
#include "game/glow_rich_edit.h"
#include "game/glow_scroll_view.h"
#include "game/screen_base.h"
#include "graphics/skin_bank.h"
#include "table/caption_button.h"
#include "table/skin_lookup.h"
#include "table/table_context.h"

namespace social {
namespace {

// The list's scroll buttons stand inside its right edge, one at the top and one at the bottom.
constexpr std::int32_t kScrollButtonWidth = 13;
constexpr std::int32_t kScrollButtonHeight = 16;
constexpr std::int32_t kScrollButtonTop = 3;

// Width and height equal those of the chat screen's two entry rectangles, 49 to 213 and 117 to 130
// with both ends included. They need to change together.
constexpr std::int32_t kEntryWidth = 165;
constexpr std::int32_t kEntryHeight = 14;
constexpr std::int32_t kEntryItemLimit = 19;
constexpr Colour kEntryTextColour = 0x21437C;
constexpr Colour kEntrySelectedTextColour = 0x7AE9F2;

// The keyboard lines up with the left edge of the chat lists and starts one pixel below the
// entry's typing position, which ends at 130.
constexpr std::int32_t kKeyboardX = 49;
constexpr std::int32_t kKeyboardY = 131;

}  // namespace

game::GlowScrollView* MakeChatList(std::int32_t id, const ListPlace& place,
                                   std::int32_t selectionMode, std::int32_t lineHeight,
                                   const char* downEntry, table::TableContext& context,
                                   framework::UiObject* parent) {
  auto* list =
      new game::GlowScrollView(id, place.x, place.y, place.width, place.height, selectionMode,
                               lineHeight, context.GetSmileySkins(), parent);
  DressChatList(*list, downEntry, context);
  return list;
}

// Separate from MakeChatList so that a list of a derived class, such as the chat screen's log
// views, can be given the same dress after its own construction.
void DressChatList(game::GlowScrollView& list, const char* downEntry,
                   table::TableContext& context) {
  // Without a skin bank the list has no scroll buttons but still gets its font and smileys.
  if (SkinBank* skins = context.GetUiSkins()) {
    // Button positions count from the list's own corner. A list 175 wide and 159 high gets both at
    // x 162, with the lower one at y 143.
    const std::int32_t buttonX = list.GetWidth() - kScrollButtonWidth;
    list.AddScrollButton(false, buttonX, kScrollButtonTop, *skins, "wndChatLogUp",
                         "wndChatLogUpActive", nullptr);
    // The pressed look's name is derived: "wndChatLogDownBig" leads to "wndChatLogDownBigActive",
    // so a new down entry needs a partner with that ending in the skin.
    const std::string down = downEntry;
    list.AddScrollButton(true, buttonX, list.GetHeight() - kScrollButtonHeight, *skins, down,
                         down + "Active", nullptr);
  }
  list.SetFont(u"Arial", 12, 5, 400, 0, 0);
  RegisterSmileys(list, context.GetTableSettings());
}

game::GlowRichEdit* MakeChatEntry(std::int32_t id, std::int32_t x, std::int32_t y,
                                  table::TableContext& context, framework::UiObject* parent) {
  auto* entry = new game::GlowRichEdit(id, x, y, kEntryWidth, kEntryHeight,
                                       context.GetSmileySkins(), 0, parent);
  // The same font values as in DressChatList, so a line looks the same while typed and once
  // listed.
  entry->SetFont(u"Arial", 12, 5, 400, 0, 0);
  entry->SetMaxLength(kEntryItemLimit);
  entry->SetTextColor(kEntryTextColour);
  // Selected text swaps roles: the normal text colour becomes the background, with a lighter
  // colour on top.
  entry->SetSelectionBackColor(kEntryTextColour);
  entry->SetSelectionTextColor(kEntrySelectedTextColour);
  entry->SetHorizontalMargins(2, 2);
  entry->SetVerticalMargins(1, 1);
  entry->SetFocusable(true);
  RegisterSmileys(*entry, context.GetTableSettings());
  return entry;
}

framework::Button* AddEntryButton(game::ScreenBase& screen, std::uint32_t layer, std::int32_t id,
                                  const char* normal, const char* pressed, const char* disabled,
                                  std::u16string_view caption) {
  game::GameShell* shell = game::GetGameShell();
  // The position comes from the skin entry, so callers give none. The bank is the shell's, and is
  // null when there is no shell.
  framework::Button* button =
      table::MakeCaptionButtonAtSkin(id, &screen, shell != nullptr ? shell->GetUiSkins() : nullptr,
                                     {normal, pressed, disabled}, caption);
  screen.AddWidget(layer, button);
  return button;
}

framework::OnScreenKeyboard* AddChatKeyboard(game::ScreenBase& screen, std::uint32_t layer,
                                             std::int32_t id, table::TableContext& context) {
  SkinBank* skins = context.GetUiSkins();
  const table::SkinPlace normal = table::PlaceOf(skins, "wndKeyboardNormal");
  const table::SkinPlace mask = table::PlaceOf(skins, "wndKeyboardMask");
  // Only the bitmaps of the other looks are used. Size comes from the normal look alone, so all of
  // them have to share its dimensions.
  const framework::KeyboardLayouts layouts{
      normal.bitmap, table::PlaceOf(skins, "wndKeyboardNormalActive").bitmap,
      table::PlaceOf(skins, "wndKeyboardCapsLock").bitmap,
      table::PlaceOf(skins, "wndKeyboardCapsLockActive").bitmap, mask.bitmap};
  auto* keyboard =
      new framework::OnScreenKeyboard(id, kKeyboardX, kKeyboardY, normal.width, normal.height,
                                      layouts, static_cast<Colour>(mask.colourKey), &screen);
  keyboard->SetColorKey(normal.colourKey);
  screen.AddWidget(layer, keyboard);
  return keyboard;
}

framework::Button* AddKeyboardCloseButton(game::ScreenBase& screen, std::uint32_t layer,
                                          std::int32_t id,
                                          const framework::OnScreenKeyboard& keyboard,
                                          bool withDisabledLook) {
  game::GameShell* shell = game::GetGameShell();
  // The button's left edge meets the keyboard's right edge: a keyboard 200 wide puts it at x 249.
  // The keyboard is read once for its width, so a later resize would not move the button.
  framework::Button* button =
      table::MakeCaptionButton(id, &screen, shell != nullptr ? shell->GetUiSkins() : nullptr,
                               {"wndKeyboardClose", "wndKeyboardCloseActive",
                                withDisabledLook ? "wndKeyboardCloseDisabled" : nullptr},
                               u"", kKeyboardX + keyboard.GetWidth(), kKeyboardY);
  screen.AddWidget(layer, button);
  return button;
}

}  // namespace social
