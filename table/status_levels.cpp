/*
 * Turns a battery percentage and a radio signal level into the values for two indicator bars by
 * plain thresholds, holding no state.
 */
#include "table/status_levels.h"

namespace table {

BatteryDisplay BatteryDisplayFor(bool reading, int percent) {
  if (!reading || percent < 0 || percent > 100) return {};
  // 24 gives a red bar at 34, while 25 gives the same length without red.
  if (percent < 25) return {true, true, 34};
  if (percent < 50) return {true, false, 34};
  if (percent < 75) return {true, false, 67};
  return {true, false, 100};
}

RadioDisplay RadioDisplayFor(std::uint32_t level) {
  if (level == 0) return {};
  // The signal in thirds of the 0..65535 range.
  if (level <= 21844) return {false, 33};
  if (level > 43689) return {false, 100};
  return {false, 66};
}

}  // namespace table
