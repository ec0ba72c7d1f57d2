#pragma once
// The program's start-up and shutdown around the application's message loop.
#include "framework/app/application.h"
#include "platform/window.h"

namespace framework {

// Start-up, the message loop, OnExit; always 0. The command line and show command are unused.
int WinMain(InstanceHandle instance, InstanceHandle previous, const char16_t* commandLine,
            int showCommand);

// The steps of WinMain around the loop, for callers that pump messages themselves (the
// headless test driver).
class ApplicationRun {
 public:
  explicit ApplicationRun(Application& app) : app_(app) {}
  ApplicationRun(const ApplicationRun&) = delete;
  ApplicationRun& operator=(const ApplicationRun&) = delete;
  // Closes the instance lock and forgets the window class.
  ~ApplicationRun();

  // Everything up to OnInit and seeding the random generator. False when another instance
  // runs or the window could not be made; OnInit has not run then.
  bool Start(InstanceHandle instance);
  // OnExit and the log's stop banner, once, after the loop has ended.
  void Finish();

 private:
  Application& app_;
  platform::InstanceLock lock_;
  bool classRegistered_ = false;
  bool started_ = false;
};

}  // namespace framework
