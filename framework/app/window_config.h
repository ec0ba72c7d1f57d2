#pragma once
// The main window's configuration, filled by the application before the window exists.
#include <cstdint>

namespace framework {

struct WindowConfig {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint32_t style = 0;
  const char16_t* title = nullptr;
  const char16_t* className = nullptr;
  const char16_t* logPath = nullptr;
  std::int32_t orientation = 0;  // 0 as the system, 1 turned 90 degrees, 2 turned 270
  std::uint8_t allowMultipleInstances = 0;
};

}  // namespace framework
