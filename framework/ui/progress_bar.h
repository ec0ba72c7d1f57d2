#pragma once
// A frame with a fill in proportion to the value. It draws at its own rectangle's
// coordinates, without its parents' origins, and takes no input.
#include <cstdint>

#include "framework/ui/widget.h"
#include "graphics/bitmap.h"

namespace framework {

class ProgressBar : public Widget {
 public:
  ProgressBar(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width,
              std::int32_t height, UiObject* parent);

  int Draw(Canvas* canvas) override;

  // Returns the previous value.
  std::int32_t SetValue(std::int32_t value);
  std::int32_t GetValue() const { return value_; }
  void SetRange(std::int32_t minimum, std::int32_t maximum);
  void SetStep(std::int32_t step) { step_ = step; }
  std::int32_t GetStep() const { return step_; }
  void SetMargins(std::int32_t top, std::int32_t bottom, std::int32_t left, std::int32_t right);
  void SetFrameBitmap(Bitmap* bitmap) { frameBitmap_ = bitmap; }
  void SetFrameColorKey(std::int32_t key) { frameColorKey_ = key; }
  void SetFillBitmap(Bitmap* bitmap) { fillBitmap_ = bitmap; }
  void SetFillColorKey(std::int32_t key) { fillColorKey_ = key; }

 private:
  std::int32_t FillWidth() const;

  std::int32_t value_ = 0;
  std::int32_t step_ = 0;
  std::int32_t maximum_ = 0;
  std::int32_t minimum_ = 0;
  Bitmap* frameBitmap_ = nullptr;
  Bitmap* fillBitmap_ = nullptr;
  std::int32_t frameColorKey_ = -1;
  Colour frameColor_ = 0x00C0C0;
  Colour fillColor_ = 0xC00000;
  std::int32_t fillColorKey_ = -1;
  std::int32_t topMargin_ = 0;
  std::int32_t bottomMargin_ = 0;
  std::int32_t leftMargin_ = 0;
  std::int32_t rightMargin_ = 0;
};

}  // namespace framework
