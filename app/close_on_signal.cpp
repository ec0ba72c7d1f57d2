#include "app/close_on_signal.h"

#include "framework/app/application.h"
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
    framework::PostAppMessage(platform::WM_CLOSE, 0, 0);
  }
}
