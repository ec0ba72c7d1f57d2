#pragma once
// Tick count, sleeping and wall-clock time. Tests can switch to a virtual clock in which
// sleeping advances time at once and the wall clock is fixed to a chosen instant.
#include <cstdint>

namespace platform {

// Calendar time with the fields of the handheld's SYSTEMTIME.
struct SystemTime {
  std::uint16_t year = 0;
  std::uint16_t month = 0;      // 1..12
  std::uint16_t dayOfWeek = 0;  // 0 = Sunday
  std::uint16_t day = 0;        // 1..31
  std::uint16_t hour = 0;
  std::uint16_t minute = 0;
  std::uint16_t second = 0;
  std::uint16_t milliseconds = 0;

  bool operator==(const SystemTime&) const = default;
};

// Milliseconds since an arbitrary start, wrapping at 2^32.
std::uint32_t GetTickCount();

// Blocks for the given time (virtual clock: advances it and returns at once).
void Sleep(std::uint32_t milliseconds);

// Current UTC time.
SystemTime GetSystemTime();

// Current local time.
SystemTime GetLocalTime();

// Virtual clock for tests. While it is on, the tick count starts at startTick and moves only
// through Sleep and AdvanceVirtualTime; the wall clock starts at utc and moves with it, and
// local time is utc shifted by localOffsetMinutes.
void UseVirtualClock(std::uint32_t startTick, const SystemTime& utc, int localOffsetMinutes);
void UseRealClock();
bool IsVirtualClock();
void AdvanceVirtualTime(std::uint32_t milliseconds);

}  // namespace platform
