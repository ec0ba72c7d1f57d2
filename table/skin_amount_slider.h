#pragma once
// The amount slider as the table's boxes show it: the interface skin's track and thumb, the end
// amounts under the track and the value riding beside the thumb.
#include <cstdint>

namespace framework {
class UiObject;
}

namespace game {
class AmountSlider;
}

namespace table {

// At (x, y) in the track's size; range, value and step are the caller's.
game::AmountSlider* MakeSkinAmountSlider(std::int32_t id, std::int32_t x, std::int32_t y,
                                         framework::UiObject* parent);

}  // namespace table
