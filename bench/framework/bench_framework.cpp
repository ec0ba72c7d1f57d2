// Prints the time of one tap through a crowded form and the CPU used while the program
// waits idle in its main loop.
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/app/application.h"
#include "framework/app/win_main.h"
#include "framework/ui/form.h"
#include "framework/ui/messages.h"
#include "graphics/rect.h"

namespace {

using framework::LPARAM;
using framework::LRESULT;
using framework::WPARAM;

// Starts a framework application and times it from inside its own process. Once the start-up
// messages are drained, TapMicroseconds posts pen-down and pen-up pairs to CrowdedScreen, whose
// TapTarget widgets report each click back to a counter that is checked against the number of
// taps. IdleCpuSeconds then lets the real main loop run until the timer of an IdleEnd widget
// fires. That widget destroys the main window, so the idle measurement has to come after the taps
// and just before Finish.
constexpr int kLayers = 5;
constexpr int kWidgetsPerLayer = 10;
constexpr int kTaps = 20000;
constexpr std::uint32_t kIdleMilliseconds = 2000;

// A button in all but looks: it notifies its owner when the pen comes up over it.
class TapTarget : public framework::Widget {
 public:
  TapTarget(std::int32_t id, std::int32_t x, std::int32_t y)
      : Widget(id, framework::BoxRect(x, y, 30, 20), nullptr, nullptr) {
    // The corners name the first and last pixel, so the box 30 wide and 20 high at (0, 0) gives 0,
    // 0, 29, 19.
    const Rect shape(x, y, x + 29, y + 19);
    SetHitShape(&shape);
  }

  LRESULT OnMessage(framework::Application*, std::uint32_t message, WPARAM, LPARAM,
                    std::int32_t* handled) override {
    if (message == platform::WM_LBUTTONDOWN) *handled = 1;
    if (message == platform::WM_LBUTTONUP) {
      *handled = 1;
      NotifyParent(this, framework::NOTIFY_CLICKED, nullptr);
    }
    return 0;
  }
};

class CrowdedScreen : public framework::Form {
 public:
  CrowdedScreen() : Form(1, 0, 0, 320, 240, nullptr) {
    int id = 100;
    for (int layer = 0; layer < kLayers; ++layer) {
      for (int i = 0; i < kWidgetsPerLayer; ++i) {
        // Five targets to a row, two rows to a layer, and each layer shifted by (4, 8) so that the
        // layers overlap. Item 7 of layer 2 lands at 2 * 60 + 8 = 128, 1 * 100 + 16 = 116.
        auto* widget = new TapTarget(id++, (i % 5) * 60 + layer * 4, (i / 5) * 100 + layer * 8);
        widget->SetCallback(this, &CrowdedScreen::Clicked);
        AddWidget(static_cast<std::uint32_t>(layer * 10 + 10), widget);
      }
    }
  }

  static std::uint8_t Clicked(void* context, framework::Application*, framework::Widget*,
                              std::uint16_t) {
    ++static_cast<CrowdedScreen*>(context)->clicks;
    return 1;
  }

  LRESULT OnMessage(framework::Application*, std::uint32_t, WPARAM, LPARAM,
                    std::int32_t*) override {
    return 0;
  }

  long clicks = 0;
};

class BenchApp : public framework::Application {
 public:
  void GetWindowInfo(framework::WindowConfig& config) override {
    config.title = u"Poker";
    config.className = u"Poker Benchmark";
    config.orientation = 1;
    config.allowMultipleInstances = 1;
  }
  void OnInit(GXDisplayProperties*) override {
    screen = new CrowdedScreen;
    SetCurrentScreen(screen);
  }
  // The screen is detached first, and the pointer that SetCurrentScreen hands back is the one
  // deleted.
  void OnExit() override { delete SetCurrentScreen(nullptr); }

  CrowdedScreen* screen = nullptr;
};

double CpuSeconds() {
  // This clock adds up the processor time of all threads in the process and stands still while
  // they sleep, so a wait costs only the work done during it.
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Ends the idle wait: notes the CPU time, then closes the window so the main loop returns.
class IdleEnd : public framework::Widget {
 public:
  IdleEnd() : Widget(7, nullptr, nullptr) {}
  LRESULT OnMessage(framework::Application*, std::uint32_t message, WPARAM, LPARAM,
                    std::int32_t* handled) override {
    if (message == framework::MSG_TIMER) {
      *handled = 1;
      // Read before the window is destroyed, so the cost of closing it stays out of the figure.
      cpuAtEnd = CpuSeconds();
      platform::DestroyWindow(framework::GetMainWindow());
    }
    return 0;
  }

  double cpuAtEnd = 0;
};

void DispatchQueued() {
  platform::Message message;
  // Returns as soon as the queue is empty instead of waiting; messages posted by a handler
  // meanwhile are dispatched in the same call.
  while (platform::PeekMessage(&message, nullptr, 0, 0, platform::PM_REMOVE)) {
    platform::TranslateMessage(&message);
    platform::DispatchMessage(&message);
  }
}

double TapMicroseconds(BenchApp& app) {
  // The topmost widget of the lowest layer: the hit test passes every layer above.
  const LPARAM point = platform::MakePointParam(5, 5);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kTaps; ++i) {
    framework::PostAppMessage(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, point);
    framework::PostAppMessage(platform::WM_LBUTTONUP, 0, point);
    DispatchQueued();
  }
  const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
  // The counter starts at 0 with the screen and is not reset here, so this check fits one call per
  // screen. A mismatch is only reported; the time is still returned.
  if (app.screen->clicks != kTaps)
    std::fprintf(stderr, "only %ld of %d taps clicked\n", app.screen->clicks, kTaps);
  return spent.count() / kTaps;
}

double IdleCpuSeconds(BenchApp& app) {
  IdleEnd end;
  framework::StartWidgetTimer(&end, 1, kIdleMilliseconds);
  DispatchQueued();
  platform::UpdateWindow(framework::GetMainWindow());  // the first frame is not idle work
  const double before = CpuSeconds();
  app.RunMessageLoop();
  return end.cpuAtEnd - before;
}

}  // namespace

int main() {
  // A registry of its own, so a run leaves the user's settings alone.
  char folder[] = "/tmp/poker-bench-XXXXXX";
  if (mkdtemp(folder) == nullptr) return 1;
  const std::string registry = std::string(folder) + "/registry";
  setenv("POKER_REGISTRY", registry.c_str(), 1);
  BenchApp app;
  framework::ApplicationRun run(app);
  if (!run.Start(nullptr)) {
    std::fprintf(stderr, "the application could not start\n");
    return 1;
  }
  // Messages left over from start-up would otherwise be charged to the first tap.
  DispatchQueued();
  std::printf("tap: %.2f us\n", TapMicroseconds(app));
  std::printf("idle: %.4f cpu-s\n", IdleCpuSeconds(app));
  run.Finish();
  // A folder can be removed only when it is empty, so the registry file goes first.
  std::remove(registry.c_str());
  std::remove(folder);
  return 0;
}
