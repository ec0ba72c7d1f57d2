#pragma once
// How the battery and radio readings show on the table's two indicator bars.
#include <cstdint>

namespace table {

struct BatteryDisplay {
  bool shown = false;
  bool red = false;  // the low-charge fill
  int value = 0;     // the bar's value, 0..100
};

// reading is false when the machine gave no battery reading; 255 means no figure.
BatteryDisplay BatteryDisplayFor(bool reading, int percent);

struct RadioDisplay {
  bool off = true;  // the radio-off picture
  int value = 0;
};

// level is the signal 0..65535; 0 means no radio.
RadioDisplay RadioDisplayFor(std::uint32_t level);

}  // namespace table
