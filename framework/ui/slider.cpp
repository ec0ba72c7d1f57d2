/*
 * Maps a value in a range to a thumb on a horizontal track and back. ThumbPlace and ThumbRect lead
 * from value to pixels for drawing and hit tests, and ValueAt leads from a pen position to a value
 * while dragging. A press on the thumb starts a drag with the pen captured; a press beside it
 * moves the value by a step on release. The parent hears of changes made by input through
 * NOTIFY_CLICKED.
 */
#include "framework/ui/slider.h"

#include <algorithm>
#include <limits>

#include "framework/ui/messages.h"
#include "framework/ui/widget_support.h"
#include "graphics/canvas.h"

namespace framework {
namespace {

// Values and steps may be anything a caller sets; sums of them are taken in 64 bits and
// brought back into the slider's 32-bit range.
std::int32_t Saturated(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

Slider::Slider(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width,
               std::int32_t height, UiObject* parent)
    : Widget(id, nullptr, parent) {
  // Named with its class because virtual dispatch does not reach a derived override during
  // construction.
  Slider::SetRect(BoxRect(x, y, width, height));
}

void Slider::SetRect(const RECT& rect) { SetRectWithHitShape(*this, rect); }

void Slider::SetBounds(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  SetRect(BoxRect(x, y, width, height));
}

void Slider::SetImages(Bitmap* track, Bitmap* thumb) {
  track_ = track;
  thumb_ = thumb;
}

void Slider::SetDisabledImages(Bitmap* track, Bitmap* thumb) {
  disabledTrack_ = track;
  disabledThumb_ = thumb;
}

void Slider::SetPressedImages(Bitmap* track, Bitmap* thumb) {
  pressedTrack_ = track;
  pressedThumb_ = thumb;
}

void Slider::SetMargins(std::int32_t left, std::int32_t right) {
  leftMargin_ = left;
  rightMargin_ = right;
}

// Taken from the normal thumb in every state, so the track length does not change when the pressed
// or disabled picture is shown.
std::int32_t Slider::ThumbWidth() const {
  return thumb_ != nullptr ? thumb_->GetLogicalWidth() : 0;
}

std::int32_t Slider::ThumbHeight() const {
  return thumb_ != nullptr ? thumb_->GetLogicalHeight() : 0;
}

// The distance the thumb's left edge can travel: a slider 200 wide with margins of 10 and a thumb
// of 20 has 200 - 10 - 10 - 20 = 160.
std::int32_t Slider::TrackLength() const {
  return GetWidth() - rightMargin_ - leftMargin_ - ThumbWidth();
}

// In 64 bits, because the distance between two 32-bit limits may not fit in 32.
std::int64_t Slider::Range() const { return static_cast<std::int64_t>(maximum_) - minimum_; }

// The thumb's top left corner relative to the slider. With a track of 160 after a margin of 10,
// value 25 in 0 to 100 gives 10 + 25 * 160 / 100 = 50. An empty range or a missing track leaves
// the thumb at the left margin.
POINT Slider::ThumbPlace() const {
  std::int64_t x = leftMargin_;
  const std::int32_t length = TrackLength();
  if (Range() != 0 && length > 0) {
    x += (static_cast<std::int64_t>(value_) - minimum_) * length / Range();
  }
  return {Saturated(x), (GetHeight() - ThumbHeight()) / 2};
}

RECT Slider::ThumbRect() const {
  const POINT place = ThumbPlace();
  const POINT at = AbsolutePosition(*this);
  return {at.x + place.x, at.y + place.y, at.x + place.x + ThumbWidth(),
          at.y + place.y + ThumbHeight()};
}

// Finds the value that puts the thumb's middle under the pen, rounded to the nearest step. For a
// slider at x 0, margin 10, thumb 20 and track 160, the start is 20; a pen at 110 in a range of 0
// to 100 gives 90 * 100 / 160 = 56. With steps of 15 that is q = 3 and r = 11, and 11 > 7 rounds
// up to 60. A pen left of the start gives the minimum.
std::int32_t Slider::ValueAt(std::int32_t absoluteX) const {
  const std::int32_t length = TrackLength();
  const std::int64_t range = Range();
  // A slider too narrow for its thumb has no track to slide on.
  if (length <= 0) return minimum_;
  const std::int64_t start =
      static_cast<std::int64_t>(ThumbWidth() / 2) + leftMargin_ + AbsolutePosition(*this).x;
  const std::int64_t offset = std::min((absoluteX - start) * range / length, range);
  // The end of the track is the maximum even where the steps do not reach it: a bet box's
  // maximum is the player's all-in.
  if (offset == range) return maximum_;
  const std::int64_t step = step_ > 0 ? step_ : 1;
  const std::int64_t q = offset / step;
  const std::int64_t r = offset % step;
  if (r > step / 2) return Saturated(std::min<std::int64_t>(minimum_ + step * (q + 1), maximum_));
  return Saturated(std::max<std::int64_t>(minimum_ + step * q, minimum_));
}

void Slider::PageTowards(std::int32_t absoluteX) {
  const RECT thumb = ThumbRect();
  if (absoluteX >= thumb.right && value_ < maximum_) {
    if (static_cast<std::int64_t>(value_) + step_ > maximum_) {
      // Remembers a shortened last step so that the next page back undoes exactly that much: with
      // step 10 and maximum 100, 95 goes to 100 and then back to 95, not 90.
      pendingStepBack_ = Saturated(static_cast<std::int64_t>(maximum_) - value_);
      value_ = maximum_;
    } else {
      value_ += step_;
    }
  } else if (absoluteX < thumb.left && value_ > minimum_) {
    value_ = Saturated(static_cast<std::int64_t>(value_) -
                       (pendingStepBack_ != 0 ? pendingStepBack_ : step_));
    pendingStepBack_ = 0;
  }
}

int Slider::Draw(Canvas* canvas) {
  if (!IsOnScreen(*this)) return 0;
  const int width = GetWidth();
  const int height = GetHeight();
  if (width <= 0 || height <= 0) return 0;
  // The track follows pressed_, which focus and hover set as well, but the thumb changes just
  // while it is dragged.
  Bitmap* track = disabled_ ? disabledTrack_ : pressed_ != 0 ? pressedTrack_ : track_;
  Bitmap* thumb = disabled_ ? disabledThumb_ : dragging_ != 0 ? pressedThumb_ : thumb_;
  Canvas composed(width, height);
  if (track != nullptr) {
    composed.DrawBitmap(0, 0, width, height, track, 0, 0, kNoDrawKey, 100, ROT_NONE);
  }
  if (thumb != nullptr) {
    const POINT at = AbsolutePosition(*this);
    const RECT place = ThumbRect();
    // ThumbRect is in absolute coordinates, so the slider's origin is taken off to place the thumb
    // within the composed picture.
    composed.DrawBitmap(place.left - at.x, place.top - at.y, thumb->GetLogicalWidth(),
                        thumb->GetLogicalHeight(), thumb, 0, 0, colorKey_, opacity_, ROT_NONE);
  }
  const POINT at = AbsolutePosition(*this);
  canvas->DrawBitmap(at.x, at.y, width, height, composed.GetBitmap(), 0, 0, colorKey_, opacity_,
                     ROT_NONE);
  return 1;
}

void Slider::Redraw() { RedrawOnDisplay(this); }

LRESULT Slider::OnMessage(Application*, std::uint32_t message, WPARAM wParam, LPARAM lParam,
                          std::int32_t* handled) {
  const POINT point = PenPoint(lParam);
  // The pen position is in the same coordinates as rect_, and this adds the origin of the parents.
  // With rect_.left 30 and an absolute position of 130, a pen at 50 becomes 150.
  const std::int32_t absoluteX = point.x + (AbsolutePosition(*this).x - rect_.left);
  if (message == platform::WM_KEYDOWN) {
    // Keys step without clamping, so a step that does not divide the range can leave it.
    if (wParam == platform::VK_LEFT) {
      if (value_ > minimum_) value_ = Saturated(static_cast<std::int64_t>(value_) - step_);
    } else if (wParam == platform::VK_RIGHT) {
      if (value_ < maximum_) value_ = Saturated(static_cast<std::int64_t>(value_) + step_);
    } else {
      return 0;
    }
  } else if (message == platform::WM_KEYUP) {
    if (wParam != platform::VK_LEFT && wParam != platform::VK_RIGHT) return 0;
    // Sent on release, so a held key may step many times but is reported once.
    NotifyParent(this, NOTIFY_CLICKED, nullptr);
  } else if (IsPenDown(message)) {
    pressed_ = 1;
    const RECT thumb = ThumbRect();
    const POINT absolute{absoluteX, point.y + (AbsolutePosition(*this).y - rect_.top)};
    if (RectContains(thumb, absolute)) {
      dragging_ = 1;
      // The capture is what later lets moves change the value; a press beside the thumb does not
      // take it and is dealt with on release.
      CaptureInParent(this);
    }
  } else if (message == platform::WM_MOUSEMOVE) {
    if (!HoldsCapture(*this)) return 0;
    // A captured pen outside the slider leaves the value as it was.
    if (RectContains(rect_, point)) {
      value_ = ValueAt(absoluteX);
      NotifyParent(this, NOTIFY_CLICKED, nullptr);
    }
  } else if (IsPenUp(message)) {
    if (pressed_ == 0) return 0;
    pressed_ = 0;
    ReleaseInParent(this);
    if (dragging_ != 0) {
      dragging_ = 0;
    } else {
      PageTowards(absoluteX);
    }
    // This branch redraws and returns by itself, so that the parent is told after the final state
    // has been drawn. A release outside the slider ends the press without a notice.
    Redraw();
    if (RectContains(rect_, point)) NotifyParent(this, NOTIFY_CLICKED, nullptr);
    *handled = 1;
    return 0;
  } else if (message == MSG_FOCUS_IN || message == MSG_HOVER_ENTER) {
    pressed_ = 1;
  } else if (message == MSG_FOCUS_OUT) {
    pressed_ = 0;
  } else if (message == MSG_HOVER_LEAVE) {
    // A focusable slider keeps the pressed look when the pointer leaves, until focus goes or a pen
    // release clears it.
    if (!focusable_) pressed_ = 0;
  } else {
    return 0;
  }
  Redraw();
  *handled = 1;
  return 0;
}

}  // namespace framework
