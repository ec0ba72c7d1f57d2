#include "table/delay_mark.h"

#include "platform/clock.h"

namespace table {

namespace {
std::uint32_t delayStart = 0;
}  // namespace

void MarkDelayStart() { delayStart = platform::GetTickCount(); }

void WaitDelay(std::uint32_t milliseconds) {
  // Short sleeps instead of a bare spin: the same wait without holding a processor, and the
  // virtual clock only moves through Sleep. Unsigned difference survives the tick wrapping.
  while (platform::GetTickCount() - delayStart < milliseconds) platform::Sleep(1);
}

}  // namespace table
