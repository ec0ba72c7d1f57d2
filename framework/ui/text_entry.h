#pragma once
// The input model both entry boxes share: caret, selection anchor, horizontal scrolling,
// pen selection, typed characters and the blinking caret. A box says how long its content
// is, how wide a range of it is, and how to edit and draw it.
#include <cstdint>

#include "framework/ui/widget.h"
#include "graphics/bitmap.h"
#include "graphics/canvas.h"

namespace framework {

// Character codes of MSG_CHAR that edit rather than type.
inline constexpr char16_t CHAR_BACKSPACE = 8;
inline constexpr char16_t CHAR_DELETE = 127;
inline constexpr char16_t CHAR_CARET_LEFT = 31;
inline constexpr char16_t CHAR_CARET_RIGHT = 30;
inline constexpr char16_t CHAR_ENTER = 13;
inline constexpr char16_t CHAR_ESCAPE = 27;

// The caret blinks on this widget timer.
inline constexpr std::uint32_t kCaretTimer = 1;
inline constexpr std::uint32_t kCaretPeriodMs = 400;

class TextEntry : public Widget {
 public:
  TextEntry(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width,
            std::int32_t height, std::uint32_t style, UiObject* parent);

  int Draw(Canvas* canvas) override;
  LRESULT OnMessage(Application* app, std::uint32_t message, WPARAM wParam, LPARAM lParam,
                    std::int32_t* handled) override;
  virtual void DrawCaret(Canvas* canvas);
  virtual void DrawMarker(Canvas* canvas);

  void SetTextColor(Colour colour) { textColor_ = colour; }
  void SetSelectionTextColor(Colour colour) { selectionTextColor_ = colour; }
  void SetSelectionBackColor(Colour colour) { selectionBackColor_ = colour; }
  void SetHorizontalMargins(std::int32_t left, std::int32_t right);
  void SetVerticalMargins(std::int32_t top, std::int32_t bottom);
  bool HasFocus() const { return focused_ != 0; }

  void StartCaret();
  void StopCaret();

  std::int32_t GetCaret() const { return caret_; }
  std::int32_t GetAnchor() const { return anchor_; }
  std::int32_t GetScrollOffset() const { return scrollOffset_; }
  bool IsCaretShown() const { return caretShown_ != 0; }
  bool IsMarkerMode() const { return markerMode_ != 0; }
  std::uint32_t GetStyle() const { return style_; }
  std::int32_t GetColorKey() const { return colorKey_; }
  std::int32_t GetOpacity() const { return opacity_; }

 protected:
  // Positions 0 .. ContentLength() are the places the caret can stand.
  virtual std::int32_t ContentLength() const = 0;
  // The drawn width of the content from position `from` up to position `to`.
  virtual int MeasureRange(std::int32_t from, std::int32_t to) const = 0;
  virtual void EraseRange(std::int32_t from, std::int32_t count) = 0;
  // Puts the character at the position and returns where the caret goes after it.
  virtual std::int32_t InsertAt(std::int32_t position, char16_t character) = 0;
  // The content from the scroll offset in the text rectangle, with the selection.
  virtual void DrawContent(Canvas* canvas, const CanvasRect& textRect) = 0;
  // The fill and frames inside the box; a box with a background of its own replaces it.
  virtual void DrawBackground(Canvas* canvas, const CanvasRect& box);

  // Box width - 1 - both horizontal margins.
  int AvailableWidth() const;
  bool Fits(std::int32_t from, std::int32_t to) const;
  // The smallest offset from 0 up to the caret for which the content up to the caret fits.
  void ScrollCaretIntoView();
  // Puts caret and anchor at the end of new content, or at 0 for none.
  void PlaceCaretAfterSet();
  // One step right when the content up to the caret does not fit: done once per draw.
  void NudgeOffsetToCaret();
  void ScrollBack();
  void StartBlink();
  void Repaint();
  std::int32_t SelectionStart() const;
  std::int32_t SelectionEnd() const;
  bool HasSelection() const { return anchor_ != caret_; }
  // The box on the screen, inclusive.
  CanvasRect AbsoluteRect() const;
  CanvasRect TextRect() const;

  std::uint32_t style_;
  std::int32_t anchor_ = 0;
  std::int32_t caret_ = 0;
  std::int32_t maxLength_ = 256;
  std::int32_t colorKey_ = -1;
  std::int32_t opacity_ = 100;
  Colour fillColor_ = static_cast<Colour>(-1);
  Colour borderColor_ = static_cast<Colour>(-1);
  std::int32_t borderWidth_ = 1;
  Colour selectionBackColor_ = static_cast<Colour>(-1);
  Colour textColor_ = 0;
  Colour selectionTextColor_ = 0xFFFFFF;
  std::int32_t scrollOffset_ = 0;
  std::uint8_t focused_ = 0;
  std::uint8_t dragging_ = 0;
  std::uint8_t caretShown_ = 0;
  std::uint8_t markerMode_ = 0;
  std::int32_t leftMargin_ = 0;
  std::int32_t rightMargin_ = 0;
  std::int32_t topMargin_ = 2;
  std::int32_t bottomMargin_ = 2;
  std::int32_t caretTopInset_ = 0;
  std::int32_t caretBottomInset_ = 0;
  std::int32_t markerOffset_ = 2;

 private:
  // False for the messages the box leaves to others.
  bool HandleMessage(std::uint32_t message, WPARAM wParam, LPARAM lParam);
  void OnChar(char16_t character);
  void OnBackspace();
  void OnDelete();
  void OnType(char16_t character);
  void MoveCaretLeft(bool scrollBeforeMove);
  void MoveCaretRight();
  void OnPenDown(LPARAM lParam);
  void OnPenMove(WPARAM wParam, LPARAM lParam);
  void OnPenUp(LPARAM lParam);
  // False while the window is in the background: the blink stops and the tick goes on.
  bool OnCaretTick();
  void DeleteSelection();
  std::int32_t HitPosition(std::int32_t x) const;
};

}  // namespace framework
