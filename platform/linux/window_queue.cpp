// The main window's message queue and timers.
#include <algorithm>
#include <chrono>
#include <limits>

#include "platform/clock.h"
#include "platform/linux/presenter.h"
#include "platform/linux/window_internal.h"

namespace platform {
namespace detail {
namespace {

// Merges posted messages, timer ticks and the quit flag into the one stream that the program's
// message loop reads. PeekMessage and GetMessage first pump SDL's events, then try the queue, then
// a due timer; GetMessage sleeps in WaitForWork when both have nothing, and PostMessage wakes it.
// The queue is used under WindowSystem::lock because other threads may post, while timers and the
// quit flag are used without it and so belong to the window's thread.
bool InRange(std::uint32_t message, std::uint32_t first, std::uint32_t last) {
  if (first == 0 && last == 0) return true;
  return message >= first && message <= last;
}

bool ForWindow(const Message& message, WindowHandle window) {
  // A null filter takes messages of every window and those posted to none; a real handle leaves
  // the latter out.
  return window == nullptr || message.window == window;
}

// Wrapping tick arithmetic: how long until `due`, 0 when it has passed.
std::uint32_t MillisUntil(std::uint32_t due, std::uint32_t now) {
  // Reading the difference as signed survives the counter's wrap: due = 5 and now = 0xFFFFFFFB
  // give 10, while due = 100 and now = 130 give -30 and so 0. Times must lie less than 2^31 ms
  // apart.
  const auto left = static_cast<std::int32_t>(due - now);
  return left > 0 ? static_cast<std::uint32_t>(left) : 0;
}

bool TakeQueued(Message* out, WindowHandle window, std::uint32_t first, std::uint32_t last,
                bool remove) {
  WindowSystem& system = System();
  std::lock_guard guard(system.lock);
  for (auto it = system.queue.begin(); it != system.queue.end(); ++it) {
    // Messages that fail the filter keep their place for a later call; the range 0, 0 lets every
    // message through.
    if (!ForWindow(*it, window) || !InRange(it->message, first, last)) continue;
    if (out) *out = *it;
    if (remove) system.queue.erase(it);
    return true;
  }
  return false;
}

bool QueueEmpty() {
  WindowSystem& system = System();
  std::lock_guard guard(system.lock);
  return system.queue.empty();
}

// The timer due first, or timers.end().
std::map<std::uintptr_t, Timer>::iterator EarliestTimer(std::uint32_t now) {
  auto& timers = System().timers;
  auto best = timers.end();
  for (auto it = timers.begin(); it != timers.end(); ++it) {
    // Overdue timers all count as 0 and a tie keeps the earlier entry, so the lowest id among them
    // wins, however late the others are.
    if (best == timers.end() ||
        MillisUntil(it->second.due, now) < MillisUntil(best->second.due, now))
      best = it;
  }
  return best;
}

// A tick is made only from an otherwise empty queue; its next one is due a full period after
// it was taken, so ticks missed during a long handler are dropped.
bool TakeDueTimer(Message* out, WindowHandle window, std::uint32_t first, std::uint32_t last,
                  bool remove) {
  WindowSystem& system = System();
  // The whole queue must be empty, so even a message that the caller's filter passed over holds
  // ticks back.
  if (system.window == nullptr || !InRange(WM_TIMER, first, last) || !QueueEmpty()) return false;
  if (window != nullptr && window != system.window) return false;
  const std::uint32_t now = GetTickCount();
  auto timer = EarliestTimer(now);
  if (timer == system.timers.end() || MillisUntil(timer->second.due, now) > 0) return false;
  if (out) {
    out->window = system.window;
    out->message = WM_TIMER;
    out->wParam = timer->first;
    out->lParam = reinterpret_cast<LPARAM>(timer->second.procedure);
    out->time = now;
  }
  // With a period of 100, a tick due at 1000 but taken at 1350 is next due at 1450. A peek without
  // removal leaves the tick due, to be found again.
  if (remove) timer->second.due = now + timer->second.period;
  return true;
}

}  // namespace

void ResetQueue() {
  WindowSystem& system = System();
  {
    std::lock_guard guard(system.lock);
    system.queue.clear();
  }
  system.timers.clear();
  // Left set, the flag would make the new window's first GetMessage return 0 at once.
  system.quit = false;
}

void DropQueuedInput() {
  WindowSystem& system = System();
  std::lock_guard guard(system.lock);
  std::erase_if(system.queue, [](const Message& message) {
    return IsKeyMessage(message.message) || IsPenMessage(message.message);
  });
}

void WaitForWork() {
  WindowSystem& system = System();
  PresentPendingFrame();
  // A hook that returns true takes the place of the wait, and the caller looks for work again.
  if (system.idleWaitHook && system.idleWaitHook()) return;
  const std::uint32_t now = GetTickCount();
  auto timer = EarliestTimer(now);
  const bool haveTimer = timer != system.timers.end();
  // Without a timer there is no tick to jump to, so even a virtual clock goes on to a real wait.
  if (haveTimer && IsVirtualClock()) {
    // Virtual time jumps straight to the next tick.
    AdvanceVirtualTime(MillisUntil(timer->second.due, now));
    return;
  }
  const std::uint32_t timeout =
      haveTimer ? MillisUntil(timer->second.due, now) : std::numeric_limits<std::uint32_t>::max();
  if (system.sdlWaits) {
    // The null pointer leaves the event in SDL's queue for the next pump, and -1 waits without
    // limit.
    SDL_WaitEventTimeout(nullptr, haveTimer ? static_cast<int>(timeout) : -1);
    return;
  }
  // Drivers without a real wait (offscreen, dummy) get no outside events: only posts from
  // other threads can arrive, and they signal the condition.
  std::unique_lock guard(system.lock);
  // Checked under the lock before sleeping, so a post made just ahead of the wait is not missed.
  auto pending = [&] { return !system.queue.empty(); };
  if (haveTimer)
    system.wake.wait_for(guard, std::chrono::milliseconds(timeout), pending);
  else
    system.wake.wait(guard, pending);
}

}  // namespace detail

using detail::System;

bool PostMessage(WindowHandle window, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
  detail::WindowSystem& system = System();
  {
    std::lock_guard guard(system.lock);
    // A handle other than the current window's is refused, but null is accepted.
    if (window != nullptr && window != system.window) return false;
    system.queue.push_back({window, message, wParam, lParam, GetTickCount()});
  }
  system.wake.notify_one();
  // A thread blocked inside SDL does not notice the condition variable, so an SDL event has to
  // wake it.
  if (system.sdlWaits) {
    SDL_Event wake{};
    wake.type = system.wakeEvent;
    SDL_PushEvent(&wake);
  }
  return true;
}

bool PeekMessage(Message* out, WindowHandle window, std::uint32_t first, std::uint32_t last,
                 std::uint32_t removal) {
  detail::PumpSdlEvents();
  const bool remove = (removal & PM_REMOVE) != 0;
  if (detail::TakeQueued(out, window, first, last, remove)) return true;
  if (detail::TakeDueTimer(out, window, first, last, remove)) return true;
  // Quit is reported after queued messages and due ticks, and the flag stays set, so a later peek
  // can find it again.
  if (System().quit && detail::InRange(WM_QUIT, first, last)) {
    if (out) *out = Message{nullptr, WM_QUIT, 0, 0, GetTickCount()};
    return true;
  }
  return false;
}

int GetMessage(Message* out, WindowHandle window, std::uint32_t first, std::uint32_t last) {
  for (;;) {
    // Here quit goes ahead of anything still queued and ignores the filter, unlike in PeekMessage.
    if (System().quit) {
      if (out) *out = Message{nullptr, WM_QUIT, 0, 0, GetTickCount()};
      return 0;
    }
    detail::PumpSdlEvents();
    detail::PresentFrameIfDue();
    if (detail::TakeQueued(out, window, first, last, true)) return 1;
    if (detail::TakeDueTimer(out, window, first, last, true)) return 1;
    // A message sent during the pump may have set quit; without this test the loop could go to
    // sleep on it.
    if (System().quit) continue;
    detail::WaitForWork();
  }
}

bool TranslateMessage(const Message* message) {
  // Typed text already arrives as WM_CHAR from the input translation.
  return message != nullptr && IsKeyMessage(message->message);
}

LRESULT DispatchMessage(const Message* message) {
  if (message == nullptr) return 0;
  // A timer with its own procedure bypasses the window procedure and gets the time of this call,
  // not the tick's.
  if (message->message == WM_TIMER && message->lParam != 0) {
    auto procedure = reinterpret_cast<TimerProc>(message->lParam);
    procedure(message->window, WM_TIMER, message->wParam, GetTickCount());
    return 0;
  }
  return SendMessage(message->window, message->message, message->wParam, message->lParam);
}

// The exit code is dropped: WM_QUIT carries 0 in wParam.
void PostQuitMessage(int) {
  System().quit = true;
  System().wake.notify_one();
}

bool IsQuitPosted() { return System().quit; }

bool SetTimer(WindowHandle window, std::uintptr_t id, std::uint32_t milliseconds,
              TimerProc procedure) {
  detail::WindowSystem& system = System();
  if (window == nullptr || window != system.window) return false;
  constexpr std::uint32_t kShortestPeriod = 10;
  const std::uint32_t period = std::max(milliseconds, kShortestPeriod);
  // An id already in use gets the new period and procedure, and its wait starts afresh. A request
  // for 0 ms becomes 10.
  system.timers[id] = {period, GetTickCount() + period, procedure};
  return true;
}

bool KillTimer(WindowHandle window, std::uintptr_t id) {
  detail::WindowSystem& system = System();
  if (window == nullptr || window != system.window) return false;
  return system.timers.erase(id) != 0;
}

std::uint32_t MillisecondsToNextTimer() {
  const std::uint32_t now = GetTickCount();
  const auto timer = detail::EarliestTimer(now);
  // The largest value stands for no timer at all, whereas 0 means that one is already due.
  if (timer == System().timers.end()) return std::numeric_limits<std::uint32_t>::max();
  return detail::MillisUntil(timer->second.due, now);
}

void SetIdleWaitHook(std::function<bool()> hook) { System().idleWaitHook = std::move(hook); }

}  // namespace platform
