/*
 * Shows the hand logs as a list on the left and a page of text rows on the right. The constructor
 * builds the widgets once, and OnShow fills them on every opening. What the page shows follows
 * from two things: the row selected in the list, which SelectedLog turns into a log, and
 * scrollOffset_, the log line in the top row. Whatever changes either of them must call ShowPage
 * afterwards, which rewrites the rows and sets the state of the two line buttons. The log text is
 * read from the hand state each time.
 */
#include "table/hands_history_screen.h"

#include <algorithm>

#include "engine/hand_state.h"
#include "framework/ui/button.h"
#include "framework/ui/label.h"
#include "framework/ui/messages.h"
#include "framework/ui/picture.h"
#include "framework/ui/skin_picture.h"
#include "framework/ui/widget_support.h"
#include "game/game_shell.h"
#include "game/glow_button.h"
#include "game/glow_picture.h"
#include "game/glow_scroll_view.h"
#include "game/settings.h"
#include "game/sound_effect_ids.h"
#include "platform/format.h"
#include "table/caption_button.h"
#include "table/popup_widgets.h"

namespace table {
namespace {

// These ids are used next to the public ones in the class, which take 3, 4, 7, 8 and the numbers
// from 20 up, so a new id must keep clear of both sets.
constexpr std::int32_t kBackgroundId = 1;
constexpr std::int32_t kTitleId = 2;
constexpr std::int32_t kPagePanelId = 5;
constexpr std::int32_t kTitleBarId = 6;
constexpr std::int32_t kListLineHeight = 11;
// The rows have to fit the page panel, which covers y 42 to 202. Row 0 starts at 47 and row 18 at
// 47 + 18 * 8 = 191, ending at 199. In width they run from 89 to 289, short of the line buttons at
// 296.
constexpr std::int32_t kLineX = 89;
constexpr std::int32_t kLineY = 47;
constexpr std::int32_t kLinePitch = 8;
constexpr std::int32_t kLineWidth = 200;
// Red in the low byte.
constexpr Colour kSelectionColour = 150 | (250 << 8) | (150 << 16);
constexpr Colour kListTextColour = 0;

// The pointer is the one given to SetCallback. It was a HandsHistoryScreen* when it became void*,
// so it must be cast back to exactly that type and not to a base class.
HandsHistoryScreen* ScreenOf(void* screen) { return static_cast<HandsHistoryScreen*>(screen); }

}  // namespace

// Keeps a reference to the hand state, which must outlive the screen. No log is read yet; that
// waits for OnShow.
HandsHistoryScreen::HandsHistoryScreen(framework::Form* parent, engine::HandState& hand,
                                       SkinBank* smileyBank, const game::Settings* settings)
    : ScreenBase(kScreenId, 0, 0, 320, 240, parent), hand_(hand) {
  AddBackground();
  AddOkButton();
  AddHandList(smileyBank, settings);
  lineDown_ = AddLineButton(kLineDownId, 296, 186, "wndChatLogDown", "wndChatLogDownActive",
                            "wndChatLogDownDisabled");
  lineDown_->SetCallback(this, &HandsHistoryScreen::OnLineDown);
  lineUp_ = AddLineButton(kLineUpId, 296, 45, "wndChatLogUp", "wndChatLogUpActive",
                          "wndChatLogUpDisabled");
  lineUp_->SetCallback(this, &HandsHistoryScreen::OnLineUp);
  for (int row = 0; row < kPageLines; ++row) {
    auto* label = new framework::Label(kFirstLineLabelId + row, kLineX, kLineY + kLinePitch * row,
                                       kLineWidth, kLinePitch, this);
    label->SetBitmapFont(PopupFont("SmallAvatarDark"));
    // A blank holds the place until the first ShowPage writes the rows.
    label->SetText(u" ");
    lineLabels_[static_cast<std::size_t>(row)] = label;
    AddWidget(6, label);
  }
}

void HandsHistoryScreen::AddBackground() {
  const framework::SkinPicture background = PopupSkin(PopupBackgroundSkins(), "wndBackgroundAll");
  AddWidget(1, new framework::Picture(kBackgroundId, 0, 0, background.width, background.height,
                                      background.bitmap, this));
  const framework::SkinPicture titleBar = PopupSkin(PopupUiSkins(), "wndBackgroundTitle");
  AddWidget(2, new framework::Picture(kTitleBarId, 0, 0, titleBar.width, titleBar.height,
                                      titleBar.bitmap, this));
  auto* title = new framework::Label(kTitleId, 22, 4, 180, 30, this);
  title->SetBitmapFont(PopupFont("Title"));
  title->SetText(u"History");
  AddWidget(5, title);
  // The page's panel; the skin gives it the scroll-down picture.
  const framework::SkinPicture panel = PopupSkin(PopupUiSkins(), "wndChatLogDown");
  AddWidget(5, new game::GlowPicture(kPagePanelId, 85, 42, 224, 160, panel.bitmap, this));
}

void HandsHistoryScreen::AddOkButton() {
  framework::Button* ok = MakeCaptionButtonAtSkin(kOkId, this, PopupUiSkins(),
                                                  {"wndAllButton1_1", "wndAllButton1_1Pushed"}, u"OK");
  ok->SetCallback(this, &HandsHistoryScreen::OnOk);
  AddWidget(5, ok);
}

void HandsHistoryScreen::AddHandList(SkinBank* smileyBank, const game::Settings* settings) {
  handList_ = new game::GlowScrollView(kHandListId, 10, 42, 75, 160, framework::SELECT_SINGLE,
                                       kListLineHeight, smileyBank, this);
  // The scroll buttons take the bank by reference, so without a bank the list is built without
  // them.
  if (SkinBank* skins = PopupUiSkins()) {
    handList_->AddScrollButton(false, 62, 3, *skins, "wndChatLogUp", "wndChatLogUpActive",
                               "wndChatLogUpDisabled");
    handList_->AddScrollButton(true, 62, 144, *skins, "wndChatLogDown", "wndChatLogDownActive",
                               "wndChatLogDownDisabled");
  }
  handList_->SetFont(u"Arial", 12, 5, 400, 0, 0);
  handList_->SetSelectionColor(kSelectionColour);
  // The band is light and the hands' names dark.
  handList_->SetSelectionBehindText(true);
  // Without settings the list simply knows no smileys.
  if (settings != nullptr) {
    for (int n = 0; n < settings->GetSmileyCount(); ++n) {
      if (const game::SmileyEntry* smiley = settings->GetSmiley(n)) {
        handList_->AddSmiley(smiley->code, smiley->name);
      }
    }
  }
  handList_->SetCallback(this, &HandsHistoryScreen::OnHandListChanged);
  AddWidget(3, handList_);
}

// The normal picture gives the button its size and its colour key, and the pressed and disabled
// pictures are drawn under the same ones, so the three skins should match. The caller sets the
// callback, the one thing besides place and pictures in which the two buttons differ.
framework::Button* HandsHistoryScreen::AddLineButton(std::int32_t id, std::int32_t x,
                                                     std::int32_t y, const char* normal,
                                                     const char* active,
                                                     const char* disabled) {
  SkinBank* skins = PopupUiSkins();
  const framework::SkinPicture picture = PopupSkin(skins, normal);
  auto* button = new game::GlowButton(id, x, y, picture.width, picture.height, this);
  button->SetNormalImage(picture.bitmap);
  button->SetPressedImage(PopupSkin(skins, active).bitmap);
  button->SetDisabledImage(PopupSkin(skins, disabled).bitmap);
  button->SetColorKey(picture.colorKey);
  AddWidget(6, button);
  return button;
}

std::int32_t HandsHistoryScreen::OnShow(framework::Application*) {
  // Set back before the list is filled, so that a page shown because of the new selection would
  // already start at the top.
  scrollOffset_ = 0;
  FillHandList();
  ShowPage();
  return 0;
}

// The row order is what links the list to the logs, because SelectedLog uses the row index as the
// index of the stored log. With three stored hands, rows 0 to 2 are those hands and row 3 is the
// hand in play. Sorting the rows or adding one in front would open the wrong logs.
void HandsHistoryScreen::FillHandList() {
  handList_->RemoveAll();
  for (int n = 0; n < hand_.GetStoredHandLogCount(); ++n) {
    const engine::TextLog* log = hand_.GetStoredHandLog(n);
    // Log ids count from 0 and the names from 1, so id 0 is listed as Hand#1.
    handList_->AddLine(platform::Format(u"Hand#%d", log->GetId() + 1), kListTextColour, n);
  }
  const engine::TextLog& current = hand_.CurrentHandLog();
  handList_->AddLine(platform::Format(u"Hand#%d", current.GetId() + 1), kListTextColour,
                     hand_.GetStoredHandLogCount());
  // This is the first stored hand, or the hand in play when nothing is stored yet.
  handList_->SelectItemAt(0);
}

// The last row, and a list without a selection, stand for the hand in play.
const engine::TextLog& HandsHistoryScreen::SelectedLog() {
  const std::u16string* key = handList_->GetSelectedKey();
  const std::int32_t index = key != nullptr ? handList_->FindItemIndex(*key) : -1;
  // Relies on a null result for an index outside the stored logs: -1 when nothing is selected, and
  // the stored count for the last row.
  const engine::TextLog* stored = hand_.GetStoredHandLog(index);
  return stored != nullptr ? *stored : hand_.CurrentHandLog();
}

void HandsHistoryScreen::ShowPage() {
  const engine::TextLog& log = SelectedLog();
  const int count = log.GetLineCount();
  for (int row = 0; row < kPageLines; ++row) {
    const engine::TextLogEntry* line = log.GetLine(scrollOffset_ + row);
    // Rows past the end of the log are overwritten with a blank, or lines of the log shown before
    // would stay in them.
    lineLabels_[static_cast<std::size_t>(row)]->SetText(line != nullptr ? line->text : u" ");
  }
  lineDown_->SetDisabled(scrollOffset_ + kPageLines >= count);
  lineUp_->SetDisabled(scrollOffset_ <= 0);
}

// Kept within the log, so a held button cannot run past either end.
void HandsHistoryScreen::ScrollBy(std::int32_t lines) {
  // The highest offset that still fills the page: 25 lines give 6. For 10 lines the difference is
  // -9, and the max with 0 is needed because std::clamp must not get an upper bound below the
  // lower one.
  const std::int32_t last = std::max(0, SelectedLog().GetLineCount() - kPageLines);
  scrollOffset_ = std::clamp(scrollOffset_ + lines, 0, last);
  ShowPage();
  framework::RedrawOnDisplay(this);
}

std::uint8_t HandsHistoryScreen::OnOk(void* screen, framework::Application*, framework::Widget*,
                                      std::uint16_t) {
  game::PlaySoundEffect(game::SFX_CLICK);
  ScreenOf(screen)->EndModal(kOkResult);
  return 1;
}

std::uint8_t HandsHistoryScreen::OnLineDown(void* screen, framework::Application*,
                                            framework::Widget*, std::uint16_t) {
  ScreenOf(screen)->ScrollBy(1);
  return 1;
}

std::uint8_t HandsHistoryScreen::OnLineUp(void* screen, framework::Application*,
                                          framework::Widget*, std::uint16_t) {
  ScreenOf(screen)->ScrollBy(-1);
  return 1;
}

std::uint8_t HandsHistoryScreen::OnHandListChanged(void* screen, framework::Application*,
                                                   framework::Widget*, std::uint16_t code) {
  // Other notifications from the list are passed over, so they do not throw the page back to its
  // top.
  if (code != framework::NOTIFY_CHANGED) return 0;
  HandsHistoryScreen* self = ScreenOf(screen);
  // The old offset belongs to another log. An offset of 30 from a long log would show only blank
  // rows in one of 10 lines.
  self->scrollOffset_ = 0;
  self->ShowPage();
  return 1;
}

}  // namespace table
