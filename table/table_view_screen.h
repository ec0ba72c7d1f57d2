#pragma once
// The poker table as both play modes show it: felt, eight seats, board, pots, dealer button,
// turn marker, bet chips, battery and radio bars and the chat box. The derived screens add
// their controls and drive the game; the view only mirrors the model.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/engine_hooks.h"
#include "game/screen_base.h"
#include "graphics/bitmap.h"
#include "graphics/canvas.h"
#include "table/bet_amount_target.h"
#include "table/seat_layout.h"
#include "table/table_context.h"

#include "framework/ui/widget.h"

namespace framework {
class CheckBox;
class Label;
class Picture;
class TextListView;
}  // namespace framework

namespace table {

class GameBoardToolbar;

// Control ids; per-seat and per-card ids add the seat, card or pot number.
namespace ids {
inline constexpr std::int32_t kFelt = 1;
inline constexpr std::int32_t kBottomStrip = 2;
inline constexpr std::int32_t kBattery = 4;
inline constexpr std::int32_t kFoldButton = 6;
inline constexpr std::int32_t kCallButton = 7;
inline constexpr std::int32_t kRaiseButton = 8;
inline constexpr std::int32_t kRadio = 9;
inline constexpr std::int32_t kDealerButton = 10;
inline constexpr std::int32_t kTurnMarker = 11;
inline constexpr std::int32_t kButtonBackground1 = 12;
inline constexpr std::int32_t kButtonBackground2 = 13;
inline constexpr std::int32_t kButtonBackground3 = 14;
inline constexpr std::int32_t kRadioOff = 15;
inline constexpr std::int32_t kName = 20;
inline constexpr std::int32_t kStack = 30;
inline constexpr std::int32_t kSeatTapArea = 40;
inline constexpr std::int32_t kBoardCard = 50;
inline constexpr std::int32_t kChatBox = 56;
inline constexpr std::int32_t kBetAmount = 60;
inline constexpr std::int32_t kSeatPanel = 70;
inline constexpr std::int32_t kSeparator = 80;
inline constexpr std::int32_t kPot = 90;
inline constexpr std::int32_t kSeatPicture = 110;
inline constexpr std::int32_t kFirstHoleCard = 140;
inline constexpr std::int32_t kSecondHoleCard = 150;
inline constexpr std::int32_t kSitButton = 160;
inline constexpr std::int32_t kBetChips = 170;
inline constexpr std::int32_t kStatusMark = 180;
inline constexpr std::int32_t kToolbarButton = 59;
}  // namespace ids

// The widget timer the derived screens refresh the indicators on, and its period.
inline constexpr std::int32_t kIndicatorTimer = 3;
inline constexpr std::uint32_t kIndicatorPeriodMs = 60000;

class TableViewScreen : public game::ScreenBase,
                        public engine::EngineHooks,
                        public BetAmountTarget {
 public:
  // Builds every control from the state of the context's table at this moment.
  TableViewScreen(std::int32_t screenId, TableContext& context);
  // Saves the settings.
  ~TableViewScreen() override;

  // Called by the engine while it runs a hand.
  void RepaintSeat(int seat) override;
  void ShowDealerButton(int seat, bool show, bool repaint) override;
  void ShowTurnMarker(int seat, bool show) override;
  // Shows the board card at once.
  void PlayBoardCardEffect(int boardIndex) override;
  void PlayWinnerEffect() override;
  void AddTableChatLine(std::u16string_view text, unsigned colour, bool repaint) override;
  // Plays one of the game's sound effects when sounds are on.
  void PlayEffect(int effect) override;

  // Brought in line with the model after each change of it.
  void UpdateSeat(int seat, bool repaint);
  void UpdatePots(bool repaint);
  void UpdateBoard(bool repaint);
  void UpdateActionButtons(bool repaint);
  // Takes FOLD, CALL and BET away at once, with their plates: the user has acted.
  void HideActionButtons();
  void RepaintActionArea(Canvas* canvas);
  // Drops the dealer's information lines (colours 0 and 240) from the chat box.
  void RemoveDealerInfoLines();
  void UpdateStatusIndicators(bool repaint);

  // The time the user sits at the table, added to the statistics.
  void StartSessionClock();
  void AddSessionTime(bool ownOnly);

  // A picture received for a seat (68 x 50); the screen keeps it with its two scaled copies
  // and deletes the seat's earlier ones. Null is ignored.
  void SetSeatPicture(std::unique_ptr<Bitmap> picture, int seat);
  Bitmap* GetSeatPicture(int seat) const;
  Bitmap* GetReceivedSeatPicture(int seat) const;
  // Deletes the seat's received picture and its scaled copies.
  void ClearSeatPictures(int seat);

  static Colour SeatTextColour(int seat);
  static int MapSuitCode(int code);
  static int MapGameState(int code);
  static int MapPlayerStatus(int code);

  std::int32_t GetPendingAmountCents() const { return pendingAmountCents_; }
  void SetPendingAmountCents(std::int32_t cents) override { pendingAmountCents_ = cents; }
  bool IsShowing() const { return isShowing_; }
  void SetShowing(bool showing) { isShowing_ = showing; }
  // Whether the table's effects may play now: while it shows.
  virtual bool EffectsMayPlay() const { return IsShowing(); }
  std::int32_t GetPaintState() const { return paintState_; }
  void SetPaintState(std::int32_t state) { paintState_ = state; }
  std::int32_t GetSessionStartSeconds() const { return sessionStartSeconds_; }

  bool IsToolbarOpen() const;

  // The turn marker moved to its next frame. When no other message came since the screen last
  // painted itself whole or the marker alone, nothing else changed, so the marker's rectangle
  // is all that needs painting; otherwise the whole screen is painted, as every tick once was.
  void RepaintTurnMarker();
  // Makes every marker tick repaint the whole screen and every batch over the whole canvas
  // copy all of it, as the repaint rules are first written: for the test that shows both ways
  // give the same frames.
  static void SetWholeScreenRepaints(bool whole);

 protected:
  // The controls both table screens add alike; their callbacks go to owner. The user's seat
  // icon takes taps at userTapArea, the others' where their picture is.
  void AddActionButtons(void* owner, framework::WidgetCallback callback);
  void AddToolbar(void* owner, framework::WidgetCallback toggle, framework::WidgetCallback row);
  void AddSeatIcon(int seat, void* owner, framework::WidgetCallback tap, SeatPoint userTapArea);
  GameBoardToolbar* Toolbar() const { return toolbar_; }
  framework::CheckBox* ToolbarButton() const { return toolbarButton_; }

  // Opens or closes the toolbar; the table pauses while it is open.
  void ToggleToolbar();
  // Closes it without touching the table's showing state or drawing.
  void HideToolbar();
  // Closes it and lets the table show again.
  void CloseToolbar();
  // Shows a toggled option's row for a moment, then hides the toolbar.
  void ShowToggledRowThenHide(std::int32_t checkBoxId);

  TableContext& Context() const { return context_; }
  engine::GameTable* Table() const { return context_.GetTableModel(); }
  SkinBank* UiSkins() const { return context_.GetUiSkins(); }

  // The control of that id as a picture, label or any widget; null when missing.
  framework::Picture* PictureOf(std::int32_t id) const;
  framework::Label* LabelOf(std::int32_t id) const;
  framework::Widget* WidgetOf(std::int32_t id) const;

 private:
  void BuildTableControls();
  void BuildIndicators();
  void BuildSeatPanels();
  void BuildSeatControls(int seat);
  void BuildBoardAndPots();
  void BuildChatBox();

  void ShowSeatStatus(int seat, int status);
  void ShowHoleCards(int seat);
  void ShowSeatBet(int seat, bool cutToCents);
  void ShowSeatPicture(int seat);
  // FOLD, CALL and BET with the three plates behind them.
  std::array<framework::Widget*, 6> ActionControls() const;
  // Clears what a player left on the seat; online it offers the seat to sit down.
  void UpdateEmptySeat(int seat, bool repaint);
  // Draws one control alone and flushes its rectangle.
  void DrawControl(framework::Widget* widget);
  // Draws the whole screen clipped to the rectangle and flushes it.
  void DrawScreenClipped(Canvas* canvas, const CanvasRect& rect);

  TableContext& context_;
  // The delivered-message count after which the display shows this screen as a whole paint
  // would, as long as no other message comes; 0 when unknown.
  std::uint64_t screenShownAt_ = 0;
  std::int32_t sessionStartSeconds_ = 0;
  std::int32_t paintState_ = 0;
  std::int32_t pendingAmountCents_ = 0;
  GameBoardToolbar* toolbar_ = nullptr;
  framework::CheckBox* toolbarButton_ = nullptr;
  bool isShowing_ = false;
  std::array<std::unique_ptr<Bitmap>, kSeatCount> receivedPictures_{};
  std::array<std::unique_ptr<Bitmap>, kSeatCount> mediumSeatPictures_{};
  std::array<std::unique_ptr<Bitmap>, kSeatCount> smallSeatPictures_{};
};

}  // namespace table
