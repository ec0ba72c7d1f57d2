#pragma once
// The system's rectangle functions. A rectangle covers left <= x < right and top <= y < bottom;
// it is empty when right <= left or bottom <= top.
#include <cstdint>

namespace platform {

struct RECT {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  bool operator==(const RECT&) const = default;
};

struct POINT {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// Every function returns false when a rectangle argument is null.
bool SetRect(RECT* rect, std::int32_t left, std::int32_t top, std::int32_t right,
             std::int32_t bottom);
bool SetRectEmpty(RECT* rect);
bool CopyRect(RECT* destination, const RECT* source);
bool EqualRect(const RECT* a, const RECT* b);
// True for null as well.
bool IsRectEmpty(const RECT* rect);
// Coordinates wrap around like 32-bit machine arithmetic.
bool OffsetRect(RECT* rect, std::int32_t dx, std::int32_t dy);
bool InflateRect(RECT* rect, std::int32_t dx, std::int32_t dy);
bool PtInRect(const RECT* rect, POINT point);
// destination = a and b; an empty result becomes (0, 0, 0, 0) and gives false.
bool IntersectRect(RECT* destination, const RECT* a, const RECT* b);
// destination = the bounding box of the non-empty ones; both empty gives (0, 0, 0, 0) and false.
bool UnionRect(RECT* destination, const RECT* a, const RECT* b);
// destination = a without b, which only shrinks a when b covers a whole side of it; false when
// the result is empty.
bool SubtractRect(RECT* destination, const RECT* a, const RECT* b);

}  // namespace platform
