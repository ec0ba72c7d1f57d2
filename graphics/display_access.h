#pragma once
// Opening and closing the display for the main window.
#include <cstdint>

#include "platform/window.h"

struct GXDisplayProperties {
  std::uint32_t cxWidth = 0;  // pixels
  std::uint32_t cyHeight = 0;
  std::int32_t cbxPitch = 0;
  std::int32_t cbyPitch = 0;
  std::int32_t cBPP = 0;
  std::uint32_t ffFormat = 0;
};
static_assert(sizeof(GXDisplayProperties) == 24);

// Fills the properties from the raw frame buffer, else from the game display, which is then
// opened full screen. False when neither is available.
bool OpenDisplay(platform::WindowHandle window, GXDisplayProperties* properties);
void CloseDisplay();
