#pragma once
// A program started with an environment of its own, whose standard output and error are
// gathered in the background, and which is ended when the object goes, or killed when this
// process dies first.
#include <sys/types.h>

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace app_tests {

using Milliseconds = std::chrono::milliseconds;

class ChildProcess {
 public:
  // Starts the program (found on PATH when the name has no slash); check Started().
  ChildProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& env);
  // Ends a program still running: SIGTERM, then SIGKILL after a second.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  // The exit status (WIFEXITED and the like) once the program has ended within the time.
  std::optional<int> WaitForExit(Milliseconds limit);
  void Signal(int signal) const;
  // What the program has written so far, both streams together.
  std::string Output();
  // All it wrote, once WaitForExit has seen it end.
  std::string OutputAfterExit();

 private:
  void Gather(int fd);

  pid_t pid_ = -1;
  std::optional<int> status_;
  std::mutex lock_;  // guards output_
  std::string output_;
  std::thread reader_;
};

// Runs a program to its end within the time and returns its standard output; empty when it
// failed or took too long.
std::string RunForOutput(const std::vector<std::string>& arguments,
                         const std::vector<std::string>& env, Milliseconds limit);

// Whether a program of the name is on PATH.
bool OnPath(const std::string& name);

}  // namespace app_tests
