#pragma once
// The turn marker: the table's two-frame animation, whose ticks the table screen shows.
#include <cstdint>

#include "framework/ui/animation.h"

namespace table {

class TableViewScreen;

class TurnMarker : public framework::Animation {
 public:
  TurnMarker(std::int32_t id, std::int32_t width, std::int32_t height, TableViewScreen* screen);

 protected:
  void RepaintFrame() override;

 private:
  TableViewScreen* screen_;
};

}  // namespace table
