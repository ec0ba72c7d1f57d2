// The controls both table screens add to the view alike: the action buttons, the toolbar with
// its button, and the seat pictures with their tap areas; and the toolbar's opening and closing.
#include "framework/app/application.h"
#include "framework/ui/button.h"
#include "framework/ui/check_box.h"
#include "framework/ui/hot_spot.h"
#include "framework/ui/picture.h"
#include "game/sound_effect_ids.h"
#include "table/caption_button.h"
#include "table/delay_mark.h"
#include "table/in_game_toolbar.h"
#include "table/skin_lookup.h"
#include "table/table_view_screen.h"

namespace table {
namespace {

constexpr std::uint32_t kToolbarButtonLayer = 6;
constexpr std::uint32_t kToolbarLayer = 8;
constexpr std::uint32_t kActionButtonLayer = 6;
constexpr std::uint32_t kSeatPictureLayer = 3;
constexpr std::uint32_t kSeatTapLayer = 6;
constexpr std::int32_t kSeatIconWidth = 25;
constexpr std::int32_t kSeatIconHeight = 19;
constexpr std::uint32_t kToggledRowShownMs = 200;

}  // namespace

// Adds the three buttons hidden; nothing here shows them later. All share one owner and callback,
// so the handler has to tell them apart by id.
void TableViewScreen::AddActionButtons(void* owner, framework::WidgetCallback callback) {
  struct ActionButton {
    std::int32_t id;
    CaptionButtonLook look;
    const char16_t* caption;
  };
  const ActionButton buttons[] = {
      {ids::kFoldButton, {"wndGBButton1", "wndGBButton1Pushed", "wndGBButton1Disabled"}, u"FOLD"},
      {ids::kCallButton, {"wndGBButton2", "wndGBButton2Pushed", "wndGBButton2Disabled"}, u"CALL"},
      {ids::kRaiseButton, {"wndGBButton3", "wndGBButton3Pushed", "wndGBButton3Disabled"}, u"BET"},
  };
  for (const ActionButton& b : buttons) {
    framework::Button* button = MakeCaptionButtonAtSkin(b.id, this, UiSkins(), b.look, b.caption);
    button->SetVisible(false);
    button->SetCallback(owner, callback);
    AddWidget(kActionButtonLayer, button);
  }
}

void TableViewScreen::AddToolbar(void* owner, framework::WidgetCallback toggle,
                                 framework::WidgetCallback row) {
  // The normal picture's place sets the button's position and size. The active picture supplies
  // only its bitmap, so it is shown in that same rectangle.
  const SkinPlace normal = PlaceOf(UiSkins(), "wndGBToolbar");
  toolbarButton_ = new framework::CheckBox(ids::kToolbarButton, normal.x, normal.y, normal.width,
                                           normal.height, this);
  toolbarButton_->SetNormalImage(normal.bitmap);
  toolbarButton_->SetPressedImage(PlaceOf(UiSkins(), "wndGBToolbarActive").bitmap);
  toolbarButton_->SetColorKey(normal.colourKey);
  toolbarButton_->SetCallback(owner, toggle);
  AddWidget(kToolbarButtonLayer, toolbarButton_);

  // Created hidden, in step with the button, which has not been checked yet. toolbarButton_ is set
  // before toolbar_ and both in this one method, so the other methods test only toolbar_ before
  // using either.
  toolbar_ = new GameBoardToolbar(GameBoardToolbar::kControlId, this, Context());
  toolbar_->SetVisible(false);
  toolbar_->SetCallback(owner, row);
  AddWidget(kToolbarLayer, toolbar_);
}

void TableViewScreen::AddSeatIcon(int seat, void* owner, framework::WidgetCallback tap,
                                  SeatPoint userTapArea) {
  // For a panel at (100, 50) the picture lies at (107, 65), and the tap area is the same
  // rectangle. Seat 0 has a fixed picture position and takes its tap area from the caller, so
  // there the two may differ.
  const SeatPoint origin = LayoutOfSeat(seat).panel;
  // The user's picture sits in the mirrored panel; the others' on their panels.
  const SeatPoint icon = seat == 0 ? SeatPoint{31, 96} : SeatPoint{origin.x + 7, origin.y + 15};
  const SeatPoint area = seat == 0 ? userTapArea : icon;
  // The picture starts without a bitmap. Its id and the tap area's id are a base plus the seat, so
  // those id ranges must keep room for each seat.
  AddWidget(kSeatPictureLayer,
            new framework::Picture(ids::kSeatPicture + seat, icon.x, icon.y, kSeatIconWidth,
                                   kSeatIconHeight, nullptr, this));
  auto* hotSpot = new framework::HotSpot(ids::kSeatTapArea + seat, area.x, area.y, kSeatIconWidth,
                                         kSeatIconHeight, this);
  hotSpot->SetCallback(owner, tap);
  AddWidget(kSeatTapLayer, hotSpot);
}

// Also false before AddToolbar has run.
bool TableViewScreen::IsToolbarOpen() const { return toolbar_ != nullptr && toolbar_->IsVisible(); }

void TableViewScreen::ToggleToolbar() {
  if (toolbar_ == nullptr) return;
  PlayEffect(game::SFX_TOOLBAR);
  // Read before the visibility changes. The one value then drives the toolbar, the button's tick
  // and the showing state, which keeps the three in agreement.
  const bool open = !IsToolbarOpen();
  toolbar_->SetVisible(open);
  toolbarButton_->SetChecked(open);
  // Nothing plays over the table while the toolbar is open.
  SetShowing(!open);
  if (Canvas* canvas = framework::GetAppCanvas()) Draw(canvas);
}

// Only resets the toolbar and its button. It neither redraws nor calls SetShowing, so a caller
// that wants the table back on view must do both, as CloseToolbar does.
void TableViewScreen::HideToolbar() {
  if (toolbar_ == nullptr) return;
  toolbar_->SetVisible(false);
  toolbarButton_->SetChecked(false);
}

// Marks the view as showing before it draws, and does so even when there is no toolbar.
void TableViewScreen::CloseToolbar() {
  HideToolbar();
  SetShowing(true);
  if (Canvas* canvas = framework::GetAppCanvas()) Draw(canvas);
}

void TableViewScreen::ShowToggledRowThenHide(std::int32_t checkBoxId) {
  if (toolbar_ == nullptr) return;
  // The changed tick stays in view for a moment before the toolbar closes.
  if (Canvas* canvas = framework::GetAppCanvas()) {
    // Refreshes the toolbar's state first, then draws just the changed box instead of the whole
    // view. Without a canvas the drawing is skipped but the delay still runs.
    toolbar_->RefreshToolbar();
    if (framework::Widget* box = toolbar_->FindChild(checkBoxId)) box->Draw(canvas);
  }
  MarkDelayStart();
  WaitDelay(kToggledRowShownMs);
  // The toolbar's pixels stay on the display after this, as nothing here repaints or calls
  // SetShowing.
  HideToolbar();
}

}  // namespace table
