/*
 * Fetches the frame pointer once and keeps it with its byte size until unlock; locks are not
 * counted, so one UnlockDisplay ends them all.
 */
#include "graphics/display_lock.h"

#include "platform/display.h"

namespace {

std::uint8_t* cachedFrame = nullptr;
long long cachedBytes = 0;

}  // namespace

std::uint8_t* LockDisplay() {
  // A null pointer counts as not locked, so a failed fetch is tried again on the next call.
  if (cachedFrame != nullptr) return cachedFrame;
  platform::RawFrameBufferInfo info;
  if (platform::ExtEscape(platform::GETRAWFRAMEBUFFER, 0, nullptr, sizeof(info), &info) == 1) {
    cachedFrame = static_cast<std::uint8_t*>(info.pFramePointer);
    cachedBytes = static_cast<long long>(info.cyPixels) * info.cxPixels * (info.wBPP / 8);
  } else {
    cachedFrame = static_cast<std::uint8_t*>(platform::GXBeginDraw());
    const platform::DisplayProperties gx = platform::GXGetDisplayProperties();
    cachedBytes = static_cast<long long>(gx.cyHeight) * gx.cxWidth * (gx.cBPP / 8);
  }
  return cachedFrame;
}

void UnlockDisplay() {
  platform::GXEndDraw();
  cachedFrame = nullptr;
  cachedBytes = 0;
}

long long LockedDisplayBytes() { return cachedFrame != nullptr ? cachedBytes : 0; }
