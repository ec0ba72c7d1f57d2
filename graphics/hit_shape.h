#pragma once
// The shape a widget hit-tests against. A widget keeps its own clone of the shape it is given.
#include <cstdint>

#include "platform/rect.h"

class HitShape {
 public:
  HitShape() = default;
  HitShape(const HitShape&) = default;
  HitShape& operator=(const HitShape&) = default;
  virtual ~HitShape() = default;

  // Nonzero on success.
  virtual int Offset(std::int32_t dx, std::int32_t dy) = 0;
  virtual bool Contains(std::int32_t x, std::int32_t y) const = 0;
  virtual bool Contains(platform::POINT point) const = 0;
  // A new shape owned by the caller; null when out of memory.
  virtual HitShape* Clone() const = 0;
};
