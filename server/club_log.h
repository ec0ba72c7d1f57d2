#pragma once
// The club's log: one line per event on standard error, with the time. Never a password.
#include <string_view>

namespace club {

void LogLine(std::string_view text);

// Benchmarks and fuzzing turn the log off.
void SetLogQuiet(bool quiet);

}  // namespace club
