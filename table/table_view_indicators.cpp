// The view's chat box, battery and radio bars, session clock, received seat pictures and the
// maps of the server's codes.
#include "engine/engine_codes.h"
#include "engine/game_table.h"
#include "engine/player.h"
#include "framework/app/application.h"
#include "framework/ui/picture.h"
#include "framework/ui/progress_bar.h"
#include "framework/ui/text_list_view.h"
#include "game/game_shell.h"
#include "game/settings.h"
#include "graphics/canvas.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "table/chat_rows.h"
#include "table/skin_lookup.h"
#include "table/status_levels.h"
#include "table/table_view_screen.h"

namespace table {

namespace {

// Upper limit on the scroll steps for one added text, so the loop ends even if ScrollDown keeps
// reporting success.
constexpr int kMaxChatScrolls = 10;
// RemoveDealerInfoLines recognises its lines by these colours alone. Any other chat text added in
// one of them would be removed as well.
constexpr Colour kDealerInfoColours[] = {0, 240};

// A copy of the received picture scaled into a width x height picture, leaving a
// one-pixel edge right and bottom.
std::unique_ptr<Bitmap> ScaledCopy(Bitmap& source, int width, int height) {
  auto copy = std::make_unique<Bitmap>();
  // A failed Create gives a null copy, which callers store as having no picture.
  if (copy->Create(width, height, 3, ROT_NONE, false) == nullptr) return nullptr;
  copy->StretchBlit(0, 0, width - 2, height - 2, &source, 0, 0, 66, 48);
  return copy;
}

// Runs from 0 to 86399, so 01:02:03 gives 3723. It starts again at midnight, which AddSessionTime
// has to allow for.
int SecondsOfDay() {
  const platform::SystemTime now = platform::GetSystemTime();
  return now.hour * 3600 + now.minute * 60 + now.second;
}

}  // namespace

void TableViewScreen::AddTableChatLine(std::u16string_view text, unsigned colour, bool repaint) {
  auto* chat = dynamic_cast<framework::TextListView*>(WidgetOf(ids::kChatBox));
  if (chat == nullptr) return;
  if (!text.empty()) {
    // Each row of a split text carries the same colour, so a later removal by colour catches all
    // rows of a long line.
    for (const std::u16string& row : SplitChatRows(text)) chat->AddLine(row, colour, 0);
    // Scrolls one step at a time until the box reports that it cannot go further. An empty text
    // skips this block but can still ask for a repaint.
    for (int n = 0; n < kMaxChatScrolls && chat->ScrollDown(1); ++n) {
    }
  }
  if (repaint) DrawControl(chat);
}

void TableViewScreen::PlayEffect(int effect) {
  game::PlaySoundEffect(effect);
}

void TableViewScreen::RemoveDealerInfoLines() {
  auto* chat = dynamic_cast<framework::TextListView*>(WidgetOf(ids::kChatBox));
  if (chat == nullptr) return;
  // Goes from the last line to the first, so that removing one does not shift the lines still to
  // be visited.
  for (std::int32_t index = chat->GetItemCount() - 1; index >= 0; --index) {
    const std::u16string* key = chat->GetKeyAt(index);
    if (key == nullptr) continue;
    const Colour colour = chat->GetLineColor(*key);
    for (Colour dealer : kDealerInfoColours) {
      if (colour == dealer) {
        chat->RemoveItemAt(index);
        // The line is gone at this point, so it must not be compared with the second colour and
        // removed twice.
        break;
      }
    }
  }
}

void TableViewScreen::UpdateStatusIndicators(bool repaint) {
  std::uint8_t percent = 0;
  const bool reading = platform::GetBatteryLifePercent(&percent);
  // A failed reading or a figure above 100 comes back as not shown. The bar is then hidden and
  // keeps its old fill and value.
  const BatteryDisplay battery = BatteryDisplayFor(reading, percent);
  if (auto* bar = dynamic_cast<framework::ProgressBar*>(WidgetOf(ids::kBattery))) {
    bar->SetVisible(battery.shown);
    if (battery.shown) {
      bar->SetFillBitmap(
          PlaceOf(UiSkins(), battery.red ? "wndGBBatteryIndRed" : "wndGBBatteryIndGreen").bitmap);
      bar->SetValue(battery.value);
      if (repaint) DrawControl(bar);
    }
  }

  // With no signal the result is off with value 0, so the bar empties while the radio-off picture
  // appears; any other level hides that picture.
  const RadioDisplay radio = RadioDisplayFor(platform::GetRadioSignalLevel());
  framework::Widget* radioOff = WidgetOf(ids::kRadioOff);
  if (radioOff != nullptr) radioOff->SetVisible(radio.off);
  auto* bar = dynamic_cast<framework::ProgressBar*>(WidgetOf(ids::kRadio));
  if (bar != nullptr) bar->SetValue(radio.value);
  if (!repaint) return;
  DrawControl(bar);
  if (radio.off) DrawControl(radioOff);
}

// Must run before AddSessionTime, which measures from this moment.
void TableViewScreen::StartSessionClock() { sessionStartSeconds_ = SecondsOfDay(); }

void TableViewScreen::AddSessionTime(bool ownOnly) {
  game::Settings* settings = Context().GetTableSettings();
  engine::GameTable* model = Table();
  if (settings == nullptr || model == nullptr) return;
  // Started at 86000 and read at 300, the session counts 300 seconds; started at 1000 and read at
  // 1600, it counts 600. The start is not moved here, so a second call without StartSessionClock
  // adds the same seconds again.
  const int now = SecondsOfDay();
  // After midnight only the seconds since then are known to belong to this session.
  const int elapsed = now < sessionStartSeconds_ ? now : now - sessionStartSeconds_;
  auto add = [&](const engine::Player& player) {
    settings->UpdateStatistics(player.GetStatsIndex(), elapsed, 0, 0, 0, 0, 0, 0, 0, 0);
  };
  // When no own player is at the table, even ownOnly goes on to the loop over the occupied seats.
  if (ownOnly && model->GetMyPlayer() != nullptr) {
    add(*model->GetMyPlayer());
    return;
  }
  for (int seat = 0; seat < kSeatCount; ++seat) {
    if (model->IsSeatOccupied(seat)) add(*model->GetPlayer(seat));
  }
}

void TableViewScreen::SetSeatPicture(std::unique_ptr<Bitmap> picture, int seat) {
  if (picture == nullptr || seat < 0 || seat >= kSeatCount) return;
  const auto s = static_cast<std::size_t>(seat);
  // Both scaled copies are made before the move below, since they read from the picture that the
  // move gives away. A null picture leaves the seat's old ones in place.
  mediumSeatPictures_[s] = ScaledCopy(*picture, 40, 31);
  smallSeatPictures_[s] = ScaledCopy(*picture, 27, 21);
  receivedPictures_[s] = std::move(picture);
}

void TableViewScreen::ClearSeatPictures(int seat) {
  if (seat < 0 || seat >= kSeatCount) return;
  const auto s = static_cast<std::size_t>(seat);
  receivedPictures_[s].reset();
  mediumSeatPictures_[s].reset();
  smallSeatPictures_[s].reset();
}

// Returns the medium copy. The screen keeps ownership, so the pointer holds only until the seat's
// pictures are next set or cleared.
Bitmap* TableViewScreen::GetSeatPicture(int seat) const {
  if (seat < 0 || seat >= kSeatCount) return nullptr;
  return mediumSeatPictures_[static_cast<std::size_t>(seat)].get();
}

Bitmap* TableViewScreen::GetReceivedSeatPicture(int seat) const {
  if (seat < 0 || seat >= kSeatCount) return nullptr;
  return receivedPictures_[static_cast<std::size_t>(seat)].get();
}

Colour TableViewScreen::SeatTextColour(int seat) {
  static constexpr Colour kColours[kSeatCount] = {0x0000F8, 0x00FC00, 0x0094F8, 0xF69000,
                                                  0xF80000, 0xCC00F8, 0xF80090, 0x00005F};
  // A seat outside the table gets a colour of its own instead of reading past the array.
  if (seat < 0 || seat >= kSeatCount) return 0x140000;
  return kColours[seat];
}

// Codes 1 to 3 pass through; everything else, including 0 and negative codes, becomes 4.
int TableViewScreen::MapSuitCode(int code) { return code >= 1 && code <= 3 ? code : 4; }

int TableViewScreen::MapGameState(int code) { return code >= 1 && code <= 4 ? code : 5; }

// Code 2 is not in the list, so it becomes PLAYER_WAITING like any unknown code.
int TableViewScreen::MapPlayerStatus(int code) {
  switch (code) {
    case 1:
    case 3:
    case 4:
    case 5:
      return code;
    default:
      return engine::PLAYER_WAITING;
  }
}

}  // namespace table
