/*
 * Serves ticks, sleeping and calendar time from either the system's clocks or a virtual clock that
 * moves only when told to. Each call looks at one shared flag: when it is set, the time is a start
 * value plus the elapsed milliseconds, and Sleep adds to these instead of waiting. Calendar times
 * pass through milliseconds since 1970, converted by arithmetic on days.
 */
#include "platform/clock.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <mutex>
#include <thread>

#include "platform/window.h"

namespace platform {
namespace {

using Millis = std::chrono::milliseconds;

// Apart from on, the fields are read and written under lock.
struct VirtualClock {
  std::mutex lock;
  std::atomic<bool> on = false;  // read without the lock: the real clock must stay cheap
  std::uint64_t elapsed = 0;  // ms since UseVirtualClock
  std::uint32_t startTick = 0;
  std::int64_t startUtcMs = 0;  // ms since the Unix epoch
  int localOffsetMinutes = 0;
};

VirtualClock& Virtual() {
  static VirtualClock clock;
  return clock;
}

// Counts years from March, so a leap day comes last, in eras of 400 years or 146097 days. For
// 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080; 584388 + 135080 - 719468 =
// 0.
std::int64_t DaysFromCivil(int y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return static_cast<std::int64_t>(era) * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

std::int64_t ToEpochMs(const SystemTime& t) {
  const std::int64_t days = DaysFromCivil(t.year, t.month, t.day);
  return ((days * 24 + t.hour) * 60 + t.minute) * 60000LL + t.second * 1000LL + t.milliseconds;
}

SystemTime FromEpochMs(std::int64_t ms) {
  // Rounds down for times before 1970 too: -1 ms gives day -1 and a rest of 86399999, which is
  // 23:59:59.999.
  std::int64_t days = ms >= 0 ? ms / 86400000 : (ms - 86399999) / 86400000;
  std::int64_t rest = ms - days * 86400000;
  SystemTime t;
  // Sunday is 0. Day 0 gives 11 % 7 = 4; adding 11 keeps the sum positive for negative days.
  t.dayOfWeek = static_cast<std::uint16_t>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(days - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // mp counts months from March: doy 306 gives mp 10, so m is 1 and d is 306 - 306 + 1 = 1.
  // January and February belong to the next calendar year, hence the 1 added below.
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  t.year = static_cast<std::uint16_t>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
  t.month = static_cast<std::uint16_t>(m);
  t.day = static_cast<std::uint16_t>(d);
  t.hour = static_cast<std::uint16_t>(rest / 3600000);
  rest %= 3600000;
  t.minute = static_cast<std::uint16_t>(rest / 60000);
  rest %= 60000;
  t.second = static_cast<std::uint16_t>(rest / 1000);
  t.milliseconds = static_cast<std::uint16_t>(rest % 1000);
  return t;
}

std::int64_t RealUtcMs() {
  return std::chrono::duration_cast<Millis>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

int RealLocalOffsetMinutes(std::int64_t utcMs) {
  const std::time_t seconds = static_cast<std::time_t>(utcMs / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  // tm_gmtoff is in seconds east of UTC and includes daylight saving at that moment.
  return static_cast<int>(local.tm_gmtoff / 60);
}

}  // namespace

std::uint32_t GetTickCount() {
  VirtualClock& v = Virtual();
  if (v.on) {
    std::lock_guard guard(v.lock);
    // Wraps past 32 bits like the real count below, so callers should compare ticks by unsigned
    // difference.
    return v.startTick + static_cast<std::uint32_t>(v.elapsed);
  }
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint32_t>(std::chrono::duration_cast<Millis>(since).count());
}

void Sleep(std::uint32_t milliseconds) {
  if (IsVirtualClock()) {
    AdvanceVirtualTime(milliseconds);
    return;
  }
  // Handlers animate with short sleeps: what they drew must be on screen while they wait.
  PresentBeforeWait();
  std::this_thread::sleep_for(Millis(milliseconds));
}

SystemTime GetSystemTime() {
  VirtualClock& v = Virtual();
  if (v.on) {
    std::lock_guard guard(v.lock);
    return FromEpochMs(v.startUtcMs + static_cast<std::int64_t>(v.elapsed));
  }
  // Callers stamp many lines within one millisecond: keep the last conversion.
  thread_local std::int64_t lastMs = -1;
  thread_local SystemTime last;
  const std::int64_t now = RealUtcMs();
  // The cache is per thread and needs no lock.
  if (now != lastMs) {
    lastMs = now;
    last = FromEpochMs(now);
  }
  return last;
}

SystemTime GetLocalTime() {
  VirtualClock& v = Virtual();
  if (v.on) {
    std::lock_guard guard(v.lock);
    const std::int64_t utc = v.startUtcMs + static_cast<std::int64_t>(v.elapsed);
    // Shifting the instant by the offset makes the UTC conversion yield local fields: 60 minutes
    // add 3600000 ms.
    return FromEpochMs(utc + v.localOffsetMinutes * 60000LL);
  }
  const std::int64_t utc = RealUtcMs();
  return FromEpochMs(utc + RealLocalOffsetMinutes(utc) * 60000LL);
}

void UseVirtualClock(std::uint32_t startTick, const SystemTime& utc, int localOffsetMinutes) {
  VirtualClock& v = Virtual();
  std::lock_guard guard(v.lock);
  // A reader that sees the flag this early waits for the lock, and so finds all the new values.
  v.on = true;
  v.elapsed = 0;
  v.startTick = startTick;
  v.startUtcMs = ToEpochMs(utc);
  v.localOffsetMinutes = localOffsetMinutes;
}

void UseRealClock() {
  VirtualClock& v = Virtual();
  std::lock_guard guard(v.lock);
  v.on = false;
}

bool IsVirtualClock() { return Virtual().on; }

// While the real clock is in use this changes nothing visible, as UseVirtualClock starts again
// from 0.
void AdvanceVirtualTime(std::uint32_t milliseconds) {
  VirtualClock& v = Virtual();
  std::lock_guard guard(v.lock);
  v.elapsed += milliseconds;
}

}  // namespace platform
