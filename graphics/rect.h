#pragma once
// A rectangle with the system's rules: right and bottom are exclusive, so a Rect made from an
// inclusive widget rectangle does not hit the widget's last column and row.
#include <cstdint>

#include "graphics/hit_shape.h"
#include "platform/rect.h"

class Rect : public HitShape {
 public:
  Rect() = default;
  explicit Rect(const platform::RECT& rect) : rect_(rect) {}
  Rect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
      : rect_{left, top, right, bottom} {}

  int Offset(std::int32_t dx, std::int32_t dy) override;
  bool Contains(std::int32_t x, std::int32_t y) const override;
  bool Contains(platform::POINT point) const override;
  Rect* Clone() const override;

  // Each sets this rectangle to the result; true when it is not empty.
  bool Intersect(const Rect& a, const Rect& b);
  bool Union(const Rect& a, const Rect& b);
  bool Subtract(const Rect& a, const Rect& b);

  const platform::RECT& Get() const { return rect_; }
  std::int32_t Left() const { return rect_.left; }
  std::int32_t Top() const { return rect_.top; }
  std::int32_t Right() const { return rect_.right; }
  std::int32_t Bottom() const { return rect_.bottom; }
  bool operator==(const Rect& other) const { return rect_ == other.rect_; }

 private:
  platform::RECT rect_;
};
