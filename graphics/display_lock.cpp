#include "graphics/display_lock.h"

#include "platform/display.h"

namespace {

std::uint8_t* cachedFrame = nullptr;

}  // namespace

std::uint8_t* LockDisplay() {
  if (cachedFrame != nullptr) return cachedFrame;
  platform::RawFrameBufferInfo info;
  if (platform::ExtEscape(platform::GETRAWFRAMEBUFFER, 0, nullptr, sizeof(info), &info) == 1) {
    cachedFrame = static_cast<std::uint8_t*>(info.pFramePointer);
  } else {
    cachedFrame = static_cast<std::uint8_t*>(platform::GXBeginDraw());
  }
  return cachedFrame;
}

void UnlockDisplay() {
  platform::GXEndDraw();
  cachedFrame = nullptr;
}
