#pragma once
// The parts of a canvas drawn since they were last copied to the display, as a few rectangles
// (merged into one around them when more come). Copying these instead of the whole canvas
// leaves the display exactly as a whole copy would.
#include <vector>

#include "graphics/canvas.h"

class UnshownAreas {
 public:
  explicit UnshownAreas(const CanvasRect& bounds) : bounds_(bounds) {}

  // The part of the area inside the canvas; an empty one is ignored.
  void Add(CanvasRect area);
  void AddEverything() { Add(bounds_); }
  // The area reached the display: the rectangles inside it are forgotten.
  void Shown(const CanvasRect& area);
  const std::vector<CanvasRect>& Areas() const { return areas_; }

 private:
  static constexpr std::size_t kMostAreas = 8;

  CanvasRect bounds_;
  std::vector<CanvasRect> areas_;
};

// Canvas rectangles, inclusive.
bool IsEmpty(const CanvasRect& rect);
bool Contains(const CanvasRect& outer, const CanvasRect& inner);
CanvasRect Intersection(const CanvasRect& a, const CanvasRect& b);
CanvasRect BoundingBox(const CanvasRect& a, const CanvasRect& b);
