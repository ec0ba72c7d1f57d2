/*
 * Arithmetic on rectangles whose right and bottom edges lie just outside them. Null pointers give
 * false, except that IsRectEmpty counts null as empty. IntersectRect, UnionRect and SubtractRect
 * return whether anything remains and write zeros if not; they finish reading their inputs before
 * writing, so destination may be one of them.
 */
#include "platform/rect.h"

#include <algorithm>

namespace platform {
namespace {

// Signed overflow is undefined, so the sum is made unsigned and wraps: the largest value plus 1
// becomes the smallest.
std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t WrappingSub(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

}  // namespace

bool SetRect(RECT* rect, std::int32_t left, std::int32_t top, std::int32_t right,
             std::int32_t bottom) {
  if (rect == nullptr) return false;
  *rect = RECT{left, top, right, bottom};
  return true;
}

bool SetRectEmpty(RECT* rect) { return SetRect(rect, 0, 0, 0, 0); }

bool CopyRect(RECT* destination, const RECT* source) {
  if (destination == nullptr || source == nullptr) return false;
  *destination = *source;
  return true;
}

// Compares edges, not extent: two empty rectangles with different edges are unequal, and so are
// two nulls.
bool EqualRect(const RECT* a, const RECT* b) { return a != nullptr && b != nullptr && *a == *b; }

bool IsRectEmpty(const RECT* rect) {
  return rect == nullptr || rect->right <= rect->left || rect->bottom <= rect->top;
}

bool OffsetRect(RECT* rect, std::int32_t dx, std::int32_t dy) {
  if (rect == nullptr) return false;
  rect->left = WrappingAdd(rect->left, dx);
  rect->right = WrappingAdd(rect->right, dx);
  rect->top = WrappingAdd(rect->top, dy);
  rect->bottom = WrappingAdd(rect->bottom, dy);
  return true;
}

// Negative amounts shrink, without a stop at zero size: {0, 0, 10, 10} with dx = -6 gets left 6
// and right 4, which is empty.
bool InflateRect(RECT* rect, std::int32_t dx, std::int32_t dy) {
  if (rect == nullptr) return false;
  rect->left = WrappingSub(rect->left, dx);
  rect->right = WrappingAdd(rect->right, dx);
  rect->top = WrappingSub(rect->top, dy);
  rect->bottom = WrappingAdd(rect->bottom, dy);
  return true;
}

bool PtInRect(const RECT* rect, POINT point) {
  return rect != nullptr && point.x >= rect->left && point.x < rect->right &&
         point.y >= rect->top && point.y < rect->bottom;
}

bool IntersectRect(RECT* destination, const RECT* a, const RECT* b) {
  if (destination == nullptr || a == nullptr || b == nullptr) return false;
  const RECT both{std::max(a->left, b->left), std::max(a->top, b->top),
                  std::min(a->right, b->right), std::min(a->bottom, b->bottom)};
  // Rectangles that merely touch share nothing: right 10 against left 10 gives zero width.
  if (IsRectEmpty(&both)) {
    SetRectEmpty(destination);
    return false;
  }
  *destination = both;
  return true;
}

bool UnionRect(RECT* destination, const RECT* a, const RECT* b) {
  if (destination == nullptr || a == nullptr || b == nullptr) return false;
  const bool aEmpty = IsRectEmpty(a);
  const bool bEmpty = IsRectEmpty(b);
  if (aEmpty && bEmpty) {
    SetRectEmpty(destination);
    return false;
  }
  // An empty rectangle must not stretch the union: {0, 0, 0, 0} with {5, 5, 9, 9} gives the
  // latter, not {0, 0, 9, 9}.
  if (aEmpty) {
    *destination = *b;
  } else if (bEmpty) {
    *destination = *a;
  } else {
    *destination = RECT{std::min(a->left, b->left), std::min(a->top, b->top),
                        std::max(a->right, b->right), std::max(a->bottom, b->bottom)};
  }
  return true;
}

// The result has to be one rectangle, so a is trimmed only where the cut spans its full height or
// width and touches an edge. From {0, 0, 10, 10}, a cut of {6, 0, 10, 10} leaves {0, 0, 6, 10}; a
// cut of {3, 0, 6, 10} would leave two pieces, so a is returned whole.
bool SubtractRect(RECT* destination, const RECT* a, const RECT* b) {
  if (destination == nullptr || a == nullptr || b == nullptr) return false;
  if (IsRectEmpty(a)) {
    SetRectEmpty(destination);
    return false;
  }
  RECT result = *a;
  RECT cut;
  if (IntersectRect(&cut, a, b)) {
    // Full cover is handled before the trimming, which would leave an empty rectangle with nonzero
    // edges.
    if (cut == *a) {
      SetRectEmpty(destination);
      return false;
    }
    const bool fullHeight = cut.top == a->top && cut.bottom == a->bottom;
    const bool fullWidth = cut.left == a->left && cut.right == a->right;
    if (fullHeight && cut.left == a->left) {
      result.left = cut.right;
    } else if (fullHeight && cut.right == a->right) {
      result.right = cut.left;
    } else if (fullWidth && cut.top == a->top) {
      result.top = cut.bottom;
    } else if (fullWidth && cut.bottom == a->bottom) {
      result.bottom = cut.top;
    }
  }
  *destination = result;
  return !IsRectEmpty(&result);
}

}  // namespace platform
