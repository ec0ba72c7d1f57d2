/*
 * Runs the online lobby, where the user filters, creates and joins tables. An action sends its
 * request and then blocks in RunWaitBox. The club's answer arrives through OnNetMessage while that
 * modal loop runs, and its handler ends the box with a result code on which the blocked method
 * acts. The field pending_ tells the handlers which request is waiting, so an answer of another
 * kind does not end the box. A lost connection ends the box too, or leaves the lobby directly when
 * there is none. The rows show a window of tables_ that begins at firstRow_.
 */
#include "online/lobby_screen.h"

#include <algorithm>

#include "framework/app/application.h"
#include "framework/ui/button.h"
#include "framework/ui/check_box.h"
#include "framework/ui/label.h"
#include "framework/ui/messages.h"
#include "framework/ui/picture.h"
#include "framework/ui/radio_button.h"
#include "framework/ui/widget_layer.h"
#include "framework/ui/widget_support.h"
#include "game/app.h"
#include "game/glow_picture.h"
#include "game/message_box_dialog.h"
#include "game/screen_title.h"
#include "game/sound_effect_ids.h"
#include "online/app_session.h"
#include "online/field_readers.h"
#include "online/game_net_client.h"
#include "online/packet.h"
#include "online/protocol.h"
#include "online/table_list_row.h"
#include "online/table_session.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/resources.h"
#include "table/caption_button.h"
#include "table/skin_lookup.h"

