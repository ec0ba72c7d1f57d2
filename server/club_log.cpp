/*
 * Writes time-stamped lines to standard error from any thread, unless the atomic quiet flag is
 * set.
 */
#include "server/club_log.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace club {
namespace {

std::atomic<bool> quietLog = false;
std::mutex logLock;

}  // namespace

void LogLine(std::string_view text) {
  if (quietLog) return;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
  std::lock_guard guard(logLock);
  // The precision bounds the print, since a string_view need not end in a NUL.
  std::fprintf(stderr, "%s poker-club: %.*s\n", stamp, static_cast<int>(text.size()), text.data());
}

void SetLogQuiet(bool quiet) { quietLog = quiet; }

}  // namespace club
