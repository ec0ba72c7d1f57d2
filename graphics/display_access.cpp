/*
 * Finds the display's geometry, and opens the game display only when the raw frame buffer query
 * does not succeed. Either route gathers the properties in a local, which is copied out at the
 * end.
 */
#include "graphics/display_access.h"

#include "platform/display.h"

bool OpenDisplay(platform::WindowHandle window, GXDisplayProperties* properties) {
  GXDisplayProperties found;
  platform::RawFrameBufferInfo info;
  bool opened = true;
  if (platform::ExtEscape(platform::GETRAWFRAMEBUFFER, 0, nullptr, sizeof(info), &info) == 1) {
    found = GXDisplayProperties{static_cast<std::uint32_t>(info.cxPixels),
                                static_cast<std::uint32_t>(info.cyPixels),
                                info.cxStride,
                                info.cyStride,
                                info.wBPP,
                                info.wFormat};
  } else {
    const platform::DisplayProperties gx = platform::GXGetDisplayProperties();
    found = GXDisplayProperties{gx.cxWidth,  gx.cyHeight, gx.cbxPitch,
                                gx.cbyPitch, gx.cBPP,     gx.ffFormat};
    opened = platform::GXOpenDisplay(window, platform::GX_FULLSCREEN) != 0;
    if (opened) platform::GXSetViewport(0, 320, 0, 0);
  }
  // Filled even when opening failed, so only the return value tells whether it succeeded; a caller
  // may pass null to skip the properties.
  if (properties != nullptr) *properties = found;
  return opened;
}

void CloseDisplay() { platform::GXCloseDisplay(); }
