/*
 * Builds the widgets of a paged picture chooser and passes their taps on to the handlers a derived
 * screen supplies. The constructor lays out the texts, the grid and the buttons, and AddGrid reads
 * from the finished grid how many pictures one page holds. PagesFor, PageStart and PageEnd turn
 * that number into page counts and index ranges. ShowPaging brings the buttons and the page label
 * into line with currentPage_ and pages_, so both must be set before it is called. Notices from
 * grid and buttons alike arrive in OnWidget.
 */
#include "social/picture_page_screen.h"

#include <algorithm>
#include <string>

#include "framework/app/application.h"
#include "framework/ui/button.h"
#include "framework/ui/grid_view.h"
#include "framework/ui/label.h"
#include "framework/ui/messages.h"
#include "framework/ui/skin_picture.h"
#include "framework/ui/widget_support.h"
#include "game/app.h"
#include "game/glow_grid.h"
#include "game/glow_picture.h"
#include "game/screen_title.h"
#include "graphics/canvas.h"
#include "graphics/skin_bank.h"
#include "platform/format.h"

namespace social {
namespace {

constexpr unsigned kCentred = platform::DT_CENTER | platform::DT_VCENTER;

// The grid: several selectable pictures of 37 x 28 with room between them.
constexpr std::int32_t kGridX = 41;
constexpr std::int32_t kGridY = 55;
constexpr std::int32_t kGridWidth = 238;
constexpr std::int32_t kGridHeight = 122;
constexpr std::int32_t kPictureWidth = 37;
constexpr std::int32_t kPictureHeight = 28;
constexpr std::int32_t kSpacing = 8;
constexpr std::int32_t kTextTop = 30;

}  // namespace

// Widgets are found again by id, in FindWidget and in OnWidget, so the ids in the layout must
// differ from each other and from the fixed ones in the header.
PicturePageScreen::PicturePageScreen(framework::Form* parent, game::App& app, const Layout& layout)
    : ScreenBase(1, 0, 0, 320, 240, parent), app_(app), layout_(layout) {
  game::AddScreenTitle(*this, app_, {layout.backgroundId, layout.titleBarId, kTitleId},
                       layout.title);
  // The explanation stands between the title bar and the grid.
  const framework::SkinPicture titleBar =
      framework::LoadSkinPicture(*app_.GetUiSkins(), "wndBackgroundTitle");
  // A title bar of up to 30 leaves the label 25 high (55 - 30); one of 36 pushes it down to 36 and
  // leaves 19.
  const std::int32_t textTop = std::max(kTextTop, titleBar.height);
  auto* text = new framework::Label(layout.textId, 5, textTop, 310, kGridY - textTop, this);
  text->SetBitmapFont(app_.FindFont("Warning"));
  text->SetFormat(kCentred);
  text->SetText(layout.text);
  AddWidget(3, text);

  SkinBank& ui = *app_.GetUiSkins();
  AddWidget(
      7, new game::GlowPicture(layout.separatorId, 89, 177, 143, 16,
                               framework::LoadSkinPicture(ui, "wndOptionSeparator").bitmap, this));
  auto* pageLabel = new framework::Label(layout.pageLabelId, 129, 177, 64, 16, this);
  pageLabel->SetBitmapFont(app_.FindFont("SmallAvatarDark"));
  pageLabel->SetFormat(kCentred);
  AddWidget(9, pageLabel);
  AddGrid(layout.captionColour);

  // The paging buttons and SET start disabled, as pages_ is still 0 and nothing is selected;
  // ShowPaging and EnableSetFromGrid enable them later.
  AddButton(kFirstPageId, "wndAvatarBrowseScrollLeft", "wndAvatarBrowseScrollLeftActive",
            "wndAvatarBrowseScrollLeftDisabled", u"", 8, false);
  AddButton(layout.previousPageId, "wndAvatarBrowsePreviousPage",
            "wndAvatarBrowsePreviousPageActive", "wndAvatarBrowsePreviousPageDisabled", u"", 8,
            false);
  AddButton(kNextPageId, "wndAvatarBrowseNextPage", "wndAvatarBrowseNextPageActive",
            "wndAvatarBrowseNextPageDisabled", u"", 8, false);
  AddButton(layout.lastPageId, "wndAvatarBrowseScrollRight", "wndAvatarBrowseScrollRightActive",
            "wndAvatarBrowseScrollRightDisabled", u"", 8, false);
  AddButton(kBackId, "wndAllButton2_2", "wndAllButton2_2Pushed",
            layout.backStartsDisabled ? "wndAllButton2_2Disabled" : nullptr, u"BACK", 3,
            !layout.backStartsDisabled);
  AddButton(kSetId, "wndAllButton2_1", "wndAllButton2_1Pushed", "wndAllButton2_1Disabled", u"SET",
            3, false);
}

PicturePageScreen::~PicturePageScreen() = default;

void PicturePageScreen::AddGrid(Colour captionColour) {
  grid_ = new game::GlowGrid(kGridId, kGridX, kGridY, kGridWidth, kGridHeight,
                             framework::SELECT_MULTI, kPictureWidth, kPictureHeight, this);
  grid_->SetCaptionFont(u"Arial", 11, 5, 400, 0, 0);
  grid_->SetCaptionColor(captionColour);
  grid_->ShowCaptions();
  grid_->SetMargins(8, 0, 4, 0);
  grid_->SetColumnSpacing(kSpacing);
  grid_->SetRowSpacing(kSpacing);
  grid_->SetCallback(this, &PicturePageScreen::OnWidget);
  // Read once the grid has its final cells.
  perPage_ = grid_->GetVisibleRows() * grid_->GetColumnCount();
  AddWidget(5, grid_);
}

// A button at its first picture's place, size and colour key.
void PicturePageScreen::AddButton(std::int32_t id, const char* normal, const char* pushed,
                                  const char* disabled, std::u16string_view caption,
                                  std::uint32_t layer, bool enabled) {
  SkinBank& ui = *app_.GetUiSkins();
  const framework::SkinPicture look = framework::LoadSkinPicture(ui, normal);
  auto* button = new framework::Button(id, look.x, look.y, look.width, look.height, this);
  button->SetNormalImage(look.bitmap);
  button->SetPressedImage(framework::LoadSkinPicture(ui, pushed).bitmap);
  // BACK comes without a disabled picture when the layout starts it enabled.
  if (disabled != nullptr)
    button->SetDisabledImage(framework::LoadSkinPicture(ui, disabled).bitmap);
  button->SetColorKey(look.colorKey);
  if (!caption.empty()) {
    button->SetBitmapFont(app_.FindFont("Button"));
    button->SetPressedBitmapFont(app_.FindFont("ButtonPushed"));
    button->SetDisabledBitmapFont(app_.FindFont("ButtonDisabled"));
    button->SetTextFormat(kCentred);
    button->SetText(caption);
  }
  button->SetDisabled(!enabled);
  button->SetCallback(this, &PicturePageScreen::OnWidget);
  AddWidget(layer, button);
}

void PicturePageScreen::EnableButton(std::int32_t id, bool enabled) {
  if (framework::Widget* button = FindWidget(id)) button->SetDisabled(!enabled);
}

// Rounds up, so a partly filled last page counts: with 8 a page, 17 pictures give (17 + 7) / 8 = 3
// pages, 16 give 2 and none give 0. A grid without room for a cell yields 0 instead of a division
// by zero.
std::int32_t PicturePageScreen::PagesFor(std::size_t count) const {
  if (perPage_ <= 0) return 0;
  return static_cast<std::int32_t>((count + static_cast<std::size_t>(perPage_) - 1) /
                                   static_cast<std::size_t>(perPage_));
}

// Pages count from 1, items from 0: with 8 a page, page 3 starts at item 16. Page 0 or below is
// taken as page 1.
std::size_t PicturePageScreen::PageStart(std::int32_t page) const {
  return static_cast<std::size_t>(std::max(page - 1, 0)) * static_cast<std::size_t>(perPage_);
}

// The end is exclusive: of 17 items at 8 a page, page 3 covers 16 up to min(17, 24) = 17. For a
// page well past the list the end lies below the start, so compare the two rather than subtract
// them.
std::size_t PicturePageScreen::PageEnd(std::int32_t page, std::size_t count) const {
  return std::min(count, PageStart(page) + static_cast<std::size_t>(perPage_));
}

// On page 2 of 3 both pairs of buttons are live and the label reads "2/3". While pages_ is 0 and
// currentPage_ is 1, both tests fail and all four buttons are disabled.
void PicturePageScreen::ShowPaging() {
  const bool more = currentPage_ < pages_;
  EnableButton(kNextPageId, more);
  EnableButton(layout_.lastPageId, more);
  const bool earlier = currentPage_ > 1;
  EnableButton(kFirstPageId, earlier);
  EnableButton(layout_.previousPageId, earlier);
  if (auto* label = static_cast<framework::Label*>(FindWidget(layout_.pageLabelId)))
    label->SetText(platform::Format(u"%d%s%d", currentPage_, u"/", pages_));
  Repaint();
}

void PicturePageScreen::EnableSetFromGrid() {
  EnableButton(kSetId, grid_->GetSelectedKeyCount() > 0);
  // Redraws SET alone, so a tap in the grid does not cost a redraw of the whole screen.
  if (framework::Widget* set = FindWidget(kSetId)) framework::RedrawOnDisplay(set);
}

void PicturePageScreen::Repaint() { framework::RedrawOnDisplay(this); }

// A static function to suit SetCallback: screen is the this pointer registered with it. The result
// is 1 when the notice was acted on and 0 when it was ignored.
std::uint8_t PicturePageScreen::OnWidget(void* screen, framework::Application*,
                                         framework::Widget* widget, std::uint16_t code) {
  auto* self = static_cast<PicturePageScreen*>(screen);
  const std::int32_t id = widget->GetId();
  // Tested before the click filter, so a notice of the grid brings SET into line with the
  // selection whatever its code.
  if (id == kGridId) {
    self->EnableSetFromGrid();
    return 1;
  }
  if (code != framework::NOTIFY_CLICKED) return 0;
  if (id == kFirstPageId) {
    self->OnFirstPage();
  } else if (id == self->layout_.previousPageId) {
    self->OnPreviousPage();
  } else if (id == kNextPageId) {
    self->OnNextPage();
  } else if (id == self->layout_.lastPageId) {
    self->OnLastPage();
  } else if (id == kBackId) {
    self->OnBack();
  } else if (id == kSetId) {
    self->OnSet();
  } else {
    return 0;
  }
  return 1;
}

}  // namespace social