namespace online {
namespace {

constexpr std::int32_t kBackgroundId = 1;
constexpr std::int32_t kTitleId = 2;
constexpr std::int32_t kOnlineMarkId = 4;
constexpr std::int32_t kListPanelId = 13;
constexpr std::int32_t kBoxBottomId = 16;
constexpr std::int32_t kTitleBarId = 17;
constexpr std::int32_t kRowSpacing = 19;

constexpr int kPleaseWaitString = 7;
constexpr int kLostString = 13;
constexpr int kTableFullString = 21;
constexpr int kNoTableString = 24;
constexpr int kCreateRefusedString = 26;
constexpr int kSeatGoneString = 27;
constexpr int kJoinedString = 43;
constexpr std::u16string_view kCreatedText = u"Successfully created new game table.";
constexpr std::u16string_view kSignedInElsewhereText =
    u"You  have  signed  in  on  another  device.";
constexpr std::u16string_view kCountFormat = u"Currently  Online  :  %d";
constexpr std::uint32_t kCreateAnswerPauseMs = 1500;
constexpr std::string_view kJoinButtonField = "15";

constexpr table::CaptionButtonLook kBackLook{"wndAllButton1_1", "wndAllButton1_1Pushed"};
constexpr table::CaptionButtonLook kPlayNowLook{"wndJoinPlayNow", "wndJoinPlayNowPushed",
                                                "wndJoinPlayNowDisabled"};
constexpr table::CaptionButtonLook kRefreshLook{"wndJoinRefresh", "wndJoinRefreshActive"};
constexpr table::CaptionButtonLook kScrollUpLook{"wndJoinScrollUp", "wndJoinScrollUpActive",
                                                 "wndJoinScrollUpDisabled"};
constexpr table::CaptionButtonLook kScrollDownLook{"wndJoinScrollDown", "wndJoinScrollDownActive",
                                                   "wndJoinScrollDownDisabled"};
constexpr table::CaptionButtonLook kFilterDoneLook{"wndJoinFilterDone", "wndJoinFilterDoneActive"};
constexpr table::CaptionButtonLook kCreateDoneLook{"wndJoinCreateTableDone",
                                                   "wndJoinCreateTableDoneActive"};

// The normal entry gives a control its place, size, colour key and first bitmap; from the checked
// entry only the bitmap is used.
struct Toggle {
  const char* normal;
  const char* checked;
};
constexpr Toggle kFilterLook{"wndJoinFilter", "wndJoinFilterActive"};
constexpr Toggle kCreateLook{"wndJoinCreateTable", "wndJoinCreateTableActive"};
// Entry i belongs to stake type i + 1, here and in kCreateStakeLooks and the captions in
// AddPanels. Reordering one of them would make a box show one stake and choose another.
constexpr Toggle kFilterStakeLooks[3] = {
    {"wndJoinFilterCheckBoxLL", "wndJoinFilterCheckBoxLL_Active"},
    {"wndJoinFilterCheckBoxNL", "wndJoinFilterCheckBoxNL_Active"},
    {"wndJoinFilterCheckBoxPL", "wndJoinFilterCheckBoxPL_Active"},
};
constexpr Toggle kCreateStakeLooks[3] = {
    {"wndJoinCreateTableCheckBoxLL", "wndJoinCreateTableCheckBoxLL_Active"},
    {"wndJoinCreateTableCheckBoxNL", "wndJoinCreateTableCheckBoxNL_Active"},
    {"wndJoinCreateTableCheckBoxPL", "wndJoinCreateTableCheckBoxPL_Active"},
};

// A check box or radio button at its skin place with a centred caption in the button fonts;
// its checked picture is the pressed one.
template <typename Box>
Box* MakeToggle(std::int32_t id, framework::UiObject* parent, SkinBank* skins, const Toggle& look,
                std::u16string_view caption, const BitmapFont* font, const BitmapFont* pushedFont) {
  const table::SkinPlace normal = table::PlaceOf(skins, look.normal);
  auto* box = new Box(id, normal.x, normal.y, normal.width, normal.height, parent);
  box->SetNormalImage(normal.bitmap);
  box->SetPressedImage(table::PlaceOf(skins, look.checked).bitmap);
  box->SetColorKey(normal.colourKey);
  box->SetBitmapFont(font);
  box->SetPressedBitmapFont(pushedFont);
  box->SetTextFormat(5);
  box->SetText(caption);
  return box;
}

}  // namespace

// The filter is a decimal number whose digits are the chosen stake types. Its digits become flags,
// which drops duplicates and other digits, then one flag is flipped and the number is rebuilt in
// ascending order. So 13 with type 2 gives 123, 123 with type 1 gives 23, and 2 with type 2 gives
// 0. A stake type outside 1 to 3 flips nothing.
std::int32_t ToggleStakeFilter(std::int32_t filter, std::int32_t stakeType) {
  bool chosen[4] = {};
  for (std::int32_t rest = filter; rest > 0; rest /= 10) {
    const std::int32_t digit = rest % 10;
    if (digit >= 1 && digit <= 3) chosen[digit] = true;
  }
  if (stakeType >= 1 && stakeType <= 3) chosen[stakeType] = !chosen[stakeType];
  std::int32_t toggled = 0;
  for (std::int32_t type = 1; type <= 3; ++type) {
    if (chosen[type]) toggled = toggled * 10 + type;
  }
  return toggled;
}

// Joins the chosen digits with bars, so 13 becomes "1|3". With nothing chosen all three types are
// asked for, so 0 and 123 make the same request.
std::string StakeFilterRequest(std::int32_t filter) {
  std::string request;
  for (const char digit : std::to_string(filter)) {
    if (digit < '1' || digit > '3') continue;
    if (!request.empty()) request += '|';
    request += digit;
  }
  return request.empty() ? "1|2|3" : request;
}

LobbyScreen::LobbyScreen(game::App& app)
    : ScreenBase(kScreenId, 0, 0, 320, 240, nullptr), app_(app) {
  AddControls();
  AddPanels();
  // Comes after AddControls, which makes the label that this looks up.
  UpdateTableCount();
}

LobbyScreen::~LobbyScreen() = default;

void LobbyScreen::AddControls() {
  SkinBank* skins = app_.GetUiSkins();
  game::AddScreenTitle(*this, app_, {kBackgroundId, kTitleBarId, kTitleId}, u"Join");

  const table::SkinPlace mark = table::PlaceOf(skins, "wndJoinOnline");
  auto* online = new framework::Picture(kOnlineMarkId, mark.x, mark.y, mark.width, mark.height,
                                        mark.bitmap, this);
  online->SetColorKey(mark.colourKey);
  AddWidget(2, online);
  AddWidget(2, new game::GlowPicture(kListPanelId, 31, 76, 260, 101, mark.bitmap, this));
  for (const auto& [id, entry, layer] :
       {std::tuple{kBoxBottomId, "wndJoinBoxBottom", 2u}, std::tuple{kHeadingsId, "wndJoinTableTitle", 3u},
        std::tuple{kPanelId, "wndJoinBoxTop", 3u}}) {
    const table::SkinPlace place = table::PlaceOf(skins, entry);
    auto* picture = new framework::Picture(id, place.x, place.y, place.width, place.height,
                                           place.bitmap, this);
    picture->SetColorKey(place.colourKey);
    // Only the box bottom shows from the start. OnTableList shows the headings once there are
    // tables, and ShowPanel shows the panel picture.
    picture->SetVisible(id == kBoxBottomId);
    AddWidget(layer, picture);
  }

  const auto addButton = [&](std::int32_t id, const table::CaptionButtonLook& look,
                             std::u16string_view caption, std::uint32_t layer) {
    framework::Button* button = table::MakeCaptionButtonAtSkin(id, this, skins, look, caption);
    // The lobby's controls all report to one static handler, which gets this screen as its first
    // argument and chooses the action by id.
    button->SetCallback(this, &LobbyScreen::OnControl);
    AddWidget(layer, button);
    return button;
  };
  addButton(kBackId, kBackLook, u"BACK", 2);
  addButton(kPlayNowId, kPlayNowLook, u"PLAY NOW", 3);
  const BitmapFont* font = app_.FindFont("Button");
  const BitmapFont* pushedFont = app_.FindFont("ButtonPushed");
  for (const auto& [id, look, caption, layer] :
       {std::tuple{kFilterId, kFilterLook, u"FILTER", 3u}, std::tuple{kCreateId, kCreateLook, u"CREATE", 4u}}) {
    auto* box = MakeToggle<framework::CheckBox>(id, this, skins, look, caption, font, pushedFont);
    box->SetCallback(this, &LobbyScreen::OnControl);
    AddWidget(layer, box);
  }
  addButton(kRefreshId, kRefreshLook, u"REFRESH", 3);

  auto* count = new framework::Label(kCountLabelId, 112, 51, 161, 13, this);
  count->SetBitmapFont(app_.FindFont("SmallAvatar"));
  count->SetFormat(5);
  count->SetText(u"Currently  Online  :  ");
  AddWidget(4, count);

  const table::SkinPlace rowPlace = table::PlaceOf(skins, "wndJoinBlank");
  // The row widgets are made once and reused: scrolling changes the entries they hold, not their
  // places. Row i lies 19 x i below the first.
  for (std::int32_t i = 0; i < kRows; ++i) {
    auto* row = new TableListRow(
        kFirstRowId + i,
        framework::BoxRect(rowPlace.x, rowPlace.y + kRowSpacing * i, rowPlace.width, rowPlace.height),
        this);
    row->SetCallback(this, &LobbyScreen::OnControl);
    row->SetVisible(false);
    AddWidget(4, row);
  }
  // Both scroll buttons stay hidden until FillRows finds more tables than rows.
  addButton(kScrollUpId, kScrollUpLook, u"", 5)->SetVisible(false);
  addButton(kScrollDownId, kScrollDownLook, u"", 5)->SetVisible(false);
}

void LobbyScreen::AddPanels() {
  SkinBank* skins = app_.GetUiSkins();
  const BitmapFont* font = app_.FindFont("Button");
  const BitmapFont* pushedFont = app_.FindFont("ButtonPushed");
  const std::u16string_view captions[3] = {u"5/10", u"25/NL", u"25/PL"};

  framework::Button* filterDone =
      table::MakeCaptionButtonAtSkin(kFilterDoneId, this, skins, kFilterDoneLook, u"DONE");
  filterDone->SetCallback(this, &LobbyScreen::OnControl);
  AddWidget(kFilterLayers[0], filterDone);
  for (std::int32_t i = 0; i < 3; ++i) {
    auto* box = MakeToggle<framework::CheckBox>(kFilterFirstStakeId + i, this, skins,
                                                kFilterStakeLooks[i], captions[i], font, pushedFont);
    box->SetCallback(this, &LobbyScreen::OnControl);
    AddWidget(kFilterLayers[1], box);
  }
  framework::Button* createDone =
      table::MakeCaptionButtonAtSkin(kCreateDoneId, this, skins, kCreateDoneLook, u"DONE");
  createDone->SetCallback(this, &LobbyScreen::OnControl);
  AddWidget(kCreateLayers[0], createDone);
  for (std::int32_t i = 0; i < 3; ++i) {
    auto* radio = MakeToggle<framework::RadioButton>(kCreateFirstStakeId + i, this, skins,
                                                     kCreateStakeLooks[i], captions[i], font,
                                                     pushedFont);
    radio->SetChecked(i == 0);
    radio->SetCallback(this, &LobbyScreen::OnControl);
    AddWidget(kCreateLayers[1], radio);
  }
  ShowLayers(kFilterLayers, false);
  ShowLayers(kCreateLayers, false);
}

// The cast is unchecked, so the id must be that of a widget that exists and is a Button.
framework::Button* LobbyScreen::Control(std::int32_t id) const {
  return static_cast<framework::Button*>(FindWidget(id));
}

TableListRow* LobbyScreen::Row(std::int32_t index) const {
  return static_cast<TableListRow*>(FindWidget(kFirstRowId + index));
}

void LobbyScreen::ShowLayers(const std::uint32_t (&layers)[2], bool show) {
  for (const std::uint32_t layer : layers) FindLayer(layer)->SetVisible(show);
}

void LobbyScreen::Repaint() { framework::SendAppMessage(platform::WM_PAINT, 0, 0); }

// Looked up afresh for each use and not kept, because ConnectionLost can end the session while a
// wait box runs. Callers must test for null.
GameNetClient* LobbyScreen::Session() const { return AppNetClient(); }

std::uint8_t LobbyScreen::OnControl(void* lobby, framework::Application*,
                                    framework::Widget* control, std::uint16_t code) {
  auto* self = static_cast<LobbyScreen*>(lobby);
  const std::int32_t id = control->GetId();
  // Rows are handled before the click test, because they report more than one code and OnJoinRow
  // needs the code to fill its request.
  if (id >= kFirstRowId && id < kFirstRowId + kRows) {
    return static_cast<std::uint8_t>(self->OnJoinRow(static_cast<TableListRow*>(control), code));
  }
  if (code != framework::NOTIFY_CLICKED) return 0;
  switch (id) {
    case kPlayNowId:
      return static_cast<std::uint8_t>(self->OnPlayNow());
    case kScrollUpId:
      return static_cast<std::uint8_t>(self->OnScrollUp());
    case kScrollDownId:
      return static_cast<std::uint8_t>(self->OnScrollDown());
    case kFilterId:
      return static_cast<std::uint8_t>(self->OnFilterToggle());
    case kCreateId:
      return static_cast<std::uint8_t>(self->OnCreateToggle());
    case kRefreshId:
      return static_cast<std::uint8_t>(self->RefreshTableList());
    case kBackId:
      return static_cast<std::uint8_t>(self->OnBack());
    default:
      break;
  }
  // The ids from the DONE button to the third stake box are treated as one range, so no other
  // control may have an id inside it. The create panel below follows the same rule.
  if (id >= kFilterDoneId && id < kFilterFirstStakeId + 3) {
    return static_cast<std::uint8_t>(self->OnFilterPanel(id));
  }
  if (id >= kCreateDoneId && id < kCreateFirstStakeId + 3) {
    return static_cast<std::uint8_t>(self->OnCreatePanel(id));
  }
  return 0;
}

framework::LRESULT LobbyScreen::OnMessage(framework::Application* app, std::uint32_t message,
                                          framework::WPARAM wParam, framework::LPARAM lParam,
                                          std::int32_t* handled) {
  if (message == framework::MSG_SHOWN) {
    // The listener is set before the refresh, because the table list reaches this screen through
    // it while RefreshTableList is still waiting. OnBack clears it, so each showing has to set it
    // again.
    if (GameNetClient* session = Session()) session->SetListener(this);
    RefreshTableList();
    *handled = 1;
    return 0;
  }
  return OnScreenEvent(app, message, wParam, lParam, handled);
}

// ---- The list ----

void LobbyScreen::UpdateTableCount() {
  auto* count = static_cast<framework::Label*>(FindWidget(kCountLabelId));
  // The number is the size of tables_, so it counts the tables of the list and not the players.
  count->SetText(platform::Format(kCountFormat, static_cast<std::int32_t>(tables_.size())));
}

void LobbyScreen::AddTableEntry(const TableEntry& entry) { tables_.push_back(entry); }

void LobbyScreen::FillRows() {
  const auto tableCount = static_cast<std::int32_t>(tables_.size());
  // The arrows matter only when the list is longer than the rows. With two tables more than rows,
  // Up is disabled at firstRow_ 0 and Down at firstRow_ 2, where the last table is in view.
  if (tableCount > kRows) {
    framework::Button* up = Control(kScrollUpId);
    framework::Button* down = Control(kScrollDownId);
    up->SetVisible(true);
    down->SetVisible(true);
    up->SetDisabled(firstRow_ == 0);
    down->SetDisabled(firstRow_ + kRows >= tableCount);
  }
  for (std::int32_t i = 0; i < kRows; ++i) {
    TableListRow* row = Row(i);
    const std::int32_t index = firstRow_ + i;
    if (index < tableCount) {
      row->SetEntry(tables_[static_cast<std::size_t>(index)]);
      row->SetVisible(true);
    } else {
      // Rows past the end of the list are hidden, so they cannot be tapped with an old entry.
      row->SetVisible(false);
    }
  }
}

std::int32_t LobbyScreen::OnScrollUp() {
  app_.PlayEffect(game::SFX_CLICK);
  Control(kScrollDownId)->SetDisabled(false);
  // Stops at the first table, so repeated taps cannot make the index negative.
  firstRow_ = std::max(0, firstRow_ - 1);
  Control(kScrollUpId)->SetDisabled(firstRow_ <= 0);
  FillRows();
  Repaint();
  return 1;
}

std::int32_t LobbyScreen::OnScrollDown() {
  app_.PlayEffect(game::SFX_CLICK);
  Control(kScrollUpId)->SetDisabled(false);
  const auto tableCount = static_cast<std::int32_t>(tables_.size());
  // The furthest start is the one that puts the last table in the last row. The inner max keeps it
  // at 0 when the tables do not fill the rows.
  firstRow_ = std::min(firstRow_ + 1, std::max(0, tableCount - kRows));
  Control(kScrollDownId)->SetDisabled(firstRow_ + kRows >= tableCount);
  FillRows();
  Repaint();
  return 1;
}

// Blocks until EndModal or the box's own button gives a result. The request is recorded before
// DoModal, since answers are handled inside it, and cleared afterwards so that a late answer
// matches nothing. The box object itself stays in waitBox_, and the caller must reset it before
// opening another dialog or leaving the screen.
std::int32_t LobbyScreen::RunWaitBox(std::u16string_view text, Request request) {
  waitBox_ = std::make_unique<game::MessageBoxDialog>(kWaitDialogId, game::kButtonsCancel, this);
  waitBox_->SetText(text);
  waitBox_->ShowGreenProgress();
  pending_ = request;
  const std::int32_t result = waitBox_->DoModal();
  pending_ = Request::kNone;
  return result;
}

std::int32_t LobbyScreen::RefreshTableList() {
  // Both panels are closed first, whichever was open, because an open panel hides the rows that
  // the new list will fill.
  ClosePanel(kFilterId);
  ClosePanel(kCreateId);
  if (GameNetClient* session = Session()) {
    ChunkList body;
    body.AppendText(StakeFilterRequest(stakeFilter_));
    session->SendTableListRequest(body);
  }
  tables_.clear();
  firstRow_ = 0;
  waitBox_.reset();
  const std::int32_t result = RunWaitBox(platform::LoadString(kPleaseWaitString), Request::kList);
  // If the user cancels before a list arrives, tables_ is still empty and this hides the rows of
  // the old list.
  FillRows();
  if (result == kLobbyLost) {
    ConnectionLost();
    // Returns at once, because ConnectionLost has already removed the wait box and retired this
    // screen.
    return 1;
  }
  waitBox_.reset();
  if (result == kLobbyNoTable) {
    game::RunMessageBox(kNoticeDialogId, game::kButtonsOk, this, platform::LoadString(kNoTableString));
  }
  return 1;
}

void LobbyScreen::OnTableList(const ChunkList& body) {
  tables_.clear();
  firstRow_ = 0;
  const std::uint32_t fields = body.Count();
  // Four fields per table, then one trailing field.
  for (std::uint32_t first = 0; first + 5 <= fields; first += 4) {
    // With 9 fields this runs for first 0 and 4 and gives two tables, leaving the ninth field
    // over. With 1 field it does not run.
    AddTableEntry(TableEntry(FieldText(body, first), FieldText(body, first + 1),
                             FieldText(body, first + 2), FieldText(body, first + 3)));
  }
  FillRows();
  UpdateTableCount();
  // A list may also arrive when none was asked for. It then updates the rows but must not end a
  // box that waits for something else.
  const bool waiting = waitBox_ != nullptr && pending_ == Request::kList;
  framework::Button* playNow = Control(kPlayNowId);
  // A single field is the trailing one alone, which means that the club has no table to offer.
  // RefreshTableList then shows the notice after its box has ended.
  if (fields == 1) {
    playNow->SetDisabled(true);
    FindWidget(kHeadingsId)->SetVisible(false);
    if (waiting) {
      waitBox_->EndModal(kLobbyNoTable);
      return;
    }
  } else {
    playNow->SetDisabled(false);
    FindWidget(kHeadingsId)->SetVisible(true);
    if (waiting) waitBox_->EndModal(kLobbyDone);
  }
  Repaint();
}

// ---- Panels ----

void LobbyScreen::ShowPanel(const std::uint32_t (&layers)[2], bool show) {
  ShowLayers(layers, show);
  FindWidget(kPanelId)->SetVisible(show);
  // The panel lies over the list, whose rows would show through it and take its taps.
  if (show) {
    for (std::int32_t i = 0; i < kRows; ++i) Row(i)->SetVisible(false);
  } else {
    // Brings back only the rows that have a table, from the current scroll position.
    FillRows();
  }
}

// Any id other than kFilterId means the create panel. Closing a closed panel only sets the same
// state again, so callers need not ask first.
void LobbyScreen::ClosePanel(std::int32_t boxId) {
  const bool filter = boxId == kFilterId;
  ShowPanel(filter ? kFilterLayers : kCreateLayers, false);
  auto* box = static_cast<framework::CheckBox*>(FindWidget(boxId));
  box->SetChecked(false);
  // TogglePanel puts the checked bitmap in as the normal image while a panel is open, so
  // unchecking alone would leave the box looking pressed.
  box->SetNormalImage(
      table::PlaceOf(app_.GetUiSkins(), (filter ? kFilterLook : kCreateLook).normal).bitmap);
}

std::int32_t LobbyScreen::TogglePanel(std::int32_t boxId) {
  app_.PlayEffect(game::SFX_CLICK);
  const bool filter = boxId == kFilterId;
  // The other panel has to close before this one opens. ClosePanel shows the rows again through
  // FillRows, and the later ShowPanel must have the last word to hide them.
  ClosePanel(filter ? kCreateId : kFilterId);
  auto* box = static_cast<framework::CheckBox*>(FindWidget(boxId));
  // The check box has already changed its state when the click is reported, so this is the state
  // to show.
  const bool open = box->IsChecked();
  const Toggle& look = filter ? kFilterLook : kCreateLook;
  box->SetNormalImage(table::PlaceOf(app_.GetUiSkins(), open ? look.checked : look.normal).bitmap);
  ShowPanel(filter ? kFilterLayers : kCreateLayers, open);
  Repaint();
  return 1;
}

std::int32_t LobbyScreen::OnFilterToggle() { return TogglePanel(kFilterId); }

std::int32_t LobbyScreen::OnCreateToggle() { return TogglePanel(kCreateId); }

std::int32_t LobbyScreen::OnFilterPanel(std::int32_t id) {
  app_.PlayEffect(game::SFX_CLICK);
  if (id == kFilterDoneId) {
    ClosePanel(kFilterId);
    // Only DONE asks the club for a new list; tapping a stake box just changes stakeFilter_ for
    // the next request.
    return RefreshTableList();
  }
  // The offset from the first box plus 1 is the stake type, so the second box gives 2.
  stakeFilter_ = ToggleStakeFilter(stakeFilter_, id - kFilterFirstStakeId + 1);
  return 1;
}

std::int32_t LobbyScreen::OnCreatePanel(std::int32_t id) {
  app_.PlayEffect(game::SFX_CLICK);
  if (id != kCreateDoneId) {
    createStakeType_ = id - kCreateFirstStakeId + 1;
    for (std::int32_t i = 0; i < 3; ++i) {
      auto* radio = static_cast<framework::RadioButton*>(FindWidget(kCreateFirstStakeId + i));
      // All three radio buttons are set from the tapped id, so exactly one is checked afterwards.
      radio->SetChecked(kCreateFirstStakeId + i == id);
      framework::RedrawOnDisplay(radio);
    }
    return 1;
  }
  ClosePanel(kCreateId);
  if (GameNetClient* session = Session()) {
    ChunkList body;
    body.AppendText(std::to_string(createStakeType_));
    session->SendCreateTable(body);
  }
  waitBox_.reset();
  const std::int32_t result = RunWaitBox(platform::LoadString(kPleaseWaitString), Request::kCreate);
  if (result == kLobbyLost) {
    ConnectionLost();
  } else if (result == kLobbyDone) {
    // The create answer never ends the box with this code; it comes from the box's own Cancel
    // button, and the user stays in the lobby.
    waitBox_.reset();
  } else {
    waitBox_.reset();
    // The wait box is gone by now. It was made with this screen as its parent, and EnterTable
    // closes and retires the screen.
    EnterTable(createStakeType_, true);
  }
  return 1;
}

// ---- Joining ----

std::int32_t LobbyScreen::OnJoinRow(TableListRow* row, std::uint16_t code) {
  const TableEntry entry = row->GetEntry();
  if (GameNetClient* session = Session()) {
    ChunkList extra;
    // The field is present either way: the join button sends its code, and another tap on the row
    // sends an empty text.
    extra.AppendText(code == kJoinTableCode ? kJoinButtonField : "");
    session->SendJoinTable(entry.key, extra);
  }
  // Read before the wait, from a copy of the entry, because a table list arriving meanwhile
  // refills the rows. An entry without stake items is read as empty text, and EnterTable settles
  // the type.
  const std::int32_t stakeType = TextAsInt(entry.stakeItems.empty() ? "" : entry.stakeItems[0]);
  waitBox_.reset();
  const std::int32_t result = RunWaitBox(platform::LoadString(kPleaseWaitString), Request::kJoin);
  if (result == kLobbyDone) {
    waitBox_.reset();
  } else if (result == kLobbyLost) {
    ConnectionLost();
  } else {
    waitBox_.reset();
    EnterTable(stakeType, false);
  }
  return 1;
}

std::int32_t LobbyScreen::OnPlayNow() {
  if (GameNetClient* session = Session()) session->SendPlayNow();
  waitBox_.reset();
  const std::int32_t result = RunWaitBox(platform::LoadString(kJoinedString), Request::kPlayNow);
  waitBox_.reset();
  switch (result) {
    case kLobbyEntered:
      // The user picked no table here, so the stake type is the one OnJoinAnswer stored from the
      // club's answer.
      EnterTable(joinedStakeType_, false);
      return 1;
    case kLobbyDone:
      // Cancelling withdraws the request for a seat.
      if (GameNetClient* session = Session()) session->LeaveTable();
      app_.SetTableScreen(nullptr);
      return 1;
    case kLobbyLost:
      ConnectionLost();
      return 1;
    default:
      return 0;
  }
}

void LobbyScreen::OnCreateAnswer(const ChunkList& body) {
  // An answer that comes after the user cancelled, or while another request waits, is dropped.
  if (waitBox_ == nullptr || pending_ != Request::kCreate) return;
  const std::int32_t created = FieldInt(body, 0);
  waitBox_->SetText(created != 0 ? std::u16string(kCreatedText)
                                 : platform::LoadString(kCreateRefusedString));
  Repaint();
  // The repaint above must come first: this sleep blocks the thread, and the new text would
  // otherwise not show until the pause is over.
  platform::Sleep(kCreateAnswerPauseMs);
  // Only the answer 1 opens the table. After a refusal the box stays with its text until the user
  // closes it.
  if (created == 1 && waitBox_ != nullptr) waitBox_->EndModal(kLobbyEntered);
}

void LobbyScreen::OnJoinAnswer(const ChunkList& body) {
  // The same answer type serves a tapped row and PLAY NOW, so either request counts as waiting.
  const bool waiting =
      waitBox_ != nullptr && (pending_ == Request::kJoin || pending_ == Request::kPlayNow);
  switch (FieldInt(body, 0)) {
    case 1:
      joinedStakeType_ = 1;
      // One field ends the wait without a table, while six fields seat the user and carry the
      // stake type in the last. Other counts leave the box waiting.
      if (body.Count() == 1) {
        if (waiting) waitBox_->EndModal(kLobbyDone);
      } else if (body.Count() == 6) {
        joinedStakeType_ = FieldInt(body, 5);
        if (waiting) waitBox_->EndModal(kLobbyEntered);
      }
      return;
    case 2:
      // A refusal changes only the text. The box stays open, and closing it takes the user back to
      // the lobby.
      if (waiting) waitBox_->SetText(platform::LoadString(kTableFullString));
      break;
    case 0:
      if (waiting) waitBox_->SetText(platform::LoadString(kSeatGoneString));
      break;
    default:
      return;
  }
  Repaint();
}

std::int32_t LobbyScreen::OnNetMessage(NetSession* session, const Packet& packet) {
  return OnLobbyMessage(session, packet);
}

std::int32_t LobbyScreen::OnLobbyMessage(NetSession* session, const Packet& packet) {
  const ChunkList& body = packet.GetBody();
  switch (packet.GetType()) {
    case PACKET_TABLE_LIST:
      OnTableList(body);
      return 1;
    case PACKET_CREATE_TABLE:
      OnCreateAnswer(body);
      return 1;
    case PACKET_JOIN_TABLE:
      // FieldInt reads a missing field as 0, so an empty body would be taken for the answer that
      // the seat is gone.
      if (body.Count() == 0) break;
      OnJoinAnswer(body);
      return 1;
    default:
      break;
  }
  return ScreenBase::OnNetMessage(session, packet);
}

// ---- Leaving ----

void LobbyScreen::EnterTable(std::int32_t stakeType, bool creator) {
  // A type other than 2 or 3 becomes 1, so the 0 read from a text without a number opens a type 1
  // table. The table is opened first because GetTableScreen below needs its screen; this lobby is
  // retired last, once the new screen is showing.
  OpenTable(app_, stakeType == 2 || stakeType == 3 ? stakeType : 1, creator);
  Close();
  if (framework::Form* screen = app_.GetTableScreen()) screen->Show();
  app_.RetireScreen(this);
}

std::int32_t LobbyScreen::OnBack() {
  app_.PlayEffect(game::SFX_CLICK);
  app_.ShowMainMenu();
  // The session stays for the next visit; nothing listens to it meanwhile.
  if (GameNetClient* session = Session()) session->SetListener(nullptr);
  // Retired after the listener is cleared, so the session no longer points to a screen that is
  // going away.
  app_.RetireScreen(this);
  return 1;
}

void LobbyScreen::ConnectionLost() {
  waitBox_.reset();
  // The session ends before the notice opens, because the notice runs its own modal loop and
  // further connection events could reach this screen during it. The wait box goes first, as the
  // notice uses the same dialog id.
  EndAppSession(app_);
  game::RunMessageBox(kWaitDialogId, game::kButtonsOk, this,
                      signedInElsewhere_ ? std::u16string(kSignedInElsewhereText)
                                         : platform::LoadString(kLostString));
  app_.ShowMainMenu();
  app_.RetireScreen(this);
}

std::int32_t LobbyScreen::OnConnectionEvent(NetSession* session, std::int32_t status) {
  // The account logged in elsewhere: the club closes this connection next, and the user is
  // told why.
  if (status == platform::kNetSignedInElsewhere) signedInElsewhere_ = true;
  if (status != platform::kNetConnectionLost && status != platform::kNetCouldNotConnect &&
      status != kNetStatusLostOutsideTable && status != platform::kNetSignedInElsewhere) {
    // Other statuses do not end the lobby and are left to the base class.
    return ScreenBase::OnConnectionEvent(session, status);
  }
  // With a box open this event is handled inside its DoModal, so the box must not be destroyed
  // here. Ending it with kLobbyLost lets the waiting method return and call ConnectionLost itself.
  if (waitBox_ != nullptr) {
    waitBox_->StopProgress();
    waitBox_->EndModal(kLobbyLost);
    return 0;
  }
  ConnectionLost();
  return 1;
}

}  // namespace online
