#pragma once
// A hot spot that reports which colour of a 24-bit mask lies under the pen. The mask is
// addressed in the hot spot's parent coordinates; pixels of the background colour are no key.
#include "framework/ui/hot_spot.h"
#include "graphics/bitmap.h"

namespace framework {

class ColorMaskHotSpot : public HotSpot {
 public:
  ColorMaskHotSpot(std::int32_t id, const RECT& rect, Bitmap* mask, Colour background,
                   UiObject* parent);

  LRESULT OnMessage(Application* app, std::uint32_t message, WPARAM wParam, LPARAM lParam,
                    std::int32_t* handled) override;

  void SetMask(Bitmap* mask, Colour background);
  // The colour of the last pen point over a key, -1 before any.
  std::int32_t GetHitColor() const { return lastHitColor_; }

 private:
  Bitmap* mask_;
  Colour background_;
  std::int32_t lastHitColor_ = -1;
};

}  // namespace framework
