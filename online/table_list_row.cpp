/*
 * Builds a lobby row out of skin bitmaps and keeps it in step with one table entry. The
 * constructor creates the picture, the button and the labels once; SetEntry then copies an entry
 * and rewrites them, so the same row can show one table after another. A click runs from the
 * button through OnJoinTap to the row's parent, which can ask the row for its entry.
 */
#include "online/table_list_row.h"

#include "framework/ui/button.h"
#include "framework/ui/label.h"
#include "framework/ui/messages.h"
#include "framework/ui/picture.h"
#include "game/game_shell.h"
#include "game/sound_effect_ids.h"
#include "platform/format.h"
#include "table/caption_button.h"
#include "table/popup_widgets.h"
#include "table/skin_lookup.h"

namespace online {
namespace {

constexpr const char* kRowEntry = "wndJoinBlank";
constexpr table::CaptionButtonLook kJoinLook{"wndJoinJoin", "wndJoinJoinPushed",
                                             "wndJoinJoinDisabled"};
constexpr std::uint32_t kBackgroundLayer = 1;
constexpr std::uint32_t kJoinLayer = 2;
constexpr std::uint32_t kLabelLayer = 4;
constexpr std::int32_t kLabelY = 4;
constexpr std::int32_t kLabelHeight = 13;
constexpr unsigned kCentred = 5;
constexpr std::int32_t kTableSeats = 8;

struct LabelPlace {
  std::int32_t id;
  std::int32_t x;
  std::int32_t width;
};

// Positions count from the row's left edge, and each label ends 2 before the next begins: 62 + 43
// = 105, and the stake label starts at 107.
constexpr LabelPlace kLabels[] = {
    {TableListRow::kTableIdLabel, 62, 43},
    {TableListRow::kStakeLabel, 107, 37},
    {TableListRow::kSeatsLabel, 146, 45},
    {TableListRow::kLastLabel, 193, 46},
};

// Looked up at each use and not kept, so a row shows the skins of the moment when its entry is
// set. Null while there is no shell.
SkinBank* UiSkins() {
  game::GameShell* shell = game::GetGameShell();
  return shell != nullptr ? shell->GetUiSkins() : nullptr;
}

}  // namespace

// Every type other than 2 and 3, unknown ones included, reads as "5/10".
std::u16string_view StakeCaption(std::int32_t stakeType) {
  switch (stakeType) {
    case 2:
      return u"25/NL";
    case 3:
      return u"25/PL";
    default:
      return u"5/10";
  }
}

TableListRow::TableListRow(std::int32_t id, const framework::RECT& rect,
                           framework::UiObject* parent)
    : Container(id, rect, nullptr, parent) {
  const table::SkinPlace row = table::PlaceOf(UiSkins(), kRowEntry);
  background_ = new framework::Picture(kBackgroundId, 0, 0, row.width, row.height, row.bitmap, this);
  background_->SetColorKey(row.colourKey);
  AddChild(kBackgroundLayer, background_);

  // The skin gives the button's place in the same coordinates as the row's, so the difference is
  // its place inside the row: a button at x 250 over a row at x 10 lands at 240.
  const table::SkinPlace join = table::PlaceOf(UiSkins(), kJoinLook.normal);
  join_ = table::MakeCaptionButton(kJoinId, this, UiSkins(), kJoinLook, u"JOIN", join.x - row.x,
                                   join.y - row.y);
  join_->SetCallback(this, &TableListRow::OnJoinTap);
  AddChild(kJoinLayer, join_);

  for (const LabelPlace& place : kLabels) AddLabel(place.id, place.x, place.width);
}

framework::Label* TableListRow::AddLabel(std::int32_t id, std::int32_t x, std::int32_t width) {
  auto* label = new framework::Label(id, x, kLabelY, width, kLabelHeight, this);
  label->SetBitmapFont(table::PopupFont("SmallAvatar"));
  label->SetFormat(kCentred);
  // A blank stands in until SetEntry writes the real text.
  label->SetText(u" ");
  AddChild(kLabelLayer, label);
  return label;
}

// The id must be one from kLabels: the child found is cast to a label and used without a check.
void TableListRow::SetLabel(std::int32_t id, std::u16string_view text) {
  auto* label = static_cast<framework::Label*>(FindChild(id));
  label->SetText(text);
  label->SetVisible(true);
}

// Undoes whatever an earlier entry left on the button: images, bounds, caption, and a disabled or
// hidden state.
void TableListRow::ResetJoinButton() {
  const table::SkinPlace row = table::PlaceOf(UiSkins(), kRowEntry);
  background_->SetBitmap(row.bitmap);
  const table::SkinPlace join = table::PlaceOf(UiSkins(), kJoinLook.normal);
  join_->SetNormalImage(join.bitmap);
  join_->SetPressedImage(table::PlaceOf(UiSkins(), kJoinLook.pushed).bitmap);
  join_->SetDisabledImage(table::PlaceOf(UiSkins(), kJoinLook.disabled).bitmap);
  join_->SetBounds(join.x - row.x, join.y - row.y, join.width, join.height);
  join_->SetText(u"JOIN");
  join_->SetDisabled(false);
  join_->SetVisible(true);
}

void TableListRow::SetEntry(const TableEntry& entry) {
  // Copied first, because the labels below are filled from the row's own copy.
  entry_ = entry;
  ResetJoinButton();
  SetLabel(kTableIdLabel, platform::Format(u"%d", entry_.tableId));
  SetLabel(kStakeLabel, StakeCaption(entry_.StakeType()));
  // With three seats taken this reads "3/8".
  SetLabel(kSeatsLabel, platform::Format(u"%d/%d", entry_.SeatsTaken(), kTableSeats));
  SetLabel(kLastLabel, platform::Format(u"%d", TextAsInt(entry_.extra)));
}

// Static, so the row comes in as the pointer that the constructor gave to SetCallback. Returns 1
// for a click and 0 for any other notification.
std::uint8_t TableListRow::OnJoinTap(void* row, framework::Application*,
                                     framework::Widget* control, std::uint16_t code) {
  if (code != framework::NOTIFY_CLICKED) return 0;
  game::PlaySoundEffect(game::SFX_CLICK);
  auto* self = static_cast<TableListRow*>(row);
  // No data goes along; the parent gets the row itself and reads the chosen table through
  // GetEntry.
  if (control->GetId() == kJoinId) NotifyParent(self, kJoinTableCode, nullptr);
  return 1;
}

}  // namespace online
