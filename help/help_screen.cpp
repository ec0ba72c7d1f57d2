/*
 * Builds a 320 by 240 screen out of widgets and turns clicks on them into calls on one HelpView.
 * The constructor adds the widgets and then sets the state of the line buttons, which needs the
 * view to have read its document. Tabs, line buttons and BACK all report to the static OnButton,
 * which gets the screen back as an untyped pointer and picks the action by widget id. Actions that
 * move the text change the view without drawing it, refresh the line buttons and then redraw the
 * whole screen once.
 */
#include "help/help_screen.h"

#include <string>

#include "framework/app/application.h"
#include "framework/ui/button.h"
#include "framework/ui/messages.h"
#include "framework/ui/radio_button.h"
#include "framework/ui/skin_picture.h"
#include "framework/ui/widget_support.h"
#include "game/game_shell.h"
#include "game/glow_button.h"
#include "game/glow_picture.h"
#include "game/screen_title.h"
#include "game/sound_effect_ids.h"
#include "graphics/skin_bank.h"
#include "help/help_resource.h"
#include "help/help_view.h"

namespace help {
namespace {

constexpr unsigned kCaptionFormat = platform::DT_CENTER | platform::DT_VCENTER;
constexpr std::int32_t kLineButtonX = 258;
constexpr std::int32_t kLineUpY = 45;
constexpr std::int32_t kLineDownY = 186;

// The seven tabs share one picture: the first one's colour key serves them all.
constexpr const char* kFirstTabEntry = "wndHelpButton1";
// Despite its name, the look of a tab that is not selected.
constexpr const char* kUnselectedTabEntry = "wndHelpButtonPushed";

// The cast gives the right address only if the pointer went in as a HelpScreen*, which holds
// because each SetCallback call here passes this.
HelpScreen* ScreenOf(void* screen) { return static_cast<HelpScreen*>(screen); }

}  // namespace

HelpScreen::HelpScreen(framework::Form* parent, game::GameShell& shell)
    : ScreenBase(kScreenId, 0, 0, 320, 240, parent), shell_(shell) {
  AddBackground();
  AddTabs();
  AddLineButton(kLineUpId, kLineUpY, "wndChatLogUp", "wndChatLogUpActive", "wndChatLogUpDisabled");
  AddLineButton(kLineDownId, kLineDownY, "wndChatLogDown", "wndChatLogDownActive",
                "wndChatLogDownDisabled");
  AddBackButton();
  AddView();
  // Has to come last: it looks up both line buttons and the view by id, and its answer depends on
  // the page the view has laid out.
  UpdateLineButtons();
}

void HelpScreen::AddBackground() {
  game::AddScreenTitle(*this, shell_, {kBackgroundId, kTitleBarId, kTitleId}, u"Help");
  // Only its glow panel shows: the box behind the text.
  const framework::SkinPicture separator =
      framework::LoadSkinPicture(*shell_.GetUiSkins(), "wndOptionSeparator");
  AddWidget(2, new game::GlowPicture(kBoxId, 49, 42, 222, 160, separator.bitmap, this));
}

void HelpScreen::AddTabs() {
  SkinBank& ui = *shell_.GetUiSkins();
  const framework::SkinPicture unselected = framework::LoadSkinPicture(ui, kUnselectedTabEntry);
  const framework::SkinPicture first = framework::LoadSkinPicture(ui, kFirstTabEntry);
  for (int n = 1; n <= kTabCount; ++n) {
    const std::string entry = "wndHelpButton" + std::to_string(n);
    const framework::SkinPicture selected = framework::LoadSkinPicture(ui, entry);
    int x = 0;
    int y = 0;
    ui.GetSkinPosition(entry, x, y);
    // Ids run on from kFirstTabId, so tab n has id 20 + n and shows page n - 1; OnButton and
    // OnPageTab rely on there being no gaps.
    auto* tab = new framework::RadioButton(kFirstTabId + n - 1, x, y, selected.width,
                                           selected.height, this);
    tab->SetNormalImage(unselected.bitmap);
    tab->SetPressedImage(selected.bitmap);
    tab->SetDisabledImage(unselected.bitmap);
    tab->SetColorKey(first.colorKey);
    tab->SetBitmapFont(shell_.FindFont("SmallAvatar"));
    tab->SetPressedBitmapFont(shell_.FindFont("Button"));
    tab->SetDisabledBitmapFont(shell_.FindFont("SmallAvatar"));
    tab->SetTextFormat(kCaptionFormat);
    // The caption is one digit added to '0', which works for tab numbers up to 9.
    tab->SetText(std::u16string(1, static_cast<char16_t>(u'0' + n)));
    tab->SetCallback(this, &HelpScreen::OnButton);
    // Tab 1 starts selected because loading the document lays out its first page.
    tab->SetChecked(n == 1);
    AddWidget(3, tab);
  }
}

// Both line buttons share the same x. The size comes from the normal picture alone, so the active
// and disabled ones are fetched as bare bitmaps.
void HelpScreen::AddLineButton(std::int32_t id, std::int32_t y, const char* normal,
                               const char* active, const char* disabled) {
  SkinBank& ui = *shell_.GetUiSkins();
  const framework::SkinPicture picture = framework::LoadSkinPicture(ui, normal);
  auto* button = new game::GlowButton(id, kLineButtonX, y, picture.width, picture.height, this);
  button->SetNormalImage(picture.bitmap);
  button->SetPressedImage(ui.GetSkinBitmap(active));
  button->SetDisabledImage(ui.GetSkinBitmap(disabled));
  button->SetCallback(this, &HelpScreen::OnButton);
  AddWidget(4, button);
}

void HelpScreen::AddBackButton() {
  SkinBank& ui = *shell_.GetUiSkins();
  const framework::SkinPicture plate = framework::LoadSkinPicture(ui, "wndAllButton1_1");
  int x = 0;
  int y = 0;
  ui.GetSkinPosition("wndAllButton1_1", x, y);
  // Place, size and colour key all come from the same skin entry as the normal image.
  auto* back = new framework::Button(kBackId, x, y, plate.width, plate.height, this);
  back->SetNormalImage(plate.bitmap);
  back->SetPressedImage(ui.GetSkinBitmap("wndAllButton1_1Pushed"));
  back->SetColorKey(plate.colorKey);
  back->SetBitmapFont(shell_.FindFont("Button"));
  back->SetPressedBitmapFont(shell_.FindFont("ButtonPushed"));
  back->SetTextFormat(kCaptionFormat);
  back->SetText(u"BACK");
  back->SetCallback(this, &HelpScreen::OnButton);
  AddWidget(2, back);
}

void HelpScreen::AddView() {
  // Right and bottom are exclusive here: the text covers x 54 to 252 and y 44 to 170.
  auto* view = new HelpView(kViewId, {49, 34, 256, 179}, {54, 44, 253, 171}, nullptr, this);
  // The skin bank must be set before the document is loaded, because loading lays out the first
  // page and hands the bank to the layout.
  view->SetSkin(shell_.GetUiSkins());
  const std::u16string text = LinkedHelpDocument();
  // The decoded text lives only until this function returns; the reader takes contents and
  // attribute values from it as copies. An empty text leaves the view without pages, and both line
  // buttons then end up disabled.
  view->LoadDocument(text.data(), static_cast<std::int64_t>(text.size()));
  AddWidget(3, view);
}

HelpView* HelpScreen::GetView() const { return static_cast<HelpView*>(FindWidget(kViewId)); }

void HelpScreen::UpdateLineButtons() {
  const HelpView* view = GetView();
  FindWidget(kLineUpId)->SetDisabled(!view->CanScrollUp());
  FindWidget(kLineDownId)->SetDisabled(!view->CanScrollDown());
}

framework::LRESULT HelpScreen::OnMessage(framework::Application* app, std::uint32_t message,
                                         framework::WPARAM wParam, framework::LPARAM lParam,
                                         std::int32_t* handled) {
  // Taps and keys given before the screen showed were meant for the menu.
  if (message == framework::MSG_SHOW) framework::FlushInput();
  // A message that is already handled goes no further, but the flush above has still run for it.
  if (*handled != 0) return 0;
  return OnScreenEvent(app, message, wParam, lParam, handled);
}

int HelpScreen::Draw(Canvas* canvas) {
  // The form's own result is dropped: the screen returns 1 whatever it was.
  Form::Draw(canvas);
  return 1;
}

// Returns 1 when the click led to an action, 0 for other notifications and for ids it does not
// know.
std::uint8_t HelpScreen::OnButton(void* screen, framework::Application*, framework::Widget* button,
                                  std::uint16_t code) {
  if (code != framework::NOTIFY_CLICKED) return 0;
  HelpScreen* self = ScreenOf(screen);
  const std::int32_t id = button->GetId();
  if (id >= kFirstTabId && id < kFirstTabId + kTabCount) {
    self->OnPageTab(id);
  } else if (id == kLineUpId) {
    self->OnLineUp();
  } else if (id == kLineDownId) {
    self->OnLineDown();
  } else if (id == kBackId) {
    self->OnBack();
  } else {
    return 0;
  }
  return 1;
}

void HelpScreen::OnPageTab(std::int32_t tabId) {
  shell_.PlayEffect(game::SFX_CLICK);
  // The tab id gives the page index: id 24 shows page 3, the fourth. The view is told not to draw,
  // as the redraw at the end covers it.
  GetView()->ShowPage(tabId - kFirstTabId, framework::GetAppCanvas(), false);
  UpdateLineButtons();
  Bitmap* selected = shell_.GetUiSkins()->GetSkinBitmap(kFirstTabEntry);
  Bitmap* unselected = shell_.GetUiSkins()->GetSkinBitmap(kUnselectedTabEntry);
  for (int n = 0; n < kTabCount; ++n) {
    auto* tab = static_cast<framework::RadioButton*>(FindWidget(kFirstTabId + n));
    const bool pressed = kFirstTabId + n == tabId;
    tab->SetChecked(pressed);
    // From the first tab click on, the selected tab shows the first tab's picture instead of its
    // own entry, and the others get the unselected picture as their pressed look too.
    tab->SetPressedImage(pressed ? selected : unselected);
  }
  framework::RedrawOnDisplay(this);
}

void HelpScreen::OnLineUp() {
  shell_.PlayEffect(game::SFX_CLICK);
  GetView()->ScrollLineUp(framework::GetAppCanvas(), false);
  // The scroll may have reached or left an end of the page, so both buttons are set again before
  // the redraw.
  UpdateLineButtons();
  framework::RedrawOnDisplay(this);
}

void HelpScreen::OnLineDown() {
  shell_.PlayEffect(game::SFX_CLICK);
  GetView()->ScrollLineDown(framework::GetAppCanvas(), false);
  UpdateLineButtons();
  framework::RedrawOnDisplay(this);
}

void HelpScreen::OnBack() {
  shell_.PlayEffect(game::SFX_CLICK);
  EndModal(kBackResult);
}

}  // namespace help
