/*
 * Paints the slider by putting track, thumb and labels together in a canvas of its own and copying
 * the result to the target in one go. Each paint first takes the current value from the base
 * slider, turns it into text and moves the value label to the thumb. Messages go to the base
 * slider, which changes the value, and a handled one leads to a repaint here. That repaint can
 * draw the whole parent screen first, clipped to the slider's area, so that old pixels do not show
 * through.
 */
#include "game/amount_slider.h"

#include "framework/app/application.h"
#include "framework/ui/widget_support.h"
#include "graphics/canvas.h"
#include "platform/format.h"
#include "platform/text.h"

namespace game {
namespace {

constexpr int kValueTextGap = 2;

}  // namespace

// 1205 gives 12 and 5, shown as "12.05". Without the floor at zero, -50 would give 0 and -50, as
// the remainder keeps the sign.
std::u16string CentsText(std::int64_t cents) {
  if (cents < 0) cents = 0;
  return platform::Format(u"%d.%02d", cents / 100, cents % 100);
}

// The labels have no parent: they are drawn into the slider's own picture, at boxes relative
// to the slider.
AmountSlider::AmountSlider(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width,
                           std::int32_t height, const LabelBox& minLabel,
                           const LabelBox& maxLabel, const LabelBox& valueLabel,
                           framework::UiObject* parent)
    : Slider(id, x, y, width, height, parent),
      minLabel_(kMinLabelId, minLabel.x, minLabel.y, minLabel.width, minLabel.height, nullptr),
      maxLabel_(kMaxLabelId, maxLabel.x, maxLabel.y, maxLabel.width, maxLabel.height, nullptr),
      valueLabel_(kValueLabelId, valueLabel.x, valueLabel.y, valueLabel.width, valueLabel.height,
                  nullptr) {
  // The minimum and maximum keep these figures until their setters are called; the value text is
  // replaced at each paint.
  minLabel_.SetText(u"12.25");
  maxLabel_.SetText(u"21.75");
  valueLabel_.SetText(u"32");
  minLabel_.SetFormat(platform::DT_CENTER);
  maxLabel_.SetFormat(platform::DT_CENTER);
  valueLabel_.SetFormat(platform::DT_LEFT);
}

AmountSlider::~AmountSlider() = default;

// Returns 1 when the slider was painted and 0 when it is off screen or has no area.
int AmountSlider::Draw(Canvas* canvas) {
  if (!framework::IsOnScreen(*this)) return 0;
  const int width = GetWidth();
  const int height = GetHeight();
  if (width <= 0 || height <= 0) return 0;
  const framework::POINT thumbAt = ThumbPlace();
  // The width is taken from the normal thumb in every state, so the label does not shift when a
  // pressed or disabled image of another width is shown.
  const Bitmap* normalThumb = GetImages().thumb;
  const std::int32_t thumbWidth = normalThumb != nullptr ? normalThumb->GetLogicalWidth() : 0;
  valueLabel_.SetText(CentsText(GetValue()));
  const framework::RECT* valueBox = valueLabel_.GetRect();
  const std::int32_t valueX = thumbAt.x + thumbWidth;
  // Moves the box sideways and keeps its width and height: a thumb at 40 that is 12 wide puts a
  // box of width 50 at 52 to 102.
  valueLabel_.SetRect({valueX, valueBox->top, valueX + (valueBox->right - valueBox->left),
                       valueBox->bottom});
  // The figures keep a little clear of the thumb they follow.
  const framework::RECT& text = valueLabel_.GetTextRect();
  valueLabel_.SetTextRect({text.left + kValueTextGap, text.top, text.right, text.bottom});

  // Disabled wins over the other states. The track follows the press, but the thumb changes only
  // while it is dragged.
  const bool disabled = IsDisabled();
  Bitmap* track = disabled ? GetDisabledImages().track
                  : IsPressed() ? GetPressedImages().track
                                : GetImages().track;
  Bitmap* thumb = disabled ? GetDisabledImages().thumb
                  : IsDragging() ? GetPressedImages().thumb
                                 : GetImages().thumb;
  Canvas composed(width, height);
  if (track != nullptr) {
    // Copied without a key, so the track's key-coloured pixels stay in the composed picture and
    // are left out by the final copy.
    composed.DrawBitmap(0, 0, width, height, track, 0, 0, kNoDrawKey, 100, ROT_NONE);
  }
  if (thumb != nullptr) {
    composed.DrawBitmap(thumbAt.x, thumbAt.y, thumb->GetLogicalWidth(), thumb->GetLogicalHeight(),
                        thumb, 0, 0, GetColorKey(), 100, ROT_NONE);
  }
  minLabel_.Draw(&composed);
  maxLabel_.Draw(&composed);
  valueLabel_.Draw(&composed);

  std::int32_t key = GetColorKey();
  int opacity = 100;
  if (disabled && thumb != nullptr) {
    // The disabled thumb's key and opacity apply to the whole composed picture, so track and
    // labels fade along with it.
    key = thumb->HasColourKey() ? static_cast<std::int32_t>(thumb->GetColourKey()) : kNoDrawKey;
    opacity = thumb->GetOpacity();
  }
  const framework::POINT at = framework::AbsolutePosition(*this);
  canvas->DrawBitmap(at.x, at.y, width, height, composed.GetBitmap(), 0, 0, key, opacity,
                     ROT_NONE);
  return 1;
}

void AmountSlider::Redraw(Canvas* canvas) {
  if (canvas == nullptr || !framework::IsOnScreen(*this)) return;
  if (!redrawBehind_) {
    Draw(canvas);
    return;
  }
  // What lies under the slider is the screen at the top of its parents: the table under a
  // bet box, or the slider's own screen.
  framework::UiObject* screen = this;
  while (screen->GetParent() != nullptr) screen = screen->GetParent();
  const framework::POINT at = framework::AbsolutePosition(*this);
  // The right and bottom edges are inclusive: a slider at 10 with width 100 covers 10 to 109.
  const CanvasRect clip{at.x, at.y, at.x + GetWidth() - 1, at.y + GetHeight() - 1};
  canvas->SetClip(clip);
  canvas->BeginUpdate(nullptr, nullptr);
  // A slider without a parent is its own screen and would otherwise be drawn twice.
  if (screen != this) screen->Draw(canvas);
  Draw(canvas);
  canvas->EndUpdate(nullptr);
  canvas->ResetClip();
}

framework::LRESULT AmountSlider::OnMessage(framework::Application* app, std::uint32_t message,
                                           framework::WPARAM wParam, framework::LPARAM lParam,
                                           std::int32_t* handled) {
  // The slider's own handling steps, drags and pages the value; the repaint here puts the
  // screen back under it.
  std::int32_t handledHere = 0;
  // A flag of its own shows whether the base slider took the message; the caller's flag is left
  // alone when it did not.
  const framework::LRESULT result = Slider::OnMessage(app, message, wParam, lParam, &handledHere);
  if (handledHere != 0) {
    *handled = 1;
    // A key release still counts as handled but brings no repaint.
    if (message != platform::WM_KEYUP) Redraw(framework::GetAppCanvas());
  }
  return result;
}

}  // namespace game
