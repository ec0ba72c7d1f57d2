#include "tests/support/program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

namespace test_support {
namespace {

constexpr std::chrono::milliseconds kPoll{50};
constexpr std::chrono::milliseconds kCloseRepeat{500};
constexpr std::chrono::milliseconds kFirstClose{1000};

std::filesystem::path NewErrorFile() {
  std::string pattern = (std::filesystem::temp_directory_path() / "poker-stderr-XXXXXX").string();
  const int fd = mkstemp(pattern.data());
  if (fd < 0) return {};
  close(fd);
  return pattern;
}

// The test's environment with the changes made: "NAME=value" entries.
std::vector<std::string> ChangedEnvironment(const std::map<std::string, std::string>& changes) {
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

}  // namespace

RunningProgram::RunningProgram(const std::filesystem::path& program,
                               const std::map<std::string, std::string>& environment)
    : started_(std::chrono::steady_clock::now()), errorFile_(NewErrorFile()) {
  // Everything the child needs is made before the fork: after it, only exec-safe calls.
  std::vector<std::string> entries = ChangedEnvironment(environment);
  std::vector<char*> envp;
  for (std::string& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);
  const std::string path = program.string();
  char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
  const int error = open(errorFile_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  child_ = fork();
  if (child_ == 0) {
    if (error >= 0) dup2(error, STDERR_FILENO);
    execve(path.c_str(), argv, envp.data());
    _exit(127);
  }
  if (error >= 0) close(error);
}

RunningProgram::~RunningProgram() {
  if (child_ > 0 && !Reap(false)) {
    kill(child_, SIGKILL);
    Reap(true);
  }
  std::error_code ignored;
  std::filesystem::remove(errorFile_, ignored);
}

ProgramEnd RunningProgram::Ended(int status) {
  child_ = -1;
  ProgramEnd end;
  end.closed = true;
  if (WIFEXITED(status)) end.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
  std::ifstream in(errorFile_, std::ios::binary);
  end.errorOutput.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return end;
}

std::optional<ProgramEnd> RunningProgram::Reap(bool wait) {
  if (child_ <= 0) return std::nullopt;
  int status = 0;
  if (waitpid(child_, &status, wait ? 0 : WNOHANG) != child_) return std::nullopt;
  return Ended(status);
}

ProgramEnd RunningProgram::WaitForEnd(std::chrono::milliseconds bound) {
  for (auto waited = std::chrono::milliseconds(0); waited < bound; waited += kPoll) {
    if (std::optional<ProgramEnd> end = Reap(false)) return *end;
    std::this_thread::sleep_for(kPoll);
  }
  if (std::optional<ProgramEnd> end = Reap(false)) return *end;
  return {};
}

ProgramEnd RunningProgram::Close(std::chrono::milliseconds bound) {
  // Time since its start for the program to set up its handling of the request; before that it
  // would die of it.
  const auto sinceStart = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - started_);
  const auto firstWait = std::max(kFirstClose - sinceStart, std::chrono::milliseconds(0));
  ProgramEnd end = WaitForEnd(firstWait);
  for (auto waited = firstWait; !end.closed && waited < bound; waited += kCloseRepeat) {
    if (child_ > 0) kill(child_, SIGTERM);
    end = WaitForEnd(kCloseRepeat);
  }
  if (end.closed) return end;
  if (child_ > 0) kill(child_, SIGKILL);
  if (std::optional<ProgramEnd> killed = Reap(true)) {
    killed->closed = false;
    return *killed;
  }
  return {};
}

}  // namespace test_support
