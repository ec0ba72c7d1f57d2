/*
 * Runs a program as a child process and turns its exit status and captured standard error into a
 * ProgramEnd. The constructor spawns the child with its error output going to a temporary file;
 * WaitForEnd polls for its end, and Close adds repeated SIGTERM and at last SIGKILL. Both collect
 * the child through Reap, which passes the status to Ended. A child_ above 0 means a process still
 * to be reaped.
 */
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

#include "tests/support/program_spawn.h"

namespace test_support {
namespace {

constexpr std::chrono::milliseconds kPoll{50};
constexpr std::chrono::milliseconds kCloseRepeat{500};
constexpr std::chrono::milliseconds kFirstClose{1000};

// mkstemp creates the file and opens it; only the name is kept. On failure the path is empty, the
// constructor's open fails too, and the child keeps our standard error.
std::filesystem::path NewErrorFile() {
  std::string pattern = (std::filesystem::temp_directory_path() / "poker-stderr-XXXXXX").string();
  const int fd = mkstemp(pattern.data());
  if (fd < 0) return {};
  close(fd);
  return pattern;
}

}  // namespace

RunningProgram::RunningProgram(const std::filesystem::path& program,
                               const std::map<std::string, std::string>& environment)
    : started_(std::chrono::steady_clock::now()), errorFile_(NewErrorFile()) {
  const std::string path = program.string();
  const int error = open(errorFile_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  child_ = SpawnProgram({path, {path}, EnvironmentWith(environment), -1, error});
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
  // Once reaped, the pid may be given to another process, so it is forgotten here and no later
  // kill can hit a stranger.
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
  // Called 300 ms after the start with a bound of 3000 ms, this waits 700 ms, then SIGTERM goes
  // out at about 700, 1200, 1700, 2200 and 2700 ms.
  const auto firstWait = std::max(kFirstClose - sinceStart, std::chrono::milliseconds(0));
  ProgramEnd end = WaitForEnd(firstWait);
  for (auto waited = firstWait; !end.closed && waited < bound; waited += kCloseRepeat) {
    if (child_ > 0) kill(child_, SIGTERM);
    end = WaitForEnd(kCloseRepeat);
  }
  if (end.closed) return end;
  if (child_ > 0) kill(child_, SIGKILL);
  if (std::optional<ProgramEnd> killed = Reap(true)) {
    // Ended marks every reaped child as closed; this one had to be killed, so the mark is taken
    // back while its signal and error output stay.
    killed->closed = false;
    return *killed;
  }
  return {};
}

}  // namespace test_support
