/*
 * Turns keys, typed characters, pen and timer messages into changes of a caret, an anchor and a
 * horizontal scroll offset, and paints the box from them. Derived classes hold the content and
 * answer for its length, widths, edits and drawing, so this code deals only in positions and
 * widths. The selection is the span between anchor and caret; edits and key moves bring the two
 * together, which leaves none. Gaining focus starts the caret timer, and losing focus stops it and
 * drops the selection.
 */
#include "framework/ui/text_entry.h"

#include <algorithm>
#include <utility>

#include "framework/app/application.h"
#include "framework/ui/messages.h"
#include "framework/ui/widget_support.h"
#include "graphics/rect.h"

namespace framework {

namespace {

// Counted in content positions, not pixels.
constexpr std::int32_t kScrollStep = 5;

}  // namespace

TextEntry::TextEntry(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width,
                     std::int32_t height, std::uint32_t style, UiObject* parent)
    : Widget(id, BoxRect(x, y, width, height), nullptr, parent), style_(style) {
  const Rect shape(rect_);
  SetHitShape(&shape);
  SetFocusable(true);
}

void TextEntry::SetHorizontalMargins(std::int32_t left, std::int32_t right) {
  leftMargin_ = left;
  rightMargin_ = right;
}

void TextEntry::SetVerticalMargins(std::int32_t top, std::int32_t bottom) {
  topMargin_ = top;
  bottomMargin_ = bottom;
}

void TextEntry::StartCaret() {
  StartWidgetTimer(this, kCaretTimer, kCaretPeriodMs);
  focused_ = 1;
}

void TextEntry::StopCaret() {
  focused_ = 0;
  // Collapses the selection. OnPenUp leaves the anchor at the lower end, so after a drag the caret
  // returns to the start of the selected range.
  caret_ = anchor_;
  StopWidgetTimer(this, kCaretTimer);
}

int TextEntry::AvailableWidth() const { return GetWidth() - 1 - leftMargin_ - rightMargin_; }

bool TextEntry::Fits(std::int32_t from, std::int32_t to) const {
  return MeasureRange(from, to) <= AvailableWidth();
}

void TextEntry::ScrollCaretIntoView() {
  // Starts over from 0 and measures again after each step. The bound at the caret ends the loop
  // even when a single character is wider than the box.
  scrollOffset_ = 0;
  while (scrollOffset_ < caret_ && !Fits(scrollOffset_, caret_)) ++scrollOffset_;
}

void TextEntry::PlaceCaretAfterSet() {
  const std::int32_t length = ContentLength();
  if (length == 0) {
    caret_ = anchor_ = scrollOffset_ = 0;
    return;
  }
  caret_ = anchor_ = length;
  ScrollCaretIntoView();
}

void TextEntry::NudgeOffsetToCaret() {
  if (!Fits(scrollOffset_, caret_)) ++scrollOffset_;
}

void TextEntry::ScrollBack() { scrollOffset_ = std::max(scrollOffset_ - kScrollStep, 0); }

void TextEntry::StartBlink() { StartWidgetTimer(this, kCaretTimer, kCaretPeriodMs); }

void TextEntry::Repaint() { RedrawOnDisplay(this); }

// The anchor can lie right of the caret while the pen drags to the left, so neither field can be
// taken as the start.
std::int32_t TextEntry::SelectionStart() const { return std::min(anchor_, caret_); }

std::int32_t TextEntry::SelectionEnd() const { return std::max(anchor_, caret_); }

CanvasRect TextEntry::AbsoluteRect() const {
  const POINT at = AbsolutePosition(*this);
  return {at.x, at.y, at.x + GetWidth() - 1, at.y + GetHeight() - 1};
}

CanvasRect TextEntry::TextRect() const {
  const CanvasRect box = AbsoluteRect();
  return {box.left + leftMargin_, box.top + topMargin_, box.right - rightMargin_,
          box.bottom - bottomMargin_};
}

// Counts characters from the scroll offset until their right edge reaches x, so a pen on a
// character lands behind it. With text starting at 10 and characters 8 wide, x = 20 passes 10 and
// 18 and stops at 26, giving the offset plus 2. A pen left of the text gives the offset itself.
std::int32_t TextEntry::HitPosition(std::int32_t x) const {
  const std::int32_t visible = std::max(ContentLength() - scrollOffset_, 0);
  const std::int32_t start = rect_.left + leftMargin_;
  std::int32_t n = 0;
  while (n < visible && start + MeasureRange(scrollOffset_, scrollOffset_ + n) < x) ++n;
  return scrollOffset_ + n;
}

int TextEntry::Draw(Canvas* canvas) {
  if (!IsOnScreen(*this)) return 0;
  const CanvasRect box = AbsoluteRect();
  CanvasRect savedClip;
  canvas->BeginUpdate(&box, &savedClip);
  DrawBackground(canvas, box);
  // The offset must move before DrawContent, which starts from it. One call moves it one position
  // at most, so a caret far past the edge is reached over repeated draws.
  NudgeOffsetToCaret();
  DrawContent(canvas, TextRect());
  DrawCaret(canvas);
  canvas->EndUpdate(&savedClip);
  return 1;
}

void TextEntry::DrawBackground(Canvas* canvas, const CanvasRect& box) {
  const int width = GetWidth();
  const int height = GetHeight();
  canvas->FillRect(box.left, box.top, width, height, fillColor_, borderColor_, opacity_);
  // FillRect already takes the border colour, so the frames start one pixel in: a border width of
  // 3 adds two more, inset by 1 and 2.
  for (int i = 1; i < borderWidth_; ++i) {
    canvas->FrameRect(box.left + i, box.top + i, width - 2 * i, height - 2 * i, borderColor_);
  }
}

void TextEntry::DrawCaret(Canvas* canvas) {
  NudgeOffsetToCaret();
  if (focused_ == 0 || caretShown_ == 0) return;
  const CanvasRect box = AbsoluteRect();
  const int x = box.left + leftMargin_ + MeasureRange(scrollOffset_, caret_);
  canvas->DrawLine(x, box.top + topMargin_ + caretTopInset_, x,
                   box.bottom - bottomMargin_ - caretBottomInset_, 1, textColor_);
}

// Underlines the character just left of the caret, between the widths up to caret_ - 1 and up to
// caret_. The one-step nudge works on a local offset, so drawing the marker does not scroll the
// box.
void TextEntry::DrawMarker(Canvas* canvas) {
  if (markerMode_ == 0) return;
  auto widthTo = [this](std::int32_t position) {
    std::int32_t from = scrollOffset_;
    if (!Fits(from, position)) ++from;
    return MeasureRange(from, position);
  };
  const int w1 = widthTo(caret_ - 1);
  const int w2 = widthTo(caret_);
  if (focused_ == 0) return;
  const CanvasRect box = AbsoluteRect();
  const int y = box.bottom - bottomMargin_ - markerOffset_;
  canvas->DrawLine(box.left + leftMargin_ + w1, y, box.left + leftMargin_ + w2, y, 1, textColor_);
}

LRESULT TextEntry::OnMessage(Application*, std::uint32_t message, WPARAM wParam, LPARAM lParam,
                             std::int32_t* handled) {
  if (handled != nullptr && *handled != 0) return 0;
  // Focus messages pass even when the box is disabled, so that focused_ and the caret timer keep
  // following the focus.
  const bool focusMessage = message == MSG_FOCUS_IN || message == MSG_FOCUS_OUT;
  if (disabled_ && !focusMessage) return 0;
  if (HandleMessage(message, wParam, lParam) && handled != nullptr) *handled = 1;
  return 0;
}

bool TextEntry::HandleMessage(std::uint32_t message, WPARAM wParam, LPARAM lParam) {
  if (message == platform::WM_KEYDOWN) {
    if (wParam == platform::VK_LEFT) {
      MoveCaretLeft(false);
    } else if (wParam == platform::VK_RIGHT) {
      MoveCaretRight();
    } else {
      return false;
    }
    return true;
  }
  if (message == platform::WM_KEYUP) {
    if (wParam != platform::VK_LEFT && wParam != platform::VK_RIGHT) return false;
    markerMode_ = 0;
    return true;
  }
  if (IsPenDown(message)) {
    OnPenDown(lParam);
    return true;
  }
  if (message == platform::WM_MOUSEMOVE) {
    OnPenMove(wParam, lParam);
    return true;
  }
  if (IsPenUp(message)) {
    OnPenUp(lParam);
    return true;
  }
  switch (message) {
    case MSG_FOCUS_IN:
      StartCaret();
      Repaint();
      return true;
    case MSG_FOCUS_OUT:
      StopCaret();
      Repaint();
      return true;
    case MSG_CHAR:
      OnChar(static_cast<char16_t>(wParam));
      Repaint();
      return true;
    case MSG_SELECT_MODE:
      // Zero turns the marker on, other values turn it off. Releasing an arrow key, Backspace and
      // Delete also turn it off.
      markerMode_ = wParam == 0 ? 1 : 0;
      Repaint();
      return true;
    case MSG_TIMER:
      // Other numbers are the form's own ticks, reaching the box while it holds the pen.
      return wParam == kCaretTimer && OnCaretTick();
    default:
      return false;
  }
}

bool TextEntry::OnCaretTick() {
  if (platform::GetForegroundWindow() != GetMainWindow()) {
    // focused_ stays set here, so the blink resumes with the next StartCaret or StartBlink, for
    // example after a typed character.
    StopWidgetTimer(this, kCaretTimer);
    return false;
  }
  if (focused_ != 0) {
    caretShown_ = caretShown_ != 0 ? 0 : 1;
    Repaint();
  } else {
    StopWidgetTimer(this, kCaretTimer);
  }
  return true;
}

// Drops a selection even at position 0, where the caret cannot move. The key form scrolls after
// the move, once the caret stands on the offset; the character form scrolls before it. From offset
// 10 and caret 11 both end at offset 5 and caret 10.
void TextEntry::MoveCaretLeft(bool scrollBeforeMove) {
  anchor_ = caret_;
  if (caret_ <= 0) return;
  if (scrollBeforeMove && caret_ <= scrollOffset_ + 1) ScrollBack();
  anchor_ = --caret_;
  if (!scrollBeforeMove && caret_ == scrollOffset_) ScrollBack();
}

void TextEntry::MoveCaretRight() {
  anchor_ = caret_;
  if (caret_ < ContentLength()) anchor_ = ++caret_;
  if (!Fits(scrollOffset_, caret_)) scrollOffset_ += kScrollStep;
}

void TextEntry::OnChar(char16_t character) {
  switch (character) {
    case CHAR_BACKSPACE:
      OnBackspace();
      break;
    case CHAR_DELETE:
      OnDelete();
      break;
    case CHAR_CARET_LEFT:
      MoveCaretLeft(true);
      break;
    case CHAR_CARET_RIGHT:
      MoveCaretRight();
      break;
    // Swallowed without an edit, yet still reported as handled by HandleMessage.
    case CHAR_ENTER:
    case CHAR_ESCAPE:
      break;
    default:
      OnType(character);
      break;
  }
}

void TextEntry::DeleteSelection() {
  const std::int32_t start = SelectionStart();
  EraseRange(start, SelectionEnd() - start);
  // Both ends go back to the start, because the old end may lie beyond the shortened content.
  caret_ = anchor_ = start;
}

void TextEntry::OnBackspace() {
  markerMode_ = 0;
  // Scrolls before erasing, so the characters left of the caret come into view: offset 10 with the
  // anchor at 11 becomes offset 5.
  if (anchor_ <= scrollOffset_ + 1) ScrollBack();
  if (HasSelection()) {
    DeleteSelection();
    StartBlink();
  } else if (caret_ > 0) {
    EraseRange(caret_ - 1, 1);
    anchor_ = --caret_;
  }
  if (caret_ == 0 && anchor_ == 0) scrollOffset_ = 0;
  NotifyParent(this, NOTIFY_CHANGED, nullptr);
}

void TextEntry::OnDelete() {
  markerMode_ = 0;
  if (HasSelection()) {
    DeleteSelection();
  } else if (caret_ < ContentLength()) {
    EraseRange(caret_, 1);
  }
  if (caret_ == 0 && anchor_ == 0) scrollOffset_ = 0;
  NotifyParent(this, NOTIFY_CHANGED, nullptr);
}

void TextEntry::OnType(char16_t character) {
  if (ContentLength() >= maxLength_) return;
  if (HasSelection()) DeleteSelection();
  if (caret_ == 0) scrollOffset_ = 0;
  // The caret comes from InsertAt instead of being counted up here, so the content decides how
  // many positions a character adds.
  caret_ = anchor_ = InsertAt(caret_, character);
  StartBlink();
  NotifyParent(this, NOTIFY_CHANGED, nullptr);
}

void TextEntry::OnPenDown(LPARAM lParam) {
  dragging_ = 1;
  CaptureInParent(this);
  StopWidgetTimer(this, kCaretTimer);
  caretShown_ = 1;
  // Only the anchor is set now. The caret follows in OnPenMove or, for a plain tap, in OnPenUp,
  // which also releases the capture and restarts the blink if nothing was selected.
  anchor_ = HitPosition(PenPoint(lParam).x);
  if (Canvas* canvas = GetAppCanvas()) DrawCaret(canvas);
}

void TextEntry::OnPenMove(WPARAM wParam, LPARAM lParam) {
  if (dragging_ == 0 || (wParam & platform::MK_LBUTTON) == 0) return;
  caret_ = HitPosition(PenPoint(lParam).x);
  // With the anchor on the first visible position, the text left of it could not be reached by the
  // pen, so it is scrolled into view.
  if (anchor_ == scrollOffset_) ScrollBack();
  caretShown_ = 0;
  Repaint();
}

void TextEntry::OnPenUp(LPARAM lParam) {
  if (dragging_ == 0) return;
  dragging_ = 0;
  ReleaseInParent(this);
  caret_ = HitPosition(PenPoint(lParam).x);
  // Puts the ends in order after a drag to the left: anchor 7 and release at 3 become anchor 3 and
  // caret 7.
  if (caret_ < anchor_) std::swap(caret_, anchor_);
  if (anchor_ == scrollOffset_) ScrollBack();
  Repaint();
  if (!HasSelection()) StartBlink();
  NotifyParent(this, NOTIFY_CLICKED, nullptr);
}

}  // namespace framework
