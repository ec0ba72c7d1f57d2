#include "app/close_on_signal.h"

#include <SDL.h>

#include "platform/window.h"

CloseOnSignal::CloseOnSignal() {
  sigemptyset(&signals_);
  sigaddset(&signals_, SIGTERM);
  sigaddset(&signals_, SIGINT);
  sigaddset(&signals_, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &signals_, nullptr);
  watcher_ = std::thread([this] { Watch(); });
}

CloseOnSignal::~CloseOnSignal() {
  stopping_ = true;
  pthread_kill(watcher_.native_handle(), SIGTERM);
  watcher_.join();
}

void CloseOnSignal::Watch() {
  for (;;) {
    int received = 0;
    if (sigwait(&signals_, &received) != 0 || stopping_) return;
    // A second start has no window to close, only the notice that says so.
    if (platform::IsSecondInstance()) platform::EndSecondInstance(received);
    // As SDL's own handler does: the quit event becomes a close of the main window on the
    // GUI thread. The empty message wakes a queue that does not wait on SDL's events.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    platform::PostMessage(nullptr, 0, 0, 0);
  }
}
