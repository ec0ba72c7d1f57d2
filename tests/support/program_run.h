#pragma once
// The real program started in a process of its own, as a user starts it, and closed as a
// desktop closes it (SIGTERM), within a time bound: a program that hangs is killed and reported
// as such, so a test never waits on it.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace test_support {

struct ProgramEnd {
  bool closed = false;  // ended by itself or on the close request within the bound
  int exitCode = -1;    // when it exited
  int signal = 0;       // when a signal ended it
  std::string errorOutput;
};

class RunningProgram {
 public:
  // Starts program with the test's environment changed by environment (an empty value
  // removes the variable) and no standard input; its standard error is kept. It is killed
  // should the test die first.
  RunningProgram(const std::filesystem::path& program,
                 const std::map<std::string, std::string>& environment);
  // A program still running is killed.
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  // Waits up to bound for the program to end by itself.
  ProgramEnd WaitForEnd(std::chrono::milliseconds bound);
  // Asks the program to close, from a second after its start and again every half second (a
  // request that comes before its window exists is lost), and waits up to bound for it to end;
  // then it is killed.
  ProgramEnd Close(std::chrono::milliseconds bound);

 private:
  std::optional<ProgramEnd> Reap(bool wait);
  ProgramEnd Ended(int status);

  std::chrono::steady_clock::time_point started_;
  pid_t child_ = -1;
  std::filesystem::path errorFile_;
};

}  // namespace test_support
