/*
 * Looks up the word for a seat action and plays it as a fading label over that seat.
 * ShowSeatAction first prepares two off-screen canvases, one with what the display shows under the
 * label and one with the finished label, then draws both in every frame. ActionWord and
 * ActionShowsAmount read the same list through FindAction, so the word and the layout agree for a
 * given code.
 */
#include "table/action_labels.h"

#include <algorithm>
#include <array>

#include "framework/app/application.h"
#include "game/settings.h"
#include "graphics/canvas.h"
#include "table/amount_text.h"
#include "table/seat_layout.h"
#include "table/skin_lookup.h"
#include "table/table_animations.h"
#include "table/table_context.h"

namespace table {

namespace {

constexpr std::uint32_t kLabelFrameMs = 50;
// Centred horizontally and vertically.
constexpr unsigned kCentredText = 5;

struct ActionName {
  const char16_t* word;
  bool showsAmount;
};

// The order must follow SeatActionCode, because FindAction uses code - 1 as the index: code 3
// reads entry 2, CALL.
constexpr std::array<ActionName, 8> kActions{{
    {u"FOLD", false},
    {u"CHECK", false},
    {u"CALL", true},
    {u"BET", true},
    {u"RAISE", true},
    {u"ALL IN", true},
    {u"PSB", false},
    {u"PBB", false},
}};

const ActionName* FindAction(int code) {
  if (code < 1 || code > static_cast<int>(kActions.size())) return nullptr;
  return &kActions[static_cast<std::size_t>(code - 1)];
}

void DrawText(Canvas& canvas, const std::u16string& text, const CanvasRect& rect,
              const BitmapFont* font) {
  if (font != nullptr)
    canvas.DrawBitmapText(text.c_str(), rect, kCentredText, font, 100, kNoBitmapTextBackground);
}

}  // namespace

std::u16string ActionWord(int code) {
  const ActionName* action = FindAction(code);
  return action != nullptr ? action->word : u"";
}

bool ActionShowsAmount(int code) {
  const ActionName* action = FindAction(code);
  return action != nullptr && action->showsAmount;
}

bool ShowSeatAction(TableContext& context, bool tableShowing, int seat, int code,
                    double amount) {
  const game::Settings* settings = context.GetTableSettings();
  Canvas* display = framework::GetAppCanvas();
  if (!tableShowing || settings == nullptr || !settings->IsAnimationOn() || display == nullptr ||
      seat < 0 || seat >= kSeatCount)
    return false;
  const SeatPoint panel = LayoutOfSeat(seat).panel;
  const int x = panel.x + kActionLabelOffsetX;
  const int y = panel.y + kActionLabelOffsetY;
  const int w = kActionLabelWidth;
  const int h = kActionLabelHeight;

  Canvas background(w, h);
  // Copied from the display before the first frame, so it holds the seat without the label.
  background.DrawBitmap(0, 0, w, h, display->GetBitmap(), x, y, kNoDrawKey, 100, 0);
  Canvas label(w, h);
  if (Bitmap* picture = PlaceOf(context.GetUiSkins(), "wndGBMoveAnim").bitmap)
    label.DrawBitmap(0, 0, w, h, picture, 0, 0, kNoDrawKey, 100, 0);
  const BitmapFont* wordFont = context.FindFont("Button");
  if (ActionShowsAmount(code)) {
    // The last two numbers of a rectangle are its right and bottom edges, so the word and amount
    // areas overlap between rows 11 and 14.
    DrawText(label, ActionWord(code), {0, 1, w, 14}, wordFont);
    DrawText(label, SeatAmountText(amount), {0, 11, w, 22}, context.FindFont("Bet"));
  } else {
    DrawText(label, ActionWord(code), {0, 0, w, h}, wordFont);
  }

  // Ten frames at full strength, then ten fading by a tenth each; the last stays at 10 %.
  const CanvasRect rect{x, y, x + w, y + h};
  // Negative k is clamped to 0, so k = -100 to 0 draws at 100; k = 10 draws at 90 and k = 90 at
  // 10.
  for (int k = -100; k < 100; k += 10)
    PlayEffectFrame(rect, kLabelFrameMs, [&](Canvas& d) {
      // Putting the saved background back first keeps the fading label from blending over the
      // stronger one of the frame before.
      d.DrawBitmap(x, y, w, h, background.GetBitmap(), 0, 0, kNoDrawKey, 100, 0);
      d.DrawBitmap(x, y, w, h, label.GetBitmap(), 0, 0, kNoDrawKey, 100 - std::max(k, 0), 0);
    });
  return true;
}

}  // namespace table
