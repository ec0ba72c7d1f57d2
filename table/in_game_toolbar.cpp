/*
 * Builds the toolbar's column of rows from the single list kRows and keeps it in step with the
 * game. The constructor reads the online flag once, sizes the panel from the skin, and lets
 * BuildRows add background cells, buttons and check boxes at one shared row pitch. Each Draw first
 * copies the settings and seat state into the children, which are found by id. A tap on a button
 * or its check box goes through the static OnRowTapped, which looks the widget's id up in kRows
 * and passes the row's command to the parent.
 */
#include "table/in_game_toolbar.h"

#include <array>

#include "engine/game_table.h"
#include "engine/player.h"
#include "framework/ui/button.h"
#include "framework/ui/check_box.h"
#include "framework/ui/messages.h"
#include "framework/ui/picture.h"
#include "game/settings.h"
#include "table/skin_lookup.h"
#include "table/table_context.h"

namespace table {

// Which layouts show a row, and where its button may be greyed out.
struct ToolbarRow {
  // kOnline must be set for a row that RefreshSeatRows can disable, because only such rows are
  // given a disabled look.
  enum Disabling { kNever, kOnline };

  std::int32_t buttonId;
  const char16_t* caption;
  std::int32_t checkBoxId;  // 0: no check box
  // Eight entries of kRows set this, which must equal kStandaloneRows: that constant sizes the
  // panel and sets the number of background cells.
  bool onStandalone;
  Disabling disabling;

