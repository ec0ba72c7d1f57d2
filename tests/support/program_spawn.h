#pragma once
// Starts a program for a test or a benchmark so that it never outlives the process that
// started it: when that process dies, however (a crash, a kill at a time limit), the program
// is killed too.
#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace test_support {

struct SpawnRequest {
  std::string path;                      // the program's file
  std::vector<std::string> arguments;    // what it is given, its own name first
  std::vector<std::string> environment;  // "NAME=value" entries: all the environment it gets
  int output = -1;                       // its standard output; -1 keeps ours
  int errors = -1;                       // its standard error; -1 keeps ours
};

// Starts the program with its standard input from /dev/null; -1 when it could not be started.
// The kill that follows our death comes when the *thread* calling this ends, not only the
// process: call it only from a thread that lives as long as the program should (every caller
// does so from the test's or the benchmark's main thread).
pid_t SpawnProgram(const SpawnRequest& request);

// Our own environment with changes made: an empty value removes the variable.
std::vector<std::string> EnvironmentWith(const std::map<std::string, std::string>& changes);

}  // namespace test_support
