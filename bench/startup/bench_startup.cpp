// Prints how long the real application takes from the start of main to the message loop's
// first wait, headless and on the virtual clock (so the splash screen's own pacing costs
// nothing), and the peak resident memory by then.
#include <stdlib.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/scratch_folder.h"
#include "framework/app/win_main.h"
#include "game/app.h"
#include "platform/clock.h"
#include "platform/window.h"

namespace {

namespace fs = std::filesystem;

using Clock = std::chrono::steady_clock;

double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in kilobytes
}

}  // namespace

int main() {
  const Clock::time_point start = Clock::now();
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const fs::path scratch = bench::MakeScratchFolder("bench-startup");
  if (scratch.empty()) {
    std::fprintf(stderr, "bench_startup: no scratch folder\n");
    return 1;
  }
  platform::UseVirtualClock(0, {2026, 12, 1, 21, 12, 0, 0, 0}, 0);

  double startupMs = -1;
  double peakMb = 0;
  platform::SetIdleWaitHook([&] {
    if (startupMs < 0) {
      startupMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      peakMb = PeakResidentMegabytes();
      platform::PostQuitMessage(0);
    }
    return true;
  });
  {
    game::App app;
    framework::WinMain(nullptr, nullptr, u"", 0);
  }
  platform::SetIdleWaitHook({});
  std::error_code ignored;
  fs::remove_all(scratch, ignored);
  if (startupMs < 0) {
    std::fprintf(stderr, "bench_startup: the message loop never waited\n");
    return 1;
  }
  std::printf("startup: %.1f ms, peak %.1f MB\n", startupMs, peakMb);
  return 0;
}
