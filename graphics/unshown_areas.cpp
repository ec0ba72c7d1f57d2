/*
 * Keeps a short list of inclusive rectangles: Add clips a new area to the bounds, drops it when a
 * kept one covers it, and otherwise lets it replace those it covers.
 */
#include "graphics/unshown_areas.h"

#include <algorithm>

// Edges are inclusive, so left 5 and right 5 is one column, not empty.
bool IsEmpty(const CanvasRect& rect) { return rect.right < rect.left || rect.bottom < rect.top; }

bool Contains(const CanvasRect& outer, const CanvasRect& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

CanvasRect Intersection(const CanvasRect& a, const CanvasRect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

CanvasRect BoundingBox(const CanvasRect& a, const CanvasRect& b) {
  if (IsEmpty(a)) return b;
  if (IsEmpty(b)) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

void UnshownAreas::Add(CanvasRect area) {
  area = Intersection(area, bounds_);
  if (IsEmpty(area)) return;
  for (const CanvasRect& known : areas_) {
    if (Contains(known, area)) return;
  }
  Shown(area);
  if (areas_.size() < kMostAreas) {
    areas_.push_back(area);
    return;
  }
  // With eight kept, the last one grows around the new area: nothing added is lost, though its box
  // may take in more.
  areas_.back() = BoundingBox(areas_.back(), area);
}

void UnshownAreas::Shown(const CanvasRect& area) {
  std::erase_if(areas_, [&area](const CanvasRect& known) { return Contains(area, known); });
}
