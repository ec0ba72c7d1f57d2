/*
 * Passes moves, hit tests and set operations on the wrapped RECT to the platform's rectangle
 * functions, turning their results into the return types of HitShape and Rect.
 */
#include "graphics/rect.h"

#include <new>

int Rect::Offset(std::int32_t dx, std::int32_t dy) {
  return platform::OffsetRect(&rect_, dx, dy) ? 1 : 0;
}

bool Rect::Contains(std::int32_t x, std::int32_t y) const {
  return platform::PtInRect(&rect_, platform::POINT{x, y});
}

bool Rect::Contains(platform::POINT point) const { return platform::PtInRect(&rect_, point); }

// The caller owns the copy and must expect null when memory runs out.
Rect* Rect::Clone() const { return new (std::nothrow) Rect(rect_); }

bool Rect::Intersect(const Rect& a, const Rect& b) {
  return platform::IntersectRect(&rect_, &a.rect_, &b.rect_);
}

bool Rect::Union(const Rect& a, const Rect& b) {
  return platform::UnionRect(&rect_, &a.rect_, &b.rect_);
}

bool Rect::Subtract(const Rect& a, const Rect& b) {
  return platform::SubtractRect(&rect_, &a.rect_, &b.rect_);
}
