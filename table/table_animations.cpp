/*
 * Plays the table's short card, banner and chip effects on the application canvas, blocking the
 * caller until the last frame. A card effect gathers its pictures and a clean background first,
 * then hands a drawing lambda to PlayEffectFrame for each frame, which repaints the background
 * before the card so that no trace of the previous frame stays. The chip effect moves the form's
 * own widgets instead and redraws the form. Enabled is the common gate, and the code after it
 * relies on the canvas it has checked. Waits go through WaitEffectStep, so one queued tap shortens
 * whatever is left of an effect.
 */
#include "table/table_animations.h"

#include <string>

#include "engine/game_table.h"
#include "engine/player.h"
#include "framework/app/application.h"
#include "framework/ui/form.h"
#include "framework/ui/widget.h"
#include "game/game_shell.h"
#include "game/settings.h"
#include "game/sound_effect_ids.h"
#include "platform/clock.h"
#include "table/card_skin_name.h"
#include "table/seat_layout.h"
#include "table/skin_lookup.h"
#include "table/table_context.h"
#include "table/table_view_screen.h"

namespace table {

namespace {

// One wait per frame: a deal takes 22 frames or 1.1 s, a board card 12 frames or 600 ms, and a
// show of hole cards 13 frames or 650 ms, plus drawing time.
constexpr std::uint32_t kCardFrameMs = 50;
constexpr std::uint32_t kWinnerFrameMs = 200;
constexpr std::uint32_t kChipStepMs = 10;
constexpr int kChipSteps = 8;
// Where the bets meet in the middle of the table.
constexpr int kPotX = 173;
constexpr int kPotY = 88;

// Board cards as the flip draws them: 29 x 41 with a one-pixel frame in the picture.
constexpr int kBoardCardY = 86;
constexpr int kBoardCardWidth = 29;
constexpr int kBoardCardHeight = 41;
// Hole cards: two 11 x 21 pictures, the second 8 pixels to the right.
constexpr int kHoleCardWidth = 11;
constexpr int kHoleCardHeight = 21;
constexpr int kHoleCardStep = 8;
// Room for both overlapping cards: a step of 8 plus a width of 11.
constexpr int kHoleSlotWidth = 19;

void PlayCardSound() { game::PlaySoundEffect(game::SFX_CARD); }

// Keeps the widget's size and changes only its position. A null widget is ignored, so callers can
// pass a FindWidget result straight in.
void MoveWidgetTo(framework::Widget* widget, int x, int y) {
  if (widget == nullptr) return;
  const platform::RECT* rect = widget->GetRect();
  widget->SetRect({x, y, x + rect->right - rect->left, y + rect->bottom - rect->top});
}

// Moves the widget a 1/n part of its way to the pot, so that it arrives at n = 1.
void StepTowardPot(framework::Widget* widget, int n) {
  if (widget == nullptr) return;
  const platform::RECT* rect = widget->GetRect();
  // Dividing what is left, not the first distance, absorbs integer rounding. For 100 pixels and n
  // from 8 down to 1 the steps are 12, 12, 12, 12, 13, 13, 13, 13, which end exactly on the pot.
  MoveWidgetTo(widget, rect->left + (kPotX - rect->left) / n, rect->top + (kPotY - rect->top) / n);
}

// A missing picture or an empty size draws nothing, so an effect still runs through its frames and
// keeps its timing when a skin lacks a picture.
void Blit(Canvas& canvas, int x, int y, int w, int h, Bitmap* source, int sx, int sy,
          std::int32_t key = kNoDrawKey) {
  if (source != nullptr && w > 0 && h > 0)
    canvas.DrawBitmap(x, y, w, h, source, sx, sy, key, 100, 0);
}

// The panel area under a seat's hole cards, so the cards can be drawn over a clean slot.
std::unique_ptr<Canvas> HoleSlotCanvas(TableContext& context, int seat) {
  const engine::GameTable* model = context.GetTableModel();
  const bool mine = model != nullptr && seat == model->GetMySeat();
  // Without a model the ordinary panel is used. The source offset depends on seat 0, because that
  // seat's cards lie at another place in the panel picture.
  const SkinPlace panel = PlaceOf(context.GetUiSkins(), mine ? "wndGBPlayerMy" : "wndGBPlayer");
  auto slot = std::make_unique<Canvas>(kHoleSlotWidth, kHoleCardHeight);
  Blit(*slot, 0, 0, kHoleSlotWidth, kHoleCardHeight, panel.bitmap, seat == 0 ? 6 : 36, 14);
  return slot;
}

}  // namespace

void WaitEffectStep(std::uint32_t ms) {
  platform::Message tap;
  // PM_NOREMOVE leaves the tap in the queue, so the following steps see it too and also skip their
  // sleep. Taking it out here would lose the tap for the screen and bring the waits back.
  const bool tapWaits = platform::PeekMessage(&tap, framework::GetMainWindow(),
                                              platform::WM_LBUTTONDOWN, platform::WM_LBUTTONDOWN,
                                              platform::PM_NOREMOVE);
  if (!tapWaits) platform::Sleep(ms);
}

void PlayEffectFrame(const CanvasRect& rect, std::uint32_t waitMs,
                     const std::function<void(Canvas&)>& draw) {
  // Without a canvas the frame is dropped with no wait. Otherwise draw runs before this function
  // returns, which is why callers may capture their locals by reference. BeginUpdate fills old and
  // EndUpdate takes it back, so the two calls must stay paired.
  Canvas* display = framework::GetAppCanvas();
  if (display == nullptr) return;
  CanvasRect old;
  display->BeginUpdate(&rect, &old);
  draw(*display);
  WaitEffectStep(waitMs);
  display->EndUpdate(&old);
}

TableAnimations::TableAnimations(TableContext& context, bool tableShowing)
    : context_(context), tableShowing_(tableShowing) {}

// Checks the canvas as well as the option, since PlayBoardCard and MoveChipsToPot use GetAppCanvas
// afterwards without a null check of their own.
bool TableAnimations::Enabled() const {
  const game::Settings* settings = context_.GetTableSettings();
  return tableShowing_ && settings != nullptr && settings->IsAnimationOn() &&
         framework::GetAppCanvas() != nullptr;
}

bool TableAnimations::PlayDeal(int seat, int firstValue, int firstSuit, int secondValue,
                               int secondSuit) {
  if (!Enabled() || seat < 0 || seat >= kSeatCount) {
    // Without the effect the sound alone paces the table.
    game::PlaySoundEffectToEnd(game::SFX_CARD);
    return false;
  }
  SkinBank* cards = context_.GetFirstCardSkins();
  Bitmap* pictures[2] = {PlaceOf(cards, CardSkinName(firstValue, firstSuit)).bitmap,
                         PlaceOf(cards, CardSkinName(secondValue, secondSuit)).bitmap};
  const SeatPoint at = LayoutOfSeat(seat).holeCards;
  const CanvasRect rect{at.x, at.y, at.x + kHoleSlotWidth, at.y + kHoleCardHeight};
  // An off-screen picture of the slot, used as the background of every frame. It starts without
  // cards and gains each card once that card has risen.
  const std::unique_ptr<Canvas> slot = HoleSlotCanvas(context_, seat);
  for (int card = 0; card < 2; ++card) {
    PlayCardSound();
    const int x = at.x + kHoleCardStep * card;
    // The card rises out of the bottom edge of its slot.
    for (int i = 0; i <= 20; i += 2)
      PlayEffectFrame(rect, kCardFrameMs, [&](Canvas& d) {
        Blit(d, at.x, at.y, kHoleSlotWidth, kHoleCardHeight, slot->GetBitmap(), 0, 0);
        // Shows the top i + 1 rows of the card, ending at the slot's bottom edge: i = 0 gives one
        // row at y + 20, i = 10 gives eleven rows from y + 10, and i = 20 the whole 21 rows at y.
        Blit(d, x, at.y + 20 - i, kHoleCardWidth, i + 1, pictures[card], 0, 0);
      });
    // The first card stays in the slot while the second rises.
    Blit(*slot, kHoleCardStep * card, 0, kHoleCardWidth, kHoleCardHeight, pictures[card], 0, 0);
  }
  return true;
}

bool TableAnimations::PlayBoardCard(int boardIndex) {
  // Sounded before the checks, so the card is heard even when the effect does not play.
  PlayCardSound();
  const engine::GameTable* model = context_.GetTableModel();
  if (!Enabled() || model == nullptr || boardIndex < 0 || boardIndex >= kBoardCardCount)
    return false;
  SkinBank* cards = context_.GetSecondCardSkins();
  const SkinPlace back = PlaceOf(cards, CardSkinName(0, 0));
  const engine::Card card =
      model->GetHandState().BoardCards()[static_cast<std::size_t>(boardIndex)];
  Bitmap* face = PlaceOf(cards, CardSkinName(card.value, card.suit)).bitmap;
  const std::int32_t key = back.colourKey;
  // Cards are 29 wide but only 10 apart, so neighbours overlap: index 2 starts at 118 and reaches
  // to 147.
  const int x0 = 98 + 10 * boardIndex;
  const CanvasRect rect{x0, kBoardCardY, x0 + kBoardCardWidth, kBoardCardY + kBoardCardHeight};

  // Copied from the display before the first frame, so the overlapped neighbours reappear at the
  // sides as the card narrows. Taken any later, the copy would hold the turning card itself.
  Canvas background(kBoardCardWidth, kBoardCardHeight);
  Blit(background, 0, 0, kBoardCardWidth, kBoardCardHeight, framework::GetAppCanvas()->GetBitmap(),
       x0, kBoardCardY);
  // The picture narrowed to its middle, with the back's edge column on both sides, reads as
  // a card turning on its vertical axis.
  auto drawNarrowed = [&](Canvas& display, Bitmap* picture, int o) {
    // o is the number of columns cut from each side. With o = 12 the picture keeps 29 - 24 = 5
    // columns, read from column 13, and the edges fall on x0 + 12 and x0 + 16. The extra 1 in the
    // source position steps over the picture's frame.
    Blit(display, x0, kBoardCardY, kBoardCardWidth, kBoardCardHeight, background.GetBitmap(), 0, 0);
    Blit(display, x0 + o, kBoardCardY, kBoardCardWidth - 2 * o, kBoardCardHeight, picture, o + 1, 1,
         key);
    Blit(display, x0 + o, kBoardCardY, 1, kBoardCardHeight, back.bitmap, 1, 1, key);
    Blit(display, x0 + kBoardCardWidth - 1 - o, kBoardCardY, 1, kBoardCardHeight, back.bitmap, 1, 1,
         key);
  };
  // The back narrows through widths 29, 23, 17, 11 and 5. The frame after it shows only the
  // background, as if the card stood edge-on.
  for (int o = 0; o <= 12; o += 3)
    PlayEffectFrame(rect, kCardFrameMs, [&](Canvas& d) { drawNarrowed(d, back.bitmap, o); });
  PlayEffectFrame(rect, kCardFrameMs, [&](Canvas& d) {
    Blit(d, x0, kBoardCardY, kBoardCardWidth, kBoardCardHeight, background.GetBitmap(), 0, 0);
  });
  // The face widens through 1, 7, 13, 19, 25 and 29. At o = 14 both edge columns fall on the same
  // middle column and cover the face.
  for (int o : {14, 11, 8, 5, 2, 0})
    PlayEffectFrame(rect, kCardFrameMs, [&](Canvas& d) { drawNarrowed(d, face, o); });
  return true;
}

bool TableAnimations::PlayShowCards(int seat) {
  PlayCardSound();
  const engine::GameTable* model = context_.GetTableModel();
  // The seat range is tested before GetPlayer is called, and a missing model or a bad seat ends as
  // a null player, which the next check turns into false.
  const engine::Player* player =
      model != nullptr && seat >= 0 && seat < kSeatCount ? model->GetPlayer(seat) : nullptr;
  if (!Enabled() || player == nullptr) return false;
  SkinBank* cards = context_.GetFirstCardSkins();
  Bitmap* back = PlaceOf(cards, CardSkinName(0, 0)).bitmap;
  Bitmap* faces[2] = {
      PlaceOf(cards, CardSkinName(player->GetCard1().value, player->GetCard1().suit)).bitmap,
      PlaceOf(cards, CardSkinName(player->GetCard2().value, player->GetCard2().suit)).bitmap};
  const SeatPoint at = LayoutOfSeat(seat).holeCards;
  const int x = at.x;
  const int y = at.y;
  const CanvasRect rect{x, y, x + kHoleSlotWidth, y + kHoleCardHeight};
  const std::unique_ptr<Canvas> slot = HoleSlotCanvas(context_, seat);
  auto drawSlot = [&](Canvas& d) {
    Blit(d, x, y, kHoleSlotWidth, kHoleCardHeight, slot->GetBitmap(), 0, 0);
  };
  auto drawEdges = [&](Canvas& d, std::initializer_list<int> columns) {
    for (int column : columns) Blit(d, column, y, 1, kHoleCardHeight, back, 0, 0);
  };
  // Both backs narrow together, 11 - 2c columns each: 11, 9, 7, 5, 3, 1. Drawing the slot first
  // clears the columns the wider frame covered.
  for (int c = 0; c <= 5; ++c)
    PlayEffectFrame(rect, kCardFrameMs, [&](Canvas& d) {
      drawSlot(d);
      for (int card = 0; card < 2; ++card)
        Blit(d, x + kHoleCardStep * card + c, y, kHoleCardWidth - 2 * c, kHoleCardHeight, back,
             c, 0);
      // Left edges of the two cards, then their right edges. At c = 5 each pair meets, on x + 5
      // and x + 13.
      drawEdges(d, {x + c, x + 8 + c, x + 10 - c, x + 18 - c});
    });
  PlayEffectFrame(rect, kCardFrameMs, drawSlot);
  // The reverse of the first loop with the faces: 1 + 2k columns centred on column 5 of each card,
  // so k = 5 shows all 11.
  for (int k = 0; k <= 5; ++k)
    PlayEffectFrame(rect, kCardFrameMs, [&](Canvas& d) {
      drawSlot(d);
      for (int card = 0; card < 2; ++card)
        Blit(d, x + kHoleCardStep * card + 5 - k, y, 1 + 2 * k, kHoleCardHeight, faces[card],
             5 - k, 0);
      drawEdges(d, {x + 5 - k, x + 13 - k, x + 5 + k, x + 13 + k});
    });
  return true;
}

bool TableAnimations::PlayWinner() {
  if (!Enabled()) return false;
  SkinBank* skins = context_.GetUiSkins();
  Bitmap* banner = PlaceOf(skins, "wndGBWin").bitmap;
  const CanvasRect rect{111, 93, 210, 114};
  for (int frame = 0; frame <= 4; ++frame)
    PlayEffectFrame(rect, kWinnerFrameMs, [&](Canvas& d) {
      // Frame 0 is the banner alone; frames 1 to 4 lay a numbered picture over its right part. The
      // banner is redrawn each time so the numbered pictures do not pile up.
      Blit(d, 111, 93, 99, 21, banner, 0, 0);
      if (frame > 0)
        Blit(d, 177, 95, 32, 18, PlaceOf(skins, "wndGBWin" + std::to_string(frame)).bitmap, 0, 0);
    });
  // A frame reaches the display only after its own wait, so without this extra one the last
  // picture would get no time on view.
  WaitEffectStep(kWinnerFrameMs);
  return true;
}

bool TableAnimations::AnyBetOnTable() const {
  const engine::GameTable* model = context_.GetTableModel();
  if (model == nullptr) return false;
  for (int seat = 0; seat < kSeatCount; ++seat) {
    const engine::Player* player = model->IsSeatOccupied(seat) ? model->GetPlayer(seat) : nullptr;
    // The left bet is read for an empty seat too, so chips can still slide when no player sits
    // there.
    if ((player != nullptr && player->GetRoundBet() != 0.0) ||
        model->GetHandState().GetLeftBet(seat) != 0.0)
      return true;
  }
  return false;
}

bool TableAnimations::MoveChipsToPot(framework::Form& screen) {
  // Tested before Enabled, so a round without bets makes no sound in either case.
  if (!AnyBetOnTable()) return false;
  if (!Enabled()) {
    game::PlaySoundEffectToEnd(game::SFX_CHIPS);
    return false;
  }
  game::PlaySoundEffect(game::SFX_CHIPS);
  Canvas* display = framework::GetAppCanvas();
  const CanvasRect area{0, 52, 319, 156};
  // n counts down because StepTowardPot divides by the steps still to go; the final n = 1 covers
  // the whole remainder.
  for (int n = kChipSteps; n >= 1; --n) {
    WaitEffectStep(kChipStepMs);
    CanvasRect old;
    display->BeginUpdate(&area, &old);
    for (int seat = 0; seat < kSeatCount; ++seat) {
      StepTowardPot(screen.FindWidget(ids::kBetAmount + seat), n);
      StepTowardPot(screen.FindWidget(ids::kBetChips + seat), n);
    }
    screen.Draw(display);
    display->EndUpdate(&old);
  }
  // The slide changed the widgets' real positions, so they go back to their layout places here.
  // Nothing is redrawn after that; the display keeps the last frame until the caller paints.
  for (int seat = 0; seat < kSeatCount; ++seat) {
    const SeatPoint label = BetLabelPosition(seat);
    const SeatPoint chips = BetChipsPosition(seat);
    MoveWidgetTo(screen.FindWidget(ids::kBetAmount + seat), label.x, label.y);
    MoveWidgetTo(screen.FindWidget(ids::kBetChips + seat), chips.x, chips.y);
  }
  return true;
}

}  // namespace table
