#pragma once
// Closes the main window when the process is asked to terminate (SIGTERM, SIGINT, SIGHUP), so
// that the settings are saved as on any other close. Display drivers without an event wait
// never see such a request otherwise. A second start, which has no window and nothing to
// save, ends at once, even while its notice is open.
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <thread>

class CloseOnSignal {
 public:
  // Blocks the signals in this thread and every thread started after it; one thread of our
  // own takes them.
  CloseOnSignal();
  // Stops that thread.
  ~CloseOnSignal();
  CloseOnSignal(const CloseOnSignal&) = delete;
  CloseOnSignal& operator=(const CloseOnSignal&) = delete;

 private:
  void Watch();

  sigset_t signals_{};
  std::atomic<bool> stopping_{false};
  std::thread watcher_;
};