  // A button and its check box report one code: taps on SOUND (button 19) and on its box (18) both
  // give 18.
  std::uint16_t Command() const {
    return static_cast<std::uint16_t>(checkBoxId != 0 ? checkBoxId : buttonId);
  }
};

namespace {

using Row = ToolbarRow;

// Top to bottom as the online table shows them; the standalone table keeps its own subset.
constexpr std::array<Row, GameBoardToolbar::kOnlineRows> kRows{{
    {8, u"MAIN   MENU", 0, true, Row::kNever},
    {9, u"LEAVE   TABLE", 0, false, Row::kNever},
    {10, u"OPTIONS", 0, true, Row::kNever},
    {23, u"TABLE   INFO", 0, true, Row::kNever},
    {13, u"BUY-IN", 0, true, Row::kOnline},
    {20, u"HANDS   HISTORY", 0, true, Row::kOnline},
    {26, u"TALK", 0, false, Row::kOnline},
    {11, u"DEALER   INFO", 12, true, Row::kNever},
    {15, u"POST   BLIND", 14, false, Row::kOnline},
    {17, u"DEAL   OUT", 16, false, Row::kOnline},
    {25, u"SHOW   HAND", 24, false, Row::kOnline},
    {19, u"SOUND", 18, true, Row::kNever},
    {22, u"ANIMATION", 21, true, Row::kNever},
}};

constexpr const char* kCellSkin = "wndGBToolbarButtonBg";
constexpr const char* kCheckBoxSkin = "wndGBToolbarCheckBox";
// Cell ids count down from here, 45 to 33 online and 45 to 38 standalone, which keeps them clear
// of the row ids 8 to 26.
constexpr std::int32_t kFirstCellId = 45;
constexpr std::int32_t kCaptionMargin = 4;
constexpr unsigned kCaptionTopLeft = 0;

// The rows the user's seat governs online: button and check box.
constexpr std::array<std::array<std::int32_t, 2>, 3> kSeatRows{{{15, 14}, {17, 16}, {25, 24}}};

// The test against 0 keeps an id of 0 from matching the rows that have no check box.
const Row* RowWithId(std::int32_t id) {
  for (const Row& row : kRows) {
    if (row.buttonId == id || (row.checkBoxId != 0 && row.checkBoxId == id)) return &row;
  }
  return nullptr;
}

// Without a table model the toolbar takes the standalone layout.
bool IsOnlineTable(TableContext& context) {
  const engine::GameTable* table = context.GetTableModel();
  return table != nullptr && table->IsOnline();
}

// The panel stands on the background cell's skin position; the online one reaches higher.
framework::RECT PanelRect(const SkinPlace& cell, bool online) {
  // The trims in both layouts make the panel end with its stack of cells. For cell height 20,
  // thirteen cells at a pitch of 17 span 12 * 17 + 20 = 224, and the online bottom lies 13 * 18 -
  // 11 = 223 below the top, one less than the span just as the right edge is one less than the
  // width. A change to the pitch needs new trims here.
  const int rowHeight = cell.height - 2;
  if (online) {
    const int top = cell.y - cell.height + 6;
    return {cell.x, top, cell.x + cell.width - 1,
            GameBoardToolbar::kOnlineRows * rowHeight + top - 11};
  }
  const int top = cell.y + 4 * rowHeight;
  return {cell.x, top, cell.x + cell.width - 1,
          top + GameBoardToolbar::kStandaloneRows * rowHeight - 6};
}

}  // namespace

GameBoardToolbar::GameBoardToolbar(std::int32_t id, framework::UiObject* parent,
                                   TableContext& context)
    : Container(id, nullptr, parent), context_(context), online_(IsOnlineTable(context)) {
  // The base is built without a rectangle because the panel's size depends on online_.
  SetRect(PanelRect(PlaceOf(context_.GetUiSkins(), kCellSkin), online_));
  BuildRows();
}

GameBoardToolbar::~GameBoardToolbar() = default;

// The index counts only the rows shown, so the standalone column has no gaps: DEALER INFO is at
// index 7 online and at 5 standalone.
void GameBoardToolbar::BuildRows() {
  const SkinPlace cell = PlaceOf(context_.GetUiSkins(), kCellSkin);
  // The pitch, cell height less 3, is worked out again in AddButton and AddCheckBox; all three
  // must agree or the rows drift off their cells.
  AddCells(GetRowCount(), cell.height - 3, cell.width, cell.height);
  int index = 0;
  for (const Row& row : kRows) {
    if (!online_ && !row.onStandalone) continue;
    AddButton(row, index);
    // Online each check box follows its button; the standalone table adds them after all.
    if (online_ && row.checkBoxId != 0) AddCheckBox(row, index);
    ++index;
  }
  if (online_) return;
  // The second pass has to skip the same rows as the first, so that each check box gets its
  // button's index.
  index = 0;
  for (const Row& row : kRows) {
    if (!row.onStandalone) continue;
    if (row.checkBoxId != 0) AddCheckBox(row, index);
    ++index;
  }
}

void GameBoardToolbar::AddCells(int rowCount, int pitch, int width, int height) {
  Bitmap* picture = PlaceOf(context_.GetUiSkins(), kCellSkin).bitmap;
  for (int i = 0; i < rowCount; ++i) {
    const std::int32_t id = kFirstCellId - i;
    // Each cell overlaps the next by its bottom line; only the last one is whole.
    const int cellHeight = i + 1 < rowCount ? height - 1 : height;
    // A cell's layer is its id, 45 at most, and so a lower number than kRowLayer. With height 20
    // and pitch 17, a cell is 19 high and reaches 2 pixels into the next one, while the last keeps
    // its 20.
    AddChild(static_cast<std::uint32_t>(id),
             new framework::Picture(id, 0, i * pitch, width, cellHeight, picture, this));
  }
}

void GameBoardToolbar::AddButton(const ToolbarRow& row, int index) {
  SkinBank* skins = context_.GetUiSkins();
  const SkinPlace cell = PlaceOf(skins, kCellSkin);
  const SkinPlace box = PlaceOf(skins, kCheckBoxSkin);
  const int pitch = cell.height - 3;
  // A row with a check box gives up the box's width: a cell 120 wide and a box 18 wide leave 98
  // for the button instead of 116.
  const int width = cell.width - 4 - (row.checkBoxId != 0 ? box.width : 0);
  auto* button = new framework::Button(row.buttonId, 2, 2 + index * pitch, width,
                                       cell.height - 4, this);
  button->SetNormalImage(PlaceOf(skins, "wndGBToolbarButton").bitmap);
  button->SetPressedImage(PlaceOf(skins, "wndGBToolbarButtonPushed").bitmap);
  button->SetBitmapFont(context_.FindFont("Button"));
  button->SetPressedBitmapFont(context_.FindFont("ButtonPushed"));
  // The standalone table never runs RefreshSeatRows, so its buttons need no disabled picture or
  // font.
  if (online_ && row.disabling == Row::kOnline) {
    button->SetDisabledImage(PlaceOf(skins, "wndGBToolbarButtonDisabled").bitmap);
    button->SetDisabledBitmapFont(context_.FindFont("ButtonDisabled"));
  }
  button->SetTextFormat(kCaptionTopLeft);
  button->SetHorizontalMargins(kCaptionMargin, 0);
  button->SetVerticalMargins(kCaptionMargin, 0);
  button->SetText(row.caption);
  // The toolbar is handed over as the callback's first argument, since OnRowTapped is static.
  button->SetCallback(this, &GameBoardToolbar::OnRowTapped);
  AddChild(kRowLayer, button);
}

void GameBoardToolbar::AddCheckBox(const ToolbarRow& row, int index) {
  SkinBank* skins = context_.GetUiSkins();
  const SkinPlace cell = PlaceOf(skins, kCellSkin);
  const SkinPlace box = PlaceOf(skins, kCheckBoxSkin);
  // The cell and box positions come from the same skin, so their difference places the box inside
  // the panel; x of 10 and 102 give 90.
  auto* checkBox = new framework::CheckBox(row.checkBoxId, box.x - cell.x - 2,
                                           2 + index * (cell.height - 3), box.width,
                                           cell.height - 4, this);
  checkBox->SetNormalImage(box.bitmap);
  checkBox->SetPressedImage(PlaceOf(skins, "wndGBToolbarCheckBoxActive").bitmap);
  // The disabled picture is the normal one, so a greyed-out row differs only in its button.
  if (online_ && row.disabling == Row::kOnline) checkBox->SetDisabledImage(box.bitmap);
  checkBox->SetCallback(this, &GameBoardToolbar::OnRowTapped);
  AddChild(kRowLayer, checkBox);
}

int GameBoardToolbar::Draw(Canvas* canvas) {
  // Reading the state at every draw means that a changed setting needs no notice to the toolbar;
  // it shows at the next draw.
  RefreshToolbar();
  return Container::Draw(canvas);
}

framework::LRESULT GameBoardToolbar::OnMessage(framework::Application*, std::uint32_t message,
                                               framework::WPARAM, framework::LPARAM,
                                               std::int32_t* handled) {
  // Just the two focus messages are marked handled; the return value is 0 either way.
  const bool focus = message == framework::MSG_FOCUS_IN || message == framework::MSG_FOCUS_OUT;
  *handled = focus ? 1 : 0;
  return 0;
}

void GameBoardToolbar::RefreshToolbar() {
  // Without settings these three boxes keep their last state, while the seat rows are still
  // refreshed online.
  if (const game::Settings* settings = context_.GetTableSettings()) {
    SetChecked(kToolbarSound, settings->IsSoundOn());
    SetChecked(kToolbarAnimation, settings->IsAnimationOn());
    SetChecked(kToolbarDealerInfo, settings->IsDealerInfoOn());
  }
  if (online_) RefreshSeatRows();
}

// Online only: what needs a seat, a stored hand or voice sharing is greyed out without it.
void GameBoardToolbar::RefreshSeatRows() {
  const engine::GameTable* table = context_.GetTableModel();
  const game::Settings* settings = context_.GetTableSettings();
  // Seat -1 means that the user is not sitting, and a missing table counts the same.
  const bool seated = table != nullptr && table->GetMySeat() != -1;
  SetEnabled(kToolbarBuyIn, seated);
  SetEnabled(kToolbarHandsHistory,
             table != nullptr && table->GetHandState().GetStoredHandLogCount() != 0);
  SetEnabled(kToolbarTalk, settings != nullptr && settings->IsVoiceShared());
  // Button and box are switched together, as either one can be tapped for the row's command.
  for (const auto& [buttonId, checkBoxId] : kSeatRows) {
    SetEnabled(buttonId, seated);
    SetEnabled(checkBoxId, seated);
  }
  // The return also guards the next line: seated implies that table is not null. The three boxes
  // keep their last check marks meanwhile.
  if (!seated) return;
  const engine::Player* me = table->GetMyPlayer();
  SetChecked(kToolbarDealOut, me != nullptr && me->IsSittingOut());
  SetChecked(kToolbarShowHand, settings != nullptr && settings->IsAutoShowHand());
  SetChecked(kToolbarPostBlind, settings != nullptr && settings->IsAutoPostBlind());
}

void GameBoardToolbar::SetChecked(std::int32_t checkBoxId, bool checked) {
  // The ids passed in are those of the boxes, such as 16 for DEAL OUT and not its button 17. The
  // cast gives null for a missing child or one of another type, and the call then does nothing.
  auto* checkBox = dynamic_cast<framework::CheckBox*>(FindChild(checkBoxId));
  if (checkBox == nullptr) return;
  checkBox->SetChecked(checked);
  checkBox->SetVisible(true);
}

void GameBoardToolbar::SetEnabled(std::int32_t id, bool enabled) {
  if (framework::Widget* widget = FindChild(id)) widget->SetDisabled(!enabled);
}

std::uint8_t GameBoardToolbar::OnRowTapped(void* toolbar, framework::Application*,
                                           framework::Widget* widget, std::uint16_t) {
  // The row is found from the widget's own id, not from the code argument; an unknown id is
  // reported as not handled.
  const Row* row = RowWithId(widget->GetId());
  if (row == nullptr) return 0;
  std::int32_t handled = 0;
  // The parent's answer comes back through handled, which stays 0 if nothing is written, and is
  // then narrowed to a byte.
  NotifyParent(static_cast<GameBoardToolbar*>(toolbar), row->Command(), &handled);
  return static_cast<std::uint8_t>(handled);
}

}  // namespace table
