#include "tests/support/program_spawn.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace test_support {
namespace {

std::vector<char*> Pointers(const std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (const std::string& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

// What the forked child needs, all made before the fork.
struct ChildSetup {
  const char* path;
  char* const* argv;
  char* const* envp;
  int input;   // /dev/null
  int output;  // or -1
  int errors;  // or -1
  int report;  // written to only when the program could not be started
  pid_t parent;
};

[[noreturn]] void ReportFailure(int report) {
  const int error = errno;
  [[maybe_unused]] const ssize_t written = write(report, &error, sizeof error);
  _exit(127);
}

// Runs between fork and exec: async-signal-safe calls only.
[[noreturn]] void BecomeProgram(const ChildSetup& setup) {
  // Killed when the parent goes; a parent already gone before the request would never send it.
  if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) ReportFailure(setup.report);
  if (getppid() != setup.parent) _exit(127);
  if (dup2(setup.input, STDIN_FILENO) < 0) ReportFailure(setup.report);
  if (setup.output >= 0 && dup2(setup.output, STDOUT_FILENO) < 0) ReportFailure(setup.report);
  if (setup.errors >= 0 && dup2(setup.errors, STDERR_FILENO) < 0) ReportFailure(setup.report);
  execve(setup.path, setup.argv, setup.envp);
  ReportFailure(setup.report);
}

// Whether the child said it failed before its exec (the report closes unwritten on exec).
bool ReportedFailure(int report) {
  int error = 0;
  ssize_t n = 0;
  do {
    n = read(report, &error, sizeof error);
  } while (n < 0 && errno == EINTR);
  return n > 0;
}

}  // namespace

pid_t SpawnProgram(const SpawnRequest& request) {
  const std::vector<char*> argv = Pointers(request.arguments);
  const std::vector<char*> envp = Pointers(request.environment);
  const int input = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (input < 0) return -1;
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    close(input);
    return -1;
  }
  const ChildSetup setup{request.path.c_str(), argv.data(), envp.data(), input,
                         request.output,       request.errors, report[1],  getpid()};
  const pid_t child = fork();
  if (child == 0) BecomeProgram(setup);
  close(input);
  close(report[1]);
  const bool failed = child < 0 || ReportedFailure(report[0]);
  close(report[0]);
  if (child > 0 && failed) waitpid(child, nullptr, 0);
  return failed ? -1 : child;
}

std::vector<std::string> EnvironmentWith(const std::map<std::string, std::string>& changes) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    if (!changes.contains(text.substr(0, text.find('=')))) entries.push_back(text);
  }
  for (const auto& [name, value] : changes) {
    if (!value.empty()) entries.push_back(name + "=" + value);
  }
  return entries;
}

}  // namespace test_support
