#pragma once
// A horizontal track with a thumb. The pen drags the thumb or pages by a step; the left and
// right keys step the value. Track and thumb images come in normal, disabled and pressed
// forms.
#include <cstdint>

#include "framework/ui/widget.h"
#include "graphics/bitmap.h"

namespace framework {

class Slider : public Widget {
 public:
  Slider(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
         UiObject* parent);

  void SetRect(const RECT& rect) override;
  int Draw(Canvas* canvas) override;
  LRESULT OnMessage(Application* app, std::uint32_t message, WPARAM wParam, LPARAM lParam,
                    std::int32_t* handled) override;
  virtual void SetBounds(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);

  // The setters neither clamp nor redraw.
  void SetImages(Bitmap* track, Bitmap* thumb);
  void SetDisabledImages(Bitmap* track, Bitmap* thumb);
  void SetPressedImages(Bitmap* track, Bitmap* thumb);
  void SetColorKey(std::int32_t key) { colorKey_ = key; }
  void SetValue(std::int32_t value) { value_ = value; }
  void SetMax(std::int32_t maximum) { maximum_ = maximum; }
  void SetMin(std::int32_t minimum) { minimum_ = minimum; }
  void SetStep(std::int32_t step) { step_ = step; }
  void SetMargins(std::int32_t left, std::int32_t right);
  std::int32_t GetValue() const { return value_; }
  bool IsPressed() const { return pressed_ != 0; }
  bool IsDragging() const { return dragging_ != 0; }

 protected:
  // For sliders that draw themselves.
  struct Images {
    Bitmap* track = nullptr;
    Bitmap* thumb = nullptr;
  };
  Images GetImages() const { return {track_, thumb_}; }
  Images GetDisabledImages() const { return {disabledTrack_, disabledThumb_}; }
  Images GetPressedImages() const { return {pressedTrack_, pressedThumb_}; }
  std::int32_t GetColorKey() const { return colorKey_; }
  std::int32_t GetMin() const { return minimum_; }
  std::int32_t GetMax() const { return maximum_; }
  std::int32_t GetLeftMargin() const { return leftMargin_; }
  std::int32_t GetRightMargin() const { return rightMargin_; }
  // The thumb's top-left corner relative to the slider.
  POINT ThumbPlace() const;

 private:
  std::int32_t ThumbWidth() const;
  std::int32_t ThumbHeight() const;
  std::int32_t TrackLength() const;
  // Maximum less minimum, which need not fit 32 bits.
  std::int64_t Range() const;
  // The thumb's rectangle at absolute coordinates.
  RECT ThumbRect() const;
  // The value under an absolute pen x, snapped to the nearest step.
  std::int32_t ValueAt(std::int32_t absoluteX) const;
  void PageTowards(std::int32_t absoluteX);
  void Redraw();

  Bitmap* track_ = nullptr;
  Bitmap* disabledTrack_ = nullptr;
  Bitmap* pressedTrack_ = nullptr;
  Bitmap* thumb_ = nullptr;
  Bitmap* disabledThumb_ = nullptr;
  Bitmap* pressedThumb_ = nullptr;
  std::int32_t colorKey_ = -1;
  std::int32_t opacity_ = 100;
  // Also the hover highlight.
  std::uint8_t pressed_ = 0;
  std::uint8_t dragging_ = 0;
  std::int32_t value_ = 0;
  std::int32_t maximum_ = 10;
  std::int32_t minimum_ = 0;
  std::int32_t step_ = 1;
  std::int32_t leftMargin_ = 0;
  std::int32_t rightMargin_ = 0;
  // The part of a step that was cut off at the maximum, given back by the next page left.
  std::int32_t pendingStepBack_ = 0;
};

}  // namespace framework
